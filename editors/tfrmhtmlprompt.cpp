// The "HTML Color" prompt.

#include "tfrmhtmlprompt.h"

#include "editors/colortext.h"
#include "services/completion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The message `name` of the lookup, or `fallback` when it has none (an
// empty text, or the name itself from a lookup that shows names).
QString caption(const MessageLookup &lookup, const QString &name, const QString &fallback)
{
    const QString text = lookup ? lookup(name) : QString();
    return text.isEmpty() || text == name ? fallback : text;
}

} // namespace

TfrmHTMLPrompt::TfrmHTMLPrompt(MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHTMLPrompt"));
    setWindowTitle(QStringLiteral("HTML Color"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    m_edit = new QComboBox(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setEditable(true);
    m_edit->setInsertPolicy(QComboBox::NoInsert);
    m_edit->addItem(QString());
    m_edit->addItems(systemColorNames());
    m_edit->setMaxVisibleItems(15);
    m_edit->setCurrentIndex(0);
    // The text box takes any value; the names are completed as typed.
    completeWhileTyping(m_edit, [](const QString &, bool) {});
    column->addWidget(m_edit);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new QPushButton(caption(lookup, QStringLiteral("btnOk"), QStringLiteral("Aceptar")), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(caption(lookup, QStringLiteral("btnCancel"), QStringLiteral("Cancelar")), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    column->addLayout(row);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QSize needed = minimumSizeHint();
    resize(std::max(kClientWidth, needed.width()), std::max(kClientHeight, needed.height()));
}

QString TfrmHTMLPrompt::text() const { return m_edit->currentText(); }

void TfrmHTMLPrompt::setText(const QString &text)
{
    // A name in the list is chosen as itself; any other text stands in the
    // box without becoming an item.
    const int index = m_edit->findText(text, Qt::MatchFixedString);
    if (index >= 0 && m_edit->itemText(index) == text)
        m_edit->setCurrentIndex(index);
    m_edit->setEditText(text);
}

} // namespace velmora
