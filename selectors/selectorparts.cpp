/*
 * Implements the text helpers of the new selector dialog: the ASCII name filter, the fixed tag
 * list with its upper-case completion, the pseudo-element test that limits the combinator menu,
 * and CompoundSelector. CompoundSelector keeps two lists, parts and combinators. Append and remove
 * always change both together, so row i of one belongs to row i of the other. split builds the
 * lists from a selector text, the row operations edit them, and rgen joins them back into text.
 */
#include "selectors/selectorparts.h"

namespace velmora {

namespace {

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    // Plain ASCII ranges only, so accented and other non-ASCII letters and digits are dropped by
    // alnumOnly.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isCombinatorChar(QChar c) { return c == u',' || c == u'+' || c == u'>'; }

} // namespace

QString alnumOnly(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (isAsciiAlnum(c))
            kept.append(c);
    return kept;
}

const QStringList &tagNames()
{
    static const QStringList names = {
        "A",        "ABBR",     "ACRONYM",    "ADDRESS",  "AREA",     "B",      "BASE",    "BDO",   "BIG",
        "BLINK",    "BLOB",     "BLOCKQUOTE", "BODY",     "BR",       "BUTTON", "CAPTION", "CITE",  "CODE",
        "COL",      "COLGROUP", "DD",         "DEL",      "DFN",      "DIV",    "DL",      "DT",    "EM",
        "FIELDSET", "FORM",     "FRAME",      "H1",       "H2",       "H3",     "H4",      "H5",    "H6",
        "HEAD",     "HR",       "HTML",       "I",        "IFRAME",   "ILAYER", "IMG",     "INPUT", "INS",
        "KBD",      "LABEL",    "LAYER",      "LEGEND",   "LI",       "LINK",   "MAP",     "META",  "NOBR",
        "NOSCRIPT", "OBJECT",   "OL",         "OPTGROUP", "OPTION",   "P",      "PARAM",   "PRE",   "Q",
        "S",        "SAMP",     "SCRIPT",     "SELECT",   "SMALL",    "SPAN",   "STRONG",  "STYLE", "SUB",
        "SUP",      "TABLE",    "TBODY",      "TD",       "TEXTAREA", "TFOOT",  "TH",      "THEAD", "TITLE",
        "TR",       "TT",       "UL",         "VAR",      "WBR",
    };
    return names;
}

Completion completeTagName(const QString &typed, const QStringList &items)
{
    // Only the typed prefix is upper-cased and the rest of the completed text is kept: typed "di"
    // with the item "DIV" gives "DI" followed by "V".
    Completion result = completePrefix(typed, items);
    if (result.completed)
        result.text = typed.toUpper() + result.text.mid(typed.size());
    return result;
}

QString confirmedName(int mode, const QString &text)
{
    // Advanced text keeps its blanks and punctuation. Tag and name text keeps only ASCII letters
    // and digits, so "main-nav" becomes "mainnav".
    if (mode == kModeAdvanced)
        return text;
    return alnumOnly(text);
}

bool allowsOnlyGrouping(const QString &part)
{
    static const char *const pseudoElements[] = {":before", ":after", ":first-line", ":first-letter"};
    // This is a substring test, so "P::after" matches through its ":after".
    for (const char *name : pseudoElements)
        if (part.contains(QLatin1String(name)))
            return true;
    return false;
}

CompoundSelector CompoundSelector::split(const QString &text)
{
    // Only what stands outside "[...]", "(...)" and quotes separates parts:
    // a[title="x, y"] and li:nth-child(2n+1) are one part each, kept as
    // written, blanks included. `nested` counts the brackets open; `quote`
    // is the quote of the string the walk is in.
    CompoundSelector result;
    QString collected;
    int nested = 0;
    QChar quote;
    const qsizetype n = text.size();
    // The next character that is not a blank, outside any bracket (the
    // walk only looks ahead at the top level).
    const auto nextNonBlank = [&text, n](qsizetype i) {
        while (i < n && text[i] == u' ')
            ++i;
        return i < n ? text[i] : QChar();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Inside a quote every character is copied. A backslash copies the following character
        // too, so an escaped quote does not end the string.
        if (!quote.isNull()) {
            collected.append(c);
            if (c == u'\\' && i + 1 < n)
                collected.append(text[++i]);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        // While a bracket is open every character is collected, blanks and combinator signs
        // included. A quote or a backslash still starts a string or an escape, at any depth.
        if (nested > 0 || c == u'[' || c == u'(' || c == u'"' || c == u'\'' || c == u'\\') {
            collected.append(c);
            if (c == u'"' || c == u'\'')
                quote = c;
            else if (c == u'\\' && i + 1 < n)
                collected.append(text[++i]);
            else if (c == u'[' || c == u'(')
                ++nested;
            else if ((c == u']' || c == u')') && nested > 0)
                --nested;
            continue;
        }
        if (isCombinatorChar(c)) {
            // Even an empty part is kept, so that "A > > B" keeps both
            // combinators.
            result.append(collected.trimmed(), QStringLiteral(" ") + c + QStringLiteral(" "));
            collected.clear();
        } else if (c == u' ') {
            // A run of blanks is one blank; blanks before a combinator or
            // at the end separate nothing.
            const QChar next = nextNonBlank(i);
            // Blanks at the start of a part are skipped as well, because nothing has been
            // collected yet.
            if (next.isNull() || isCombinatorChar(next) || collected.trimmed().isEmpty())
                continue;
            if (i + 1 < n && text[i + 1] == u' ')
                continue; // the last blank of the run separates
            // For "UL  LI" the first blank sees a second one and is skipped. The second blank ends
            // the part "UL", which gets the default descendant combinator.
            result.append(collected.trimmed());
            collected.clear();
        } else {
            collected.append(c);
        }
    }
    // The trailing part gets the default " ", which as the last combinator is never written.
    if (!collected.trimmed().isEmpty())
        result.append(collected.trimmed());
    return result;
}

void CompoundSelector::clear()
{
    m_parts.clear();
    m_combinators.clear();
}

void CompoundSelector::append(const QString &part, const QString &combinator)
{
    m_parts.append(part);
    m_combinators.append(combinator);
}

void CompoundSelector::replacePart(int row, const QString &part)
{
    if (row >= 0 && row < count())
        m_parts[row] = part;
}

void CompoundSelector::setCombinator(int row, const QString &combinator)
{
    if (row >= 0 && row < count())
        m_combinators[row] = combinator;
}

void CompoundSelector::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    m_parts.removeAt(row);
    m_combinators.removeAt(row);
}

QString CompoundSelector::rgen() const
{
    QString text;
    for (int i = 0; i < count(); ++i) {
        // Parts are trimmed again here, but combinators are written exactly as stored. The last
        // combinator is never written, so a single part "A" stored with " > " gives just "A".
        text += m_parts[i].trimmed();
        if (i + 1 < count())
            text += m_combinators[i];
    }
    return text;
}

} // namespace velmora
