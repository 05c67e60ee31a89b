#pragma once
// A CSS text widget of the editor: the source page (the whole stylesheet,
// with line numbers) or the declarations text of the loaded rule. Text the
// program puts in is told apart from text the user types: only typing
// emits `typed`. The source page also reports where its caret went, a
// moment after a click or a key, so the rule around it can be shown.

#include <Qsci/qsciscintilla.h>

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

    // The whole text, every character of it, NUL included (text() stops at
    // the first NUL).
    QString wholeText() const;

    // The number of characters before the caret.
    qsizetype caretCharacters() const;

    // The one-shot timer of the caret report (WholeSheet only, else null).
    QTimer *caretTimer() const { return m_caretTimer; }

signals:
    // The user changed the text.
    void typed();
    // The caret settled after a click or a key (WholeSheet only).
    void caretSettled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The document's bytes from 0 to `end` (UTF-8), read in place.
    QByteArray bytesUpTo(qsizetype end) const;

    QTimer *m_caretTimer = nullptr;
    bool m_settingText = false;
};

} // namespace velmora
