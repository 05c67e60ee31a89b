#pragma once
// The multiple-choice page of the value editor: the words a property takes
// on the left, the chosen ones on the right; "Agregar" and "Quitar" move
// them. The value is the chosen words joined with blanks.

#include "editors/valuepage.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class MultiChoicePage : public ValuePage {
    Q_OBJECT

public:
    explicit MultiChoicePage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {273, 225}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#mlistval"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QListWidget *choiceList() const { return m_choices; }
    QListWidget *chosenList() const { return m_chosen; }

private:
    void addChoice();
    void removeChosen();
    QStringList chosenRows() const;

    QLabel *m_name = nullptr;
    QListWidget *m_choices = nullptr;
    QListWidget *m_chosen = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace velmora
