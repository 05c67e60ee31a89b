#pragma once
// The value editor `TfrmEditVal` ("Editor"): one modal dialog, made once for
// the run, that edits the value of one property on the page of its editor
// kind (a list, a colour, a picture, a size, text, a rectangle, a font list,
// a percentage, a multiple choice; the filter page, which needs a browser,
// is added by the main window). editor() shows the page, sized to it,
// and returns the edited value on OK or the value it was given otherwise.
//
// What a page cannot show is never lost: the value comes back byte for byte
// unless the user changed the page; a trailing "!important" is kept aside
// and put back; a value that would break the declaration ("{", "}", ";", a
// comment, string or bracket left open) is refused and the dialog stays.

#include "editors/valuepage.h"

#include "services/questions.h"

#include <QDialog>

#include <functional>
#include <map>

class QMenu;
class QPushButton;
class QStackedWidget;
class QAction;

namespace velmora {

class PicturePage;

class TfrmEditVal : public QDialog {
    Q_OBJECT

public:
    static constexpr int kButtonBarHeight = 37;

    // `questions` reports errors and opens help and file dialogs; `lookup`
    // gives the language file's messages (each message's name when empty).
    explicit TfrmEditVal(Questions &questions, MessageLookup lookup = {}, QWidget *parent = nullptr);
    ~TfrmEditVal() override;

    // The property edited next: its name (shown on the pages and in the help
    // menu) and its anchor in the CSS reference.
    void setPropertyName(const QString &name) { m_propertyName = name; }
    QString propertyName() const { return m_propertyName; }
    void setReferenceAnchor(const QString &anchor) { m_referenceAnchor = anchor; }
    QString referenceAnchor() const { return m_referenceAnchor; }

    // Edits `value` on the page of `kind` (the value list feeds kinds 1 and
    // 13): the edited value on OK, `value` itself on Cancel, and at once for
    // a kind without a page.
    QString editor(const QString &value, const QString &valueList, int kind);

    // The picture page: the folder its file dialog starts in, and the
    // stylesheet's folder its paths are relative to (empty: unsaved).
    void setPictureFolders(const QString &startFolder, const QString &stylesheetFolder);
    // The full path of the last picture picked with its file dialog, kept
    // across calls (empty until one is picked).
    QString lastPicturePath() const;
    // The current or last call was on the picture page and a picture was
    // picked with its dialog.
    bool picturePicked() const;

    // Runs the dialog modally; tests drive the shown dialog instead. Empty:
    // exec().
    void setDialogRunner(std::function<int(QDialog &)> run) { m_run = std::move(run); }

    // The state of the current or last call.
    int editorKind() const { return m_kind; }
    QString incomingValue() const { return m_incoming; }
    // What OK returns now.
    QString pendingValue() const;
    QString helpTopic() const { return m_helpTopic; }
    // The page of a kind (kinds 4 and 6 share one), or null.
    ValuePage *page(int kind) const;
    // The help button's menu (shown when a property is named).
    QMenu *helpMenu() const { return m_helpMenu; }

    // Adds the page of `kinds`. The dialog owns it.
    void addPage(std::initializer_list<int> kinds, ValuePage *page);

    // Closes with OK unless the value would break the declaration (then the
    // user is told and the dialog stays open).
    void confirm();

private:
    void buildControls();
    // One page per kind of value.
    void addPages();
    void showHelp();
    void pageEdited(const QString &pending);

    Questions &m_questions;
    MessageLookup m_lookup;
    std::function<int(QDialog &)> m_run;

    QString m_propertyName;
    QString m_referenceAnchor;
    int m_kind = 0;
    QString m_incoming;    // the value given, whole
    QString m_important;   // its trailing "!important", kept aside
    QString m_pending;     // what the page stands for, without it
    bool m_edited = false; // the user changed the page
    QString m_helpTopic;

    QStackedWidget *m_pages = nullptr;
    std::map<int, ValuePage *> m_pageOfKind;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_editorHelp = nullptr;
    QAction *m_propertyHelp = nullptr;
    PicturePage *m_picturePage = nullptr;
};

} // namespace velmora
