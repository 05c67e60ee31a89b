#include "sourcepage/csstexteditor.h"

#include "sourcepage/sourceeditors.h"

#include "core/propertygrid.h"

#include <Qsci/qscilexercss.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

namespace {

constexpr int kCaretSettleMs = 100;
// How far from a bracket or quote its partner is looked for, each way.
constexpr std::size_t kPairWindow = 64 * 1024;
// The longest word before the caret that completion looks at: longer than
// any property name.
constexpr std::size_t kLongestWord = 64;

constexpr std::string_view kRuleBody = "\r\n{\r\n\r\n\r\n\r\n}\r\n";
// From the end of the selector to the middle empty line of the new body.
constexpr std::size_t kRuleBodyMiddle = 7;

bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// The completion entries: each property's name and the text it puts in.
const std::vector<std::pair<QString, QString>> &completionEntries()
{
    static const std::vector<std::pair<QString, QString>> entries = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const std::string &insert : autofill_elem().insert) {
            const QString text = QString::fromStdString(insert);
            out.emplace_back(text.left(text.indexOf(u':')), text);
        }
        // Sorted, as the list finds the entry to select by the typed text.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return entries;
}

// The partner of the bracket or double quote at `position` of a window of
// the text (its two pieces begin outside any comment or string, at byte
// `base` of the text): the matching bracket, nesting counted, or the other
// quote of the same string; comments, strings and escapes skipped.
std::optional<std::size_t> pairPartner(const CaretText &window, std::size_t base, std::size_t position)
{
    std::vector<TextMark> marks;
    scanTextMarks(window, [&marks, base](TextMark mark) {
        mark.position += base;
        mark.end += base;
        marks.push_back(mark);
        return true;
    });
    const auto at = std::find_if(marks.begin(), marks.end(), [position](const TextMark &mark) {
        return mark.position == position || (mark.byte == '"' && mark.closed && mark.end - 1 == position);
    });
    if (at == marks.end())
        return std::nullopt;
    switch (at->byte) {
    case '"':
        if (!at->closed)
            return std::nullopt;
        return at->position == position ? at->end - 1 : at->position;
    case '(':
    case '{': {
        const char close = at->byte == '(' ? ')' : '}';
        int depth = 0;
        for (auto it = at; it != marks.end(); ++it) {
            depth += it->byte == at->byte ? 1 : it->byte == close ? -1 : 0;
            if (depth == 0)
                return it->position;
        }
        return std::nullopt;
    }
    case ')':
    case '}': {
        const char open = at->byte == ')' ? '(' : '{';
        int depth = 0;
        for (auto it = std::make_reverse_iterator(at + 1); it != marks.rend(); ++it) {
            depth += it->byte == at->byte ? 1 : it->byte == open ? -1 : 0;
            if (depth == 0)
                return it->position;
        }
        return std::nullopt;
    }
    default: // a comment or a single-quoted string
        return std::nullopt;
    }
}

// QScintilla's accessibility support converts the text from its start up to
// the caret into characters on every caret move and every insertion, for
// the interface it creates: with a large stylesheet that is most of what a
// keystroke costs. While no assistive technology is active, the text
// widgets get Qt's plain widget interface (role and name, no text) instead;
// when one is, QScintilla's own is used.
QAccessibleInterface *plainEditorAccessibility(const QString &, QObject *object)
{
    if (QAccessible::isActive())
        return nullptr;
    if (auto *editor = qobject_cast<QsciScintillaBase *>(object))
        return new QAccessibleWidget(editor, QAccessible::EditableText);
    return nullptr;
}

void installPlainEditorAccessibility()
{
    static bool installed = false;
    if (!installed) {
        // The factory installed last is asked first.
        QAccessible::installFactory(plainEditorAccessibility);
        installed = true;
    }
}

} // namespace

QStringList propertyCompletions(QStringView word)
{
    QStringList names;
    for (const auto &[name, insert] : completionEntries()) {
        if (name.startsWith(word, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

CssTextEditor::CssTextEditor(Kind kind, QWidget *parent)
    : QsciScintilla(parent)
{
    installPlainEditorAccessibility();
    setUpCssEditor(this, kind == Kind::WholeSheet);
    // Scintilla is asked to report a change only before it is made: its
    // reports of changes made (what textChanged comes from) have QScintilla
    // convert the text up to the change into characters, on every key. The
    // `typed` signal follows once the change is made, one for all the
    // changes of one event.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this] {
        if (m_settingText || m_typedPending)
            return;
        m_typedPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Text put in since then is not the user's change.
                if (!m_typedPending)
                    return;
                m_typedPending = false;
                emit typed();
            },
            Qt::QueuedConnection);
    });
    if (kind != Kind::WholeSheet)
        return;
    // One-shot, and a second click before it fires queues nothing.
    m_caretTimer = new QTimer(this);
    m_caretTimer->setInterval(kCaretSettleMs);
    m_caretTimer->setSingleShot(true);
    connect(m_caretTimer, &QTimer::timeout, this, &CssTextEditor::caretSettled);
    installEventFilter(this);
    viewport()->installEventFilter(this);

    // Brackets and quotes are paired by highlightPair, black on aqua, under
    // the text (the box) and on it (the text colour).
    setBraceMatching(QsciScintilla::NoBraceMatch);
    SendScintilla(SCI_INDICSETSTYLE, kPairIndicator, INDIC_STRAIGHTBOX);
    SendScintilla(SCI_INDICSETFORE, kPairIndicator, QColor(0, 255, 255));
    SendScintilla(SCI_INDICSETALPHA, kPairIndicator, 255);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, kPairIndicator, 255);
    SendScintilla(SCI_INDICSETUNDER, kPairIndicator, 1);
    SendScintilla(SCI_INDICSETSTYLE, kPairTextIndicator, INDIC_TEXTFORE);
    SendScintilla(SCI_INDICSETFORE, kPairTextIndicator, QColor(0, 0, 0));
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_SELECTION))
            highlightPair();
    });

    // Completion: a list of the catalog's property names; the chosen one
    // replaces the word before the caret (complete()).
    SendScintilla(SCI_AUTOCSETIGNORECASE, 1);
    SendScintilla(SCI_AUTOCSETORDER, SC_ORDER_PRESORTED);
    connect(this, &QsciScintilla::userListActivated, this, [this](int id, const QString &name) {
        if (id == kCompletionList)
            complete(name);
    });
}

void CssTextEditor::setTextQuietly(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    setBytesQuietly(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void CssTextEditor::setBytesQuietly(std::string_view utf8)
{
    m_settingText = true;
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    // Not recorded for undo (the history would keep a copy of it all), and
    // put in a buffer made to size at once.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size()) + 1);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setReadOnly(readOnly);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_typedPending = false;
    m_settingText = false;
}

std::string_view CssTextEditor::utf8() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    // The buffer is made contiguous and stays put while nothing edits it.
    const auto *data = reinterpret_cast<const char *>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return data ? std::string_view(data, byteLength()) : std::string_view();
}

std::string_view CssTextEditor::bytes(std::size_t start, std::size_t length) const
{
    if (length == 0)
        return {};
    auto *self = const_cast<CssTextEditor *>(this);
    const auto *data = reinterpret_cast<const char *>(
        self->SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length)));
    return data ? std::string_view(data, length) : std::string_view();
}

std::size_t CssTextEditor::byteLength() const
{
    return std::size_t(const_cast<CssTextEditor *>(this)->SendScintilla(SCI_GETLENGTH));
}

QString CssTextEditor::wholeText() const
{
    const std::string_view text = utf8();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::size_t CssTextEditor::caretPosition() const
{
    return std::size_t(const_cast<CssTextEditor *>(this)->SendScintilla(SCI_GETCURRENTPOS));
}

CaretText CssTextEditor::caretText(std::size_t split) const
{
    // Read in this order: the piece from the split on moves the place of
    // the last edit to the split when it lies after it, which leaves the
    // piece before it in place.
    const std::string_view after = bytes(split, byteLength() - split);
    return {bytes(0, split), after};
}

void CssTextEditor::insertRule(const QString &selector)
{
    if (selector.isEmpty() || isReadOnly() || !m_caretTimer)
        return;
    const QByteArray name = selector.toUtf8();
    const QByteArray rule = name + QByteArray(kRuleBody.data(), qsizetype(kRuleBody.size()));
    const auto anchor = std::size_t(SendScintilla(SCI_GETANCHOR));
    const std::size_t caret = caretPosition();
    const std::size_t first = std::min(anchor, caret), last = std::max(anchor, caret);
    // The later end of the selection decides first: the rule then goes
    // after every body the selection reaches into.
    RuleInsertion place = ruleInsertion(caretText(last));
    if (!place.inRule && first != last)
        place = ruleInsertion(caretText(first));

    beginUndoAction();
    std::size_t start = first;
    if (place.inRule) {
        const QByteArray text = (place.lineBreakFirst ? QByteArray("\r\n") : QByteArray()) + rule;
        SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(place.position), text.constData());
        start = place.position + (place.lineBreakFirst ? 2 : 0);
    } else {
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(first), static_cast<long>(last));
        SendScintilla(SCI_REPLACESEL, 0UL, rule.constData());
    }
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + std::size_t(name.size()) + kRuleBodyMiddle));
    endUndoAction();
}

void CssTextEditor::setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

void CssTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    emit popupAboutToShow();
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard: under the caret.
        const auto caret = static_cast<unsigned long>(caretPosition());
        const QPoint point(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, caret)),
                           int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, caret)) +
                               int(SendScintilla(SCI_TEXTHEIGHT, 0UL)));
        at = viewport()->mapToGlobal(point);
    }
    m_popupMenu->popup(at);
    event->accept();
}

std::size_t CssTextEditor::wordStart() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    const std::size_t caret = caretPosition();
    const auto line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const auto lineStart = std::size_t(self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    const std::size_t from = std::max(lineStart, caret > kLongestWord ? caret - kLongestWord : 0);
    const std::string_view text = bytes(from, caret - from);
    std::size_t start = text.size();
    while (start > 0 && isWordByte(text[start - 1]))
        --start;
    return from + start;
}

// True when the letter just typed (before the caret) begins a declaration:
// before it, past blanks, the line starts or a "{" or ";" ends, and the
// caret is in a rule body, outside comments and strings.
bool CssTextEditor::startsDeclaration() const
{
    auto *self = const_cast<CssTextEditor *>(this);
    const std::size_t caret = caretPosition();
    if (caret == 0)
        return false;
    const auto line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const auto lineStart = std::size_t(self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    std::size_t i = caret - 1; // the letter
    while (i > lineStart) {
        const char c = char(self->SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(i - 1)));
        if (c == '{' || c == ';')
            break;
        if (!isSpaceOrTab(c))
            return false;
        --i;
    }
    const CaretPlace place = caretPlace(caretText());
    return place.inRule && !place.inCommentOrString;
}

void CssTextEditor::showCompletions()
{
    const std::size_t start = wordStart();
    const std::string_view word = bytes(start, caretPosition() - start);
    const QStringList entries = propertyCompletions(QString::fromLatin1(word.data(), qsizetype(word.size())));
    if (entries.isEmpty()) {
        cancelList();
        m_completing = false;
        return;
    }
    showUserList(kCompletionList, entries);
    m_completing = isListActive();
}

void CssTextEditor::complete(const QString &name)
{
    m_completing = false;
    const auto &entries = completionEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&name](const auto &e) { return e.first == name; });
    if (entry == entries.end() || isReadOnly())
        return;
    const std::size_t start = wordStart();
    const QByteArray text = entry->second.toUtf8();
    beginUndoAction();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(caretPosition()));
    SendScintilla(SCI_REPLACESEL, 0UL, text.constData());
    // Between the two blanks after the colon.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + std::size_t(name.toUtf8().size()) + 2));
    endUndoAction();
}

void CssTextEditor::newLineTrimmed(QKeyEvent *event)
{
    beginUndoAction();
    if (hasSelectedText())
        removeSelectedText();
    const std::size_t caret = caretPosition();
    const auto line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const auto lineStart = std::size_t(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    std::size_t blanks = caret;
    while (blanks > lineStart &&
           isSpaceOrTab(char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(blanks - 1)))))
        --blanks;
    if (blanks < caret)
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(blanks), static_cast<long>(caret - blanks));
    QsciScintilla::keyPressEvent(event);
    endUndoAction();
}

void CssTextEditor::keyPressEvent(QKeyEvent *event)
{
    if (!m_caretTimer) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && mods == Qt::ControlModifier) {
        showCompletions();
        event->accept();
        return;
    }
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (enter && isListActive() && wordStart() == caretPosition()) {
        // Nothing typed: the Enter is for a new line, not for the list.
        cancelList();
        m_completing = false;
    }
    if (enter && !isListActive() && !isReadOnly()) {
        newLineTrimmed(event);
        return;
    }
    const bool listBefore = isListActive();
    QsciScintilla::keyPressEvent(event);

    const QString typedText = event->text();
    const bool edits = (!typedText.isEmpty() && typedText.at(0).isPrint()) || event->key() == Qt::Key_Backspace ||
                       event->key() == Qt::Key_Delete;
    if (m_completing) {
        // Typing narrows the list; a word typed away closes it.
        if (edits) {
            if (wordStart() == caretPosition()) {
                cancelList();
                m_completing = false;
            } else {
                showCompletions();
            }
        } else if (!isListActive()) {
            m_completing = false;
        }
        return;
    }
    const bool letter = typedText.size() == 1 && typedText.at(0).isLetter() && typedText.at(0).unicode() < 128;
    if (letter && !listBefore && startsDeclaration())
        showCompletions();
}

void CssTextEditor::highlightPair()
{
    const auto length = static_cast<long>(byteLength());
    if (m_pairShown) {
        for (int indicator : {kPairIndicator, kPairTextIndicator}) {
            SendScintilla(SCI_SETINDICATORCURRENT, indicator);
            SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
        }
        m_pairShown = false;
    }
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        return;
    const std::size_t caret = caretPosition();
    auto isPaired = [](char c) { return c == '(' || c == ')' || c == '{' || c == '}' || c == '"'; };
    std::optional<std::size_t> position;
    if (caret < std::size_t(length) && isPaired(char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(caret)))))
        position = caret;
    else if (caret > 0 && isPaired(char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(caret - 1)))))
        position = caret - 1;
    if (!position)
        return;

    // The window starts outside comments and strings: where the lexer has
    // styled a comment or string there, past it.
    std::size_t start = *position > kPairWindow ? *position - kPairWindow : 0;
    if (start > 0 && std::size_t(SendScintilla(SCI_GETENDSTYLED)) <= start)
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(SendScintilla(SCI_GETENDSTYLED)),
                      static_cast<long>(start + 1));
    while (start > 0 && start < *position) {
        const int style = int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(start)));
        if (style == QsciLexerCSS::Comment) {
            const std::string_view rest = bytes(start, *position - start);
            const std::size_t closer = rest.find("*/", rest.starts_with("/*") ? 2 : 0);
            start = closer == std::string_view::npos ? *position : start + closer + 2;
        } else if (style == QsciLexerCSS::DoubleQuotedString || style == QsciLexerCSS::SingleQuotedString) {
            const auto line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
            start = std::min(*position,
                             std::size_t(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))));
        } else {
            break;
        }
    }
    const std::size_t end = std::min(std::size_t(length), *position + kPairWindow + 1);
    const std::size_t split = std::clamp(caret, start, end);
    const CaretText window{bytes(start, split - start), bytes(split, end - split)};
    const std::optional<std::size_t> partner = pairPartner(window, start, *position);
    if (!partner)
        return;
    for (int indicator : {kPairIndicator, kPairTextIndicator}) {
        SendScintilla(SCI_SETINDICATORCURRENT, indicator);
        for (std::size_t at : {*position, *partner})
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at), 1L);
    }
    m_pairShown = true;
}

bool CssTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool settled = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (settled && (watched == this || watched == viewport()) && !m_caretTimer->isActive())
        m_caretTimer->start();
    return QsciScintilla::eventFilter(watched, event);
}

} // namespace velmora
