/*
 * Builds the text page: a name label above a memo that takes the spare height. Each change to the
 * memo is reported through edited() as the text made by joinedTextValue.
 */
#include "textpage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {

TextPage::TextPage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlContent"));
    m_name = makeNameLabel(this, QStringLiteral("nfo4"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mmoCont"));
    // Tab moves focus instead of typing a tab character.
    m_memo->setTabChangesFocus(true);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_name);
    column->addWidget(m_memo, 1);

    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            emit edited(joinedTextValue(m_memo->toPlainText()));
    });
}

bool TextPage::open(const ValueCall &call)
{
    m_name->setText(call.propertyName);
    // setPlainText also fires textChanged; the m_filling guard keeps filling the memo from
    // counting as a user edit.
    m_filling = true;
    m_memo->setPlainText(call.value);
    m_filling = false;
    return true;
}

QWidget *TextPage::firstFocus() const { return m_memo; }

} // namespace velmora
