#pragma once
// One page of the value editor (TfrmEditVal): the controls for one kind of
// value. The dialog opens a page with the value of a call; the page fills
// its controls and from then on reports what the user makes of it. A page
// reports only what the user did: the dialog returns the value it was given
// until the page was edited, so a value the page cannot show (a colour
// name, var(), calc()) survives OK untouched.

#include "editors/valuetext.h"

#include <QSize>
#include <QString>
#include <QWidget>

namespace velmora {

// What the dialog hands a page when it opens it.
struct ValueCall {
    QString value;        // the property's value, without a trailing !important
    QString valueList;    // the catalog's values column (kinds 1 and 13)
    int kind = 0;         // the editor kind
    QString propertyName; // shown in the page's name label, bold
};

class ValuePage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The designed size of the page's panel; the dialog adds its button bar.
    virtual QSize panelSize() const = 0;
    // The help topic of the page, e.g. "editores.htm#color".
    virtual QString helpTopic() const = 0;
    // Fills the controls for `call`. False when the page cannot open the
    // value (it has told the user why): the dialog then does not open.
    virtual bool open(const ValueCall &call) = 0;
    // The control that has the focus when the page opens.
    virtual QWidget *firstFocus() const = 0;

signals:
    // The user changed the page: `pending` is the value it now stands for.
    void edited(const QString &pending);
    // A key of the page closes the dialog with OK.
    void acceptRequested();
};

} // namespace velmora
