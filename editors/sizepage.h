#pragma once
// The size page of the value editor, for sizes ("Size") and sizes that may
// be "auto" ("ASize"): a number box and an editable unit drop-down. A value
// that is no plain number and unit (calc(), "12px/1.5") is shown whole in
// the number box.

#include "editors/valuepage.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora {

class SizePage : public ValuePage {
    Q_OBJECT

public:
    explicit SizePage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {289, 81}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#size"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QLineEdit *numberBox() const { return m_number; }
    QComboBox *unitBox() const { return m_unit; }
    // The kind the page was last opened for (KindSize or KindAutoSize).
    int kind() const { return m_kind; }

private:
    void numberEdited(const QString &number);

    int m_kind = KindSize;
    QLabel *m_name = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_unit = nullptr;
};

} // namespace velmora
