#pragma once
// The list page of the value editor: an editable drop-down of the values a
// property takes. Any text may be typed; what is typed is completed from the
// items.

#include "editors/valuepage.h"

class QComboBox;
class QLabel;

namespace velmora {

class ListPage : public ValuePage {
    Q_OBJECT

public:
    explicit ListPage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {273, 73}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#mlist"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QComboBox *listBox() const { return m_box; }

private:
    QLabel *m_name = nullptr;
    QComboBox *m_box = nullptr;
};

} // namespace velmora
