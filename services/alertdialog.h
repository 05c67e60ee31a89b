#pragma once
// The confirmation dialog: every question and notice of the editor goes
// through ShowAlert or ShowNotice. A caption, a short HTML message, one of
// eight icons and up to three buttons whose kind fixes both the label (a
// message of the language file) and the result code the dialog returns.
//
// Which buttons a kind shows and what each way of closing returns are plain
// functions at the top, so they can be checked without a window.
//
// The window is laid out for the application font: at the usual text size it
// has its designed size, and a larger font, longer labels or a longer message
// make it grow rather than cut their text.

#include "services/questions.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {

struct AlertButton {
    bool visible = false;
    QString messageName; // label message, empty for a hidden button
    int result = kResultNone;
};

// What a button of the given kind shows and returns.
AlertButton alertButton(int kind);
// The label of a shown button: the language file's text, or the message name
// itself when that text is empty.
QString alertButtonLabel(const AlertButton &button, const MessageLookup &lookup);

// The three buttons of a call, first to third.
using AlertButtons = std::array<AlertButton, 3>;
AlertButtons alertButtons(int first, int second, int third);

// Enter released in the message area answers like the first button, even a
// hidden one (then with no result at all).
int alertResultOnEnter(const AlertButtons &buttons);
// Escape, and closing the window without a button, answer Cancel.
inline constexpr int kAlertResultOnEscape = kResultCancel;
inline constexpr int kAlertResultOnClose = kResultCancel;

// Whether the icon list has a picture for the index.
bool hasAlertIcon(int index);

class TalertDialog : public QDialog {
    Q_OBJECT
public:
    explicit TalertDialog(QWidget *parent = nullptr);

    // Fills the dialog for one call; the focus goes to the first button.
    void setup(const QString &caption, const QString &message, int icon, int first, int second, int third,
               const MessageLookup &lookup);

    QPushButton *button(int index) const { return m_buttons.at(index); }
    QScrollArea *messageArea() const { return m_messageArea; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *iconLabel() const { return m_icon; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void finish(int result);
    bool messageAreaHasFocus() const;
    void fitToContents();
    void moveToCentre();

    QLabel *m_icon = nullptr;
    QScrollArea *m_messageArea = nullptr;
    QLabel *m_message = nullptr;
    std::array<QPushButton *, 3> m_buttons{};
    AlertButtons m_kinds{};
    bool m_finished = false;
};

// Asks a question and returns the result code of the answer. Without a
// parent the dialog stays above the application's active window.
int ShowAlert(const QString &caption, const QString &message, int icon, int first, int second, int third,
              const MessageLookup &lookup, QWidget *parent = nullptr);

// A message with a single OK button under the application's title.
void ShowNotice(const QString &message, const MessageLookup &lookup, QWidget *parent = nullptr);

} // namespace velmora
