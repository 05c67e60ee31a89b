#pragma once
// A CSS text widget of the editor: the source page (the whole stylesheet,
// with line numbers) or the declarations text of the loaded rule. Text the
// program puts in is told apart from text the user types: only typing
// emits `typed`. The source page also reports where its caret went, a
// moment after a click or a key, so the rule around it can be shown, and
// has the editing aids of a stylesheet: property completion, highlighted
// bracket and quote pairs, trailing blanks trimmed at Enter, a new rule put
// in from a selector, and the window's own popup menu.

#include "session/sourcecaret.h"

#include <Qsci/qsciscintilla.h>

#include <QMenu>
#include <QPointer>

#include <string_view>

class QTimer;

namespace velmora {

// The catalog's property names that begin with `word` (letter case ignored),
// in the order of the completion list; all of them for an empty word.
QStringList propertyCompletions(QStringView word);

class CssTextEditor : public QsciScintilla {
    Q_OBJECT

public:
    enum class Kind { WholeSheet, Declarations };

    // The indicator that draws a bracket or quote and its partner on aqua
    // (WholeSheet only), and the one that draws their text black.
    static constexpr int kPairIndicator = 20;
    static constexpr int kPairTextIndicator = 21;
    // The id of the completion list (QsciScintilla::showUserList).
    static constexpr int kCompletionList = 1;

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
    // The text in two pieces split at byte `split` (the caret by default),
    // read in place: valid until the text changes.
    CaretText caretText(std::size_t split) const;
    CaretText caretText() const { return caretText(caretPosition()); }

    // The one-shot timer of the caret report (WholeSheet only, else null).
    QTimer *caretTimer() const { return m_caretTimer; }

    // Puts in a new empty rule for `selector` as a user edit (one undo
    // step, `typed` follows), the caret in its body: in place of the
    // selection when the caret is outside any rule body, else after the
    // rule the caret (or the selection) is in. Nothing for an empty
    // selector, a read-only text or the declarations text.
    void insertRule(const QString &selector);

    // The menu that the right button and the menu key show instead of the
    // default one (`popupAboutToShow` first); null for the default menu.
    // The editor does not own it.
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return m_popupMenu; }

    // Opens the completion list for the word before the caret (what
    // Ctrl+Space does); closes it when no property begins with the word.
    void showCompletions();

signals:
    // The user changed the text: sent once the change is made, when the
    // event that made it is over.
    void typed();
    // The caret settled after a click or a key (WholeSheet only).
    void caretSettled();
    // The popup menu set by setPopupMenu is about to show.
    void popupAboutToShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The word before the caret that completion replaces: its first byte.
    std::size_t wordStart() const;
    bool startsDeclaration() const;
    void complete(const QString &name);
    void newLineTrimmed(QKeyEvent *event);
    void highlightPair();

    QTimer *m_caretTimer = nullptr;
    QPointer<QMenu> m_popupMenu;
    bool m_settingText = false;
    bool m_typedPending = false;
    bool m_completing = false;
    bool m_pairShown = false;
};

} // namespace velmora
