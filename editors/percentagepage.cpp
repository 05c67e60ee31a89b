/*
 * Builds the percentage page: the property name, then a spin box followed by a "%" label. open()
 * reads the value through openPercentage(). A value it cannot show is reported through Questions
 * and the page does not open. Every change of the spin box emits edited() with the number and "%",
 * such as "150%".
 */
#include "percentagepage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace velmora {

PercentagePage::PercentagePage(Questions &questions, QWidget *parent)
    : ValuePage(parent)
    , m_questions(questions)
{
    setObjectName(QStringLiteral("pnlPerc"));
    m_name = makeNameLabel(this, QStringLiteral("nfo5"));
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QStringLiteral("jvPerc"));
    m_spin->setRange(0, kMaximum);
    m_spin->setMinimumWidth(90);
    auto *percent = new QLabel(QStringLiteral("%"), this);
    percent->setObjectName(QStringLiteral("lblPerc"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 3);
    grid->addWidget(m_spin, 1, 0);
    grid->addWidget(percent, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    // Arrows, typing and the wheel all change the value.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int number) { emit edited(percentageValue(number)); });
}

bool PercentagePage::open(const ValueCall &call)
{
    const PercentageOpening opening = openPercentage(call.value);
    if (!opening.ok) {
        // Reports the error with the raw value and returns before any control changes, so the name
        // and spin box keep what they showed before.
        m_questions.error(QStringLiteral("InvalidPercentage"), call.value);
        return false;
    }
    m_name->setText(call.propertyName);
    // Blocks valueChanged while the opening number is set, so opening emits no edited(). Signals
    // resume when the blocker leaves scope.
    const QSignalBlocker quiet(m_spin);
    m_spin->setValue(opening.number);
    return true;
}

QWidget *PercentagePage::firstFocus() const { return m_spin; }

} // namespace velmora
