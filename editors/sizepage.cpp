/*
 * Builds the size page: a name label over a number box and a unit combo on one grid row. Every
 * edit is reported as a whole value from sizeValue: number edits go through numberEdited(), which
 * may change the unit first, and unit edits go through completeWhileTyping. open() fills both
 * boxes from splitSize and records the kind.
 */
#include "sizepage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include "services/completion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmora {

SizePage::SizePage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlSize"));
    m_name = makeNameLabel(this, QStringLiteral("nfo2"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edSz"));
    m_number->setMinimumWidth(90);
    m_unit = makeUnitBox(this, QStringLiteral("edtMde"), sizeUnitItems());

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 2);
    grid->addWidget(m_number, 1, 0);
    grid->addWidget(m_unit, 1, 1);
    // The number column takes three of every five parts of spare width, the unit column two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(2, 1);

    connect(m_number, &QLineEdit::textEdited, this, &SizePage::numberEdited);
    // A unit edit pairs the new unit with the number box's current text.
    completeWhileTyping(m_unit, [this](const QString &unit, bool) { emit edited(sizeValue(m_number->text(), unit)); });
    // A keyword chosen from the list stands alone: the number goes.
    connect(m_unit, &QComboBox::textActivated, this, [this](const QString &unit) {
        // QLineEdit::clear() does not emit textEdited, so clearing here does not run
        // numberEdited().
        if (isUnitKeyword(unit))
            m_number->clear();
    });
}

bool SizePage::open(const ValueCall &call)
{
    // The kind is only stored here, for kind() to read.
    m_kind = call.kind;
    m_name->setText(call.propertyName);
    const SizeParts parts = splitSize(call.value);
    m_number->setText(parts.number);
    m_unit->setEditText(parts.unit);
    return true;
}

QWidget *SizePage::firstFocus() const { return m_number; }

void SizePage::numberEdited(const QString &number)
{
    // A number never goes with a keyword ("10auto"): the unit becomes px.
    const QString unit = unitAfterNumberEdit(number, m_unit->currentText());
    if (unit != m_unit->currentText())
        m_unit->setEditText(unit);
    // The value uses the unit as corrected above, not the one the user last saw.
    emit edited(sizeValue(number, unit));
}

} // namespace velmora
