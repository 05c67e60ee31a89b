#include "selectors/selectorparts.h"

namespace velmora {

namespace {

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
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
    Completion result;
    result.text = typed;
    if (typed.isEmpty())
        return result;
    const QString lowerTyped = typed.toLower();
    for (const QString &item : items) {
        const QString lowerItem = item.toLower();
        if (lowerItem == lowerTyped)
            return result;
        if (lowerItem.startsWith(lowerTyped)) {
            result.completed = true;
            result.text = typed.toUpper() + item.mid(typed.size());
            result.selectionStart = int(typed.size());
            result.selectionLength = int(item.size() - typed.size());
            return result;
        }
    }
    return result;
}

bool isDeletion(const QString &before, const QString &after)
{
    if (after.size() >= before.size())
        return false;
    qsizetype prefix = 0;
    while (prefix < after.size() && after[prefix] == before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < after.size() - prefix && after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix == after.size();
}

QString confirmedName(int mode, const QString &text)
{
    if (mode == kModeAdvanced)
        return text;
    return alnumOnly(text);
}

bool allowsOnlyGrouping(const QString &part)
{
    static const char *const pseudoElements[] = {":before", ":after", ":first-line", ":first-letter"};
    for (const char *name : pseudoElements)
        if (part.contains(QLatin1String(name)))
            return true;
    return false;
}

CompoundSelector CompoundSelector::split(const QString &text)
{
    // A run of blanks is one blank; a longer run left before "," "+" or ">"
    // would end the part early and leave an empty part before the combinator.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' || s.isEmpty() || s.back() != u' ')
            s.append(c);

    CompoundSelector result;
    QString collected;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isCombinatorChar(c)) {
            // Even an empty part is kept, so that "A > > B" keeps both
            // combinators.
            result.append(collected.trimmed(), QStringLiteral(" ") + c + QStringLiteral(" "));
            collected.clear();
        } else if (c == u' ') {
            const bool last = i + 1 == s.size();
            if (last || isCombinatorChar(s[i + 1]) || collected.isEmpty())
                continue;
            result.append(collected.trimmed());
            collected.clear();
        } else {
            collected.append(c);
        }
    }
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
        text += m_parts[i].trimmed();
        if (i + 1 < count())
            text += m_combinators[i];
    }
    return text;
}

} // namespace velmora
