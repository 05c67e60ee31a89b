#pragma once
// Controls the value editor pages share: the bold label that names the
// edited property, and the editable unit drop-down of the size and
// rectangle pages.

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace velmora {

// A label named `objectName` that shows a property name in bold.
QLabel *makeNameLabel(QWidget *parent, const QString &objectName);

// An editable drop-down named `objectName` with `items`; it shows "px"
// until it is first filled and never adds what is typed to its items.
QComboBox *makeUnitBox(QWidget *parent, const QString &objectName, const QStringList &items);

} // namespace velmora
