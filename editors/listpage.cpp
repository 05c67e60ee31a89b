/*
 * Builds the list page: the property name in bold over an editable drop-down of the values the
 * property takes. open() refills the items from the '|'-separated value list and shows the current
 * value as the edit text. Typing emits edited() through completeWhileTyping().
 */
#include "listpage.h"

#include "editors/pagecontrols.h"

#include "services/completion.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

ListPage::ListPage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlMlist"));
    m_name = makeNameLabel(this, QStringLiteral("nfo1"));
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("cbxMLIst"));
    m_box->setEditable(true);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->setMaxVisibleItems(16);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_name);
    column->addWidget(m_box);
    column->addStretch(1);

    completeWhileTyping(m_box, [this](const QString &text, bool) { emit edited(text); });
}

bool ListPage::open(const ValueCall &call)
{
    m_name->setText(call.propertyName);
    // Clearing first keeps items of a previously opened property out of the box.
    m_box->clear();
    m_box->addItems(splitValueList(call.valueList, QLatin1Char('|')));
    // Set after addItems() so the current value shows even when it is none of the items.
    m_box->setEditText(call.value);
    return true;
}

QWidget *ListPage::firstFocus() const { return m_box; }

} // namespace velmora
