/*
 * Converts between selector text and the AdvancedSelector fields. parse() strips parts out of a
 * working copy in a fixed order: pseudo suffixes, bracketed attribute conditions, ":lang(...)",
 * the "#" ID, then dot classes. Whatever remains must match an element type case-insensitively, or
 * the element stays empty. rgenerate() writes the parts back in a canonical order (element,
 * conditions, classes, ID, pseudo suffixes, lang) and passes names through alnumOnly. AttributeRow
 * splits one entry of rows into class or attribute parts and builds it back.
 */
#include "selectors/advancedselector.h"

#include "selectors/selectorparts.h"

namespace velmora {

// Link and visited exclude each other. For example, with link ticked and visited not, link stays
// enabled but visited is disabled, because neither ticked[kVisited] nor !ticked[kLink] holds.
bool pseudoBoxEnabled(const PseudoTicks &ticked, int box)
{
    if (box == kLink)
        return ticked[kLink] || !ticked[kVisited];
    if (box == kVisited)
        return ticked[kVisited] || !ticked[kLink];
    return true;
}

const QStringList &elementTypes()
{
    // Built once on the first call, with "*" ahead of the tag names.
    static const QStringList types = QStringList{QStringLiteral("*")} + tagNames();
    return types;
}

AdvancedSelector AdvancedSelector::parse(const QString &text) { return parse(text, AdvancedSelector()); }

AdvancedSelector AdvancedSelector::parse(const QString &text, const AdvancedSelector &previous)
{
    AdvancedSelector s;
    // The ID and lang carry over from previous, so text without them keeps the earlier values
    // while hasId and hasLang read false.
    s.id = previous.id;
    s.lang = previous.lang;
    QString t = text;

    for (int box = 0; box < kPseudoBoxCount; ++box) {
        const QLatin1String suffix(kPseudoSuffixes[box]);
        const qsizetype at = t.indexOf(suffix);
        // Only the first occurrence of each suffix is removed.
        s.pseudo[box] = at >= 0;
        if (at >= 0)
            t.remove(at, suffix.size());
    }

    // Attribute conditions, brackets included. A "[" without its "]" is not
    // a condition and stays in the text.
    for (qsizetype open = t.indexOf(u'['); open >= 0; open = t.indexOf(u'[', open)) {
        const qsizetype close = t.indexOf(u']', open);
        if (close < 0)
            break;
        // After the removal, the next search starts again at open, because the text has shifted
        // left.
        s.rows.append(t.mid(open, close - open + 1));
        t.remove(open, close - open + 1);
    }

    const QLatin1String langStart(":lang(");
    const qsizetype lang = t.indexOf(langStart);
    s.hasLang = lang >= 0;
    if (s.hasLang) {
        const qsizetype from = lang + langStart.size();
        const qsizetype close = t.indexOf(u')', from);
        const qsizetype to = close < 0 ? t.size() : close;
        s.lang = t.mid(from, to - from);
        // An unclosed ":lang(" takes the rest of the text as the language.
        t.remove(lang, (close < 0 ? to : to + 1) - lang);
    }

    // The ID runs up to the next "." (a class written after the ID) or the
    // end.
    const qsizetype hash = t.indexOf(u'#');
    s.hasId = hash >= 0;
    if (s.hasId) {
        qsizetype end = t.indexOf(u'.', hash + 1);
        if (end < 0)
            end = t.size();
        s.id = t.mid(hash + 1, end - hash - 1);
        t.remove(hash, end - hash);
    }

    // Each class runs up to the next dot or the end. Example: "p.a.b" yields rows "a" and "b" and
    // leaves "p" for the element.
    for (qsizetype dot = t.indexOf(u'.'); dot >= 0; dot = t.indexOf(u'.', dot)) {
        qsizetype end = t.indexOf(u'.', dot + 1);
        if (end < 0)
            end = t.size();
        s.rows.append(t.mid(dot + 1, end - dot - 1));
        t.remove(dot, end - dot);
    }

    // Text that matches no type leaves the element empty, and the leftover is dropped.
    for (const QString &type : elementTypes()) {
        if (type.compare(t, Qt::CaseInsensitive) == 0) {
            s.element = type;
            break;
        }
    }
    return s;
}

QString AdvancedSelector::rgenerate() const
{
    QString text = element;
    for (const QString &row : rows)
        if (row.contains(u'['))
            text += row;
    for (const QString &row : rows)
        if (!row.contains(u'['))
            text += u'.' + row;
    const QString idName = alnumOnly(id);
    // A set flag is not enough: an ID or lang that is empty after filtering is left out.
    if (hasId && !idName.isEmpty())
        text += u'#' + idName;
    for (int box = 0; box < kPseudoBoxCount; ++box)
        if (pseudo[box])
            text += QLatin1String(kPseudoSuffixes[box]);
    const QString langName = alnumOnly(lang);
    if (hasLang && !langName.isEmpty())
        text += QStringLiteral(":lang(") + langName + u')';
    return text;
}

AttributeRow AttributeRow::read(const QString &row)
{
    AttributeRow r;
    if (!row.contains(u'[')) {
        r.isClass = true;
        r.className = row;
        return r;
    }
    QString t = row;
    // Only the first "[" and the first "]" are removed.
    t.remove(t.indexOf(u'['), 1);
    const qsizetype close = t.indexOf(u']');
    if (close >= 0)
        t.remove(close, 1);
    if (!t.contains(u'=')) {
        r.name = t;
        return r;
    }
    // The operators are tried in this order so that "~=" and "|=" are not split at their "=".
    // Example: [lang|="en"] gives name lang, op "|=" and value en, with the quotes stripped.
    for (const char *op : {"~=", "|=", "="}) {
        const QLatin1String opText(op);
        const qsizetype at = t.indexOf(opText);
        if (at < 0)
            continue;
        r.op = opText;
        r.name = t.left(at).remove(u'"');
        r.value = t.mid(at + opText.size()).remove(u'"');
        break;
    }
    return r;
}

std::optional<QString> AttributeRow::build() const
{
    if (isClass) {
        const QString cls = alnumOnly(className);
        // No text is built when the filtered class or attribute name is empty.
        if (cls.isEmpty())
            return std::nullopt;
        return cls;
    }
    const QString attribute = alnumOnly(name);
    if (attribute.isEmpty())
        return std::nullopt;
    const QString val = alnumOnly(value);
    // With no operator or an empty filtered value, only the bare "[name]" is written.
    if (!op.isEmpty() && !val.isEmpty())
        return u'[' + attribute + op + u'"' + val + QStringLiteral("\"]");
    return u'[' + attribute + u']';
}

} // namespace velmora
