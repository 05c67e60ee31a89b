#pragma once
// The text page of the value editor: a memo for free text. Its lines are
// joined with blanks, since a declaration value holds no line break.

#include "editors/valuepage.h"

class QLabel;
class QPlainTextEdit;

namespace velmora {

class TextPage : public ValuePage {
    Q_OBJECT

public:
    explicit TextPage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {305, 153}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#text"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QPlainTextEdit *memo() const { return m_memo; }

private:
    QLabel *m_name = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    bool m_filling = false;
};

} // namespace velmora
