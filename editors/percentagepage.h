#pragma once
// The percentage page of the value editor: a spin box of whole numbers and
// a "%". A value whose number is not whole ("12.5%") cannot be shown: the
// page says so and does not open.

#include "editors/valuepage.h"

#include "services/questions.h"

class QLabel;
class QSpinBox;

namespace velmora {

class PercentagePage : public ValuePage {
    Q_OBJECT

public:
    static constexpr int kMaximum = 100000;

    // `questions` tells the user about a value the page cannot open.
    explicit PercentagePage(Questions &questions, QWidget *parent = nullptr);

    QSize panelSize() const override { return {233, 75}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#percentage"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QSpinBox *spinBox() const { return m_spin; }

private:
    Questions &m_questions;
    QLabel *m_name = nullptr;
    QSpinBox *m_spin = nullptr;
};

} // namespace velmora
