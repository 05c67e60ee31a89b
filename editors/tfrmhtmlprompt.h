#pragma once
// The "HTML Color" prompt: asks for a colour value in an editable drop-down
// that offers the system colour names (completed while typing) and takes
// any text.

#include "services/questions.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace velmora {

class TfrmHTMLPrompt : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 250;
    static constexpr int kClientHeight = 68;

    // `lookup` gives the buttons' captions ("btnOk", "btnCancel"); the
    // Spanish ones stay where it has none.
    explicit TfrmHTMLPrompt(MessageLookup lookup = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QComboBox *edit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QComboBox *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace velmora
