#pragma once
// A CSS text widget of the editor: the source page (the whole stylesheet,
// with line numbers) or the declarations text of the loaded rule. Text the
// program puts in is told apart from text the user types: only typing
// emits `typed`. The source page also reports where its caret went, a
// moment after a click or a key, so the rule around it can be shown.

#include <Qsci/qsciscintilla.h>

#include <string_view>

class QTimer;

namespace velmora {

class CssTextEditor : public QsciScintilla {
    Q_OBJECT

public:
    enum class Kind { WholeSheet, Declarations };

    explicit CssTextEditor(Kind kind, QWidget *parent = nullptr);

    // Replaces the text without emitting `typed`; the text counts as
    // unmodified afterwards and the undo history starts afresh. Every
    // character goes in, NUL included (setText() stops at a NUL).
    void setTextQuietly(const QString &text);
    // The same with UTF-8 bytes, handed to the editor as they are.
    void setBytesQuietly(std::string_view utf8);

    // The whole text, every character of it, NUL included (text() stops at
    // the first NUL).
    QString wholeText() const;
    // The whole text as the UTF-8 the editor holds, read in place: valid
    // until the text changes.
    std::string_view utf8() const;

    // `length` bytes from `start`, read in place: valid until the text
    // changes. A piece on one side of the place of the last edit is read
    // without moving any text (utf8() gathers the whole text in one piece).
    std::string_view bytes(std::size_t start, std::size_t length) const;
    // The number of bytes of the text, and before the caret.
    std::size_t byteLength() const;
    std::size_t caretPosition() const;

    // The one-shot timer of the caret report (WholeSheet only, else null).
    QTimer *caretTimer() const { return m_caretTimer; }

signals:
    // The user changed the text: sent once the change is made, when the
    // event that made it is over.
    void typed();
    // The caret settled after a click or a key (WholeSheet only).
    void caretSettled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer *m_caretTimer = nullptr;
    bool m_settingText = false;
    bool m_typedPending = false;
};

} // namespace velmora
