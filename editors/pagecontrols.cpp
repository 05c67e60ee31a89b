/*
 * Creates the two controls several value pages share: a bold name label and an editable unit
 * drop-down. Each is owned by the parent passed in, and the caller places it in a layout.
 */
#include "pagecontrols.h"

#include <QComboBox>
#include <QLabel>

namespace velmora {

QLabel *makeNameLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // Plain text: a property name is never read as markup.
    label->setTextFormat(Qt::PlainText);
    // The label's own font is copied, so only the weight changes.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QComboBox *makeUnitBox(QWidget *parent, const QString &objectName, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Set after the items, so the box shows "px" rather than its first item "em".
    box->setEditText(QStringLiteral("px"));
    box->setMinimumContentsLength(5);
    return box;
}

} // namespace velmora
