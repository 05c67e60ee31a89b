/*
 * Holds the two tables of filters and their typed parameters, and the text functions that read and
 * rewrite a filter value. makeSet turns each table into a FilterSet, and filterSet builds both
 * sets once. filterSetOf, filterParameters and filterParameter find rows by a filter's name.
 * parseFilterChain splits a value into FilterItems that keep their written text and the blanks
 * after them; filterChainText joins them back. Within one item's arguments, argumentPieces,
 * argumentValue and withArgument read or replace a single name=value piece and leave the other
 * pieces as written. Nesting keeps quoted text and nested parentheses from splitting anything.
 */
#include "wizards/filtertext.h"

#include <cmath>

namespace velmora {

namespace {

// The upper bound "*" stands for.
constexpr double kOpenUpperBound = 10000;

// One table row: filter, parameter, type, range.
struct Row {
    const char *filter;
    const char *name;
    // Read case-insensitively by FilterParameter::type: "int"/"Int", "Dec", "Opc", and anything
    // else, such as "Color", "Clr" or "Fclr", counts as a colour.
    const char *type;
    // Either "low|high" for numbers (with "*" as the open upper bound), slash-separated options,
    // or empty for colours.
    const char *range;
};

// `prefix` goes before both the filters' names and each row's filter. This way filterParameters,
// which compares a chain item's name with row.filter, finds the rows of a prefixed filter by its
// full name.
FilterSet makeSet(const char *title, std::initializer_list<std::pair<const char *, const char *>> filters,
                  std::initializer_list<Row> rows, const QString &prefix = QString())
{
    FilterSet set;
    set.title = QString::fromLatin1(title);
    for (const auto &[display, name] : filters)
        set.filters.append({QString::fromLatin1(display), prefix + QString::fromLatin1(name)});
    for (const Row &row : rows)
        set.parameters.append({prefix + QString::fromLatin1(row.filter), QString::fromLatin1(row.name),
                               QString::fromLatin1(row.type), QString::fromLatin1(row.range)});
    return set;
}

// The 4.0 set has no prefix, so its names are matched as written, apart from letter case.
FilterSet msie4Set()
{
    return makeSet("MSIE 4.0+",
                   {{"Blend Transition Filter", "blendTrans"},
                    {"Reveal Transition Filter", "revealtrans"},
                    {"Alpha Filter Effect", "Alpha"},
                    {"Blur Filter Effect", "Blur"},
                    {"Chroma Filter Effect", "Chroma"},
                    {"Drop Shadow Filter Effect", "DropShadow"},
                    {"Flip Horizontal Filter Effect", "FlipH"},
                    {"Flip Vertical Filter Effect", "FlipV"},
                    {"Glow Filter Effect", "Glow"},
                    {"Grayscale Filter Effect", "Gray"},
                    {"Invert Filter Effect", "Invert"},
                    {"Mask Filter", "Mask"},
                    {"Shadow Filter Effect", "Shadow"},
                    {"Wave Filter Effect", "Wave"},
                    {"XRay Filter Effect", "Xray"}},
                   {{"blendTrans", "Duration", "int", "0|*"},   {"blendTrans", "Percent", "int", "0|100"},
                    {"revealtrans", "duration", "int", "0|*"},  {"revealtrans", "transition", "int", "0|23"},
                    {"Alpha", "Opacity", "int", "0|100"},       {"Alpha", "FinishOpacity", "int", "0|100"},
                    {"Alpha", "Style", "int", "0|3"},           {"Alpha", "StartX", "int", "0|*"},
                    {"Alpha", "StartY", "int", "0|*"},          {"Alpha", "FinishX", "int", "0|*"},
                    {"Alpha", "FinishY", "int", "0|*"},         {"Blur", "Add", "Opc", "true/false"},
                    {"Blur", "Direction", "int", "0|360"},      {"Blur", "Strength", "int", "1|100"},
                    {"Chroma", "Color", "Color", ""},           {"DropShadow", "Color", "Color", ""},
                    {"DropShadow", "OffX", "int", "0|*"},       {"DropShadow", "OffY", "int", "0|*"},
                    {"DropShadow", "Positive", "int", "0|100"}, {"Glow", "Color", "Color", ""},
                    {"Glow", "Strength", "int", "0|100"},       {"Mask", "Color", "Color", ""},
                    {"Shadow", "Color", "Color", ""},           {"Shadow", "Direction", "int", "0|360"},
                    {"Wave", "Add", "Opc", "true/false"},       {"Wave", "Freq", "int", "0|100"},
                    {"Wave", "LightStrength", "int", "0|100"},  {"Wave", "Phase", "int", "0|100"},
                    {"Wave", "Strength", "int", "1|100"}});
}

FilterSet msie55Set()
{
    // Every name here gets kProgidPrefix through makeSet's last argument. Several filters share
    // their short name with a 4.0 filter (Alpha, Glow, Wave) and are told apart only by that
    // prefix.
    return makeSet("MSIE 5.5+",
                   {{"Alpha Filter Effect", "Alpha"},
                    {"Alpha Image Loader Filter Effect", "AlphaImageLoader"},
                    {"Barn Transition Effect", "Barn"},
                    {"Basic Image Filter Effect", "BasicImage"},
                    {"Blinds Transition Effect", "Blinds"},
                    {"Blur Filter Effect", "MotionBlur"},
                    {"CheckerBoard Transition Effect", "CheckerBoard"},
                    {"Chroma Filter Effect", "Chroma"},
                    {"Compositor Filter Effect", "Compositor"},
                    {"Drop Shadow Filter Effect", "DropShadow"},
                    {"Emboss Filter Effect", "Emboss"},
                    {"Engrave Filter Effect", "Engrave"},
                    {"Fade Transition Filter", "Fade"},
                    {"Glow Filter Effect", "Glow"},
                    {"Gradient Filter Effect", "Gradient"},
                    {"Iris Transition Effect", "Iris"},
                    {"Light Filter Effect", "Light"},
                    {"Mask Filter", "MaskFilter"},
                    {"Matrix Filter Effect", "Matrix"},
                    {"Random Bars Transition Effect", "RandomBars"},
                    {"Random Dissolve Transition Effect", "RandomDissolve"},
                    {"Shadow Filter Effect", "Shadow"},
                    {"Strips Transition Effect", "Strips"},
                    {"Wave Filter Effect", "Wave"}},
                   {{"Alpha", "Enabled", "Int", "0|1"},
                    {"Alpha", "finishOpacity", "Int", "0|100"},
                    {"Alpha", "finishX", "Int", "0|*"},
                    {"Alpha", "FinishY", "Int", "0|*"},
                    {"Alpha", "Opacity", "Int", "0|100"},
                    {"Alpha", "StartX", "Int", "0|*"},
                    {"Alpha", "StartY", "Int", "0|*"},
                    {"Alpha", "Style", "Int", "0|3"},
                    {"Barn", "Enabled", "Int", "0|1"},
                    {"Barn", "Duration", "Int", "0|*"},
                    {"Barn", "Motion", "Opc", "/out/in"},
                    {"Barn", "Orientation", "Opc", "/horizontal/vertical"},
                    {"Barn", "Percent", "Int", "0|100"},
                    {"BasicImage", "Enabled", "Int", "0|1"},
                    {"BasicImage", "GrayScale", "Int", "0|1"},
                    {"BasicImage", "Invert", "Int", "0|1"},
                    {"BasicImage", "Mask", "Int", "0|1"},
                    {"BasicImage", "MaskColor", "Clr", ""},
                    {"BasicImage", "Mirror", "Int", "0|1"},
                    {"BasicImage", "Opacity", "Dec", "0|1"},
                    {"BasicImage", "Rotation", "Int", "0|3"},
                    {"BasicImage", "Xray", "Int", "0|1"},
                    {"Blinds", "Bands", "Int", "1|100"},
                    {"Blinds", "Direction", "Opc", "/up/down/right/left"},
                    {"Blinds", "Enabled", "Int", "0|1"},
                    {"Blinds", "Duration", "Int", "0|*"},
                    {"Blinds", "Percent", "Int", "0|100"},
                    {"MotionBlur", "Add", "Opc", "true/false"},
                    {"MotionBlur", "Direction", "Opc", "0/45/90/135/180/225/270/315"},
                    {"MotionBlur", "Enabled", "Int", "0|1"},
                    {"MotionBlur", "Strength", "Int", "1|100"},
                    {"CheckerBoard", "Direction", "Opc", "/up/down/right/left"},
                    {"CheckerBoard", "SquaresX", "Int", "2|100"},
                    {"CheckerBoard", "SquaresY", "Int", "2|100"},
                    {"Chroma", "Enabled", "Int", "0|1"},
                    {"Chroma", "Color", "Clr", ""},
                    {"DropShadow", "Enabled", "Int", "0|1"},
                    {"DropShadow", "Color", "Clr", ""},
                    {"DropShadow", "OffX", "Int", "0|100"},
                    {"DropShadow", "OffY", "Int", "0|100"},
                    {"DropShadow", "Positive", "Opc", "true/false"},
                    {"Fade", "Enabled", "Int", "0|1"},
                    {"Fade", "Duration", "Int", "0|*"},
                    {"Fade", "Overlap", "Dec", "0|1"},
                    {"Fade", "Percent", "Int", "0|100"},
                    {"Glow", "Enabled", "Int", "0|1"},
                    {"Glow", "Color", "Clr", ""},
                    {"Glow", "Strength", "Int", "1|100"},
                    {"Iris", "Enabled", "Int", "0|1"},
                    {"Iris", "Duration", "Int", "0|*"},
                    {"Iris", "IrisStyle", "Opc", "DIAMOND/CIRCLE/CROSS/PLUS/SQUARE/STAR"},
                    {"Iris", "Motion", "Opc", "/out/in"},
                    {"Iris", "Percent", "Int", "0|100"},
                    {"Light", "Enabled", "Int", "0|1"},
                    {"MaskFilter", "Enabled", "Int", "0|1"},
                    {"MaskFilter", "Color", "Clr", ""},
                    {"RandomBars", "Enabled", "Int", "0|1"},
                    {"RandomBars", "Duration", "Int", "0|*"},
                    {"RandomBars", "Orientation", "Opc", "/horizontal/vertical"},
                    {"RandomBars", "Percent", "Int", "0|100"},
                    {"RandomDissolve", "Enabled", "Int", "0|1"},
                    {"RandomDissolve", "Duration", "Int", "0|*"},
                    {"RandomDissolve", "Percent", "Int", "0|100"},
                    {"Shadow", "Enabled", "Int", "0|1"},
                    {"Shadow", "Color", "Clr", ""},
                    {"Shadow", "Strength", "Int", "1|100"},
                    {"Shadow", "Direction", "Opc", "0/45/90/135/180/225/270/315"},
                    {"Strips", "Enabled", "Int", "0|1"},
                    {"Strips", "Duration", "Int", "0|*"},
                    {"Strips", "Motion", "Opc", "leftdown/leftup/rightdown/rightup"},
                    {"Strips", "Percent", "Int", "0|100"},
                    {"Wave", "Enabled", "Int", "0|1"},
                    {"Wave", "Add", "Opc", "true/false"},
                    {"Wave", "Strength", "Int", "1|100"},
                    {"Wave", "Freq", "Int", "0|100"},
                    {"Wave", "LightStrength", "Int", "0|100"},
                    {"Wave", "Phase", "Int", "0|100"},
                    {"AlphaImageLoader", "sizingMethod", "Opc", "crop/image/scale"},
                    {"AlphaImageLoader", "src", "Opc", ""},
                    {"AlphaImageLoader", "Enabled", "Int", "1|0"},
                    {"Gradient", "EndColor", "Fclr", ""},
                    {"Gradient", "EndColorStr", "Fclr", ""},
                    {"Gradient", "StartColor", "Fclr", ""},
                    {"Gradient", "StartColorStr", "Fclr", ""},
                    {"Gradient", "Enabled", "Int", "1|0"},
                    {"Gradient", "GradientType", "Int", "1|0"},
                    {"Compositor", "Function", "Int", "0|25"},
                    {"Emboss", "Enabled", "Int", "1|0"},
                    {"Emboss", "Bias", "Dec", "-1|1"},
                    {"Engrave", "Enabled", "Int", "1|0"},
                    {"Engrave", "Bias", "Dec", "-1|1"},
                    {"Matrix", "Enabled", "Int", "1|0"},
                    {"Matrix", "Dx", "Dec", "0|1000"},
                    {"Matrix", "Dy", "Dec", "0|1000"},
                    {"Matrix", "FilterType", "Opc", "bilinear/nearest neighbor"},
                    {"Matrix", "M11", "Dec", "0|1000"},
                    {"Matrix", "M12", "Dec", "0|1000"},
                    {"Matrix", "M21", "Dec", "0|1000"},
                    {"Matrix", "M22", "Dec", "0|1000"},
                    {"Matrix", "sizingMethod", "Opc", "clip to original/auto expand"}},
                   QString::fromLatin1(kProgidPrefix));
}

// Both quote characters count; Nesting and parseFilterChain treat them alike.
bool isQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Follows quotes and the depth of parentheses through a text, one character
// at a time: inside quotes, parentheses do not count.
class Nesting {
public:
    // Only the quote character that opened a quoted run closes it, so a double quote inside single
    // quotes is plain text. A stray ")" at depth 0 is ignored, because the depth is clamped at
    // zero.
    void take(QChar c)
    {
        if (!m_quote.isNull()) {
            if (c == m_quote)
                m_quote = QChar();
        } else if (isQuote(c)) {
            m_quote = c;
        } else if (c == QLatin1Char('(')) {
            ++m_depth;
        } else if (c == QLatin1Char(')')) {
            m_depth = std::max(0, m_depth - 1);
        }
    }
    bool quoted() const { return !m_quote.isNull(); }
    int depth() const { return m_depth; }

private:
    QChar m_quote;
    int m_depth = 0;
};

// Where the parenthesis opened at `open` closes (-1: it does not).
qsizetype closingParenthesis(const QString &text, qsizetype open)
{
    Nesting nesting;
    // `quoted` is read before take, so a ")" that closes nothing inside quotes is never matched.
    // Example: in "Alpha(Opacity=50)" with open at 5, the depth goes to 1 at index 5 and back to 0
    // at index 16, which is returned.
    for (qsizetype i = open; i < text.size(); ++i) {
        const bool quoted = nesting.quoted();
        nesting.take(text[i]);
        if (!quoted && text[i] == QLatin1Char(')') && nesting.depth() == 0)
            return i;
    }
    return -1;
}

// Returns text.size() when only blanks remain, which the callers use as their end-of-text test.
qsizetype skipBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

} // namespace

// Any type name other than int, dec or opc, including an empty one, gives Colour.
FilterParameterType FilterParameter::type() const
{
    if (typeName.compare(QLatin1String("int"), Qt::CaseInsensitive) == 0)
        return FilterParameterType::Int;
    if (typeName.compare(QLatin1String("dec"), Qt::CaseInsensitive) == 0)
        return FilterParameterType::Dec;
    if (typeName.compare(QLatin1String("opc"), Qt::CaseInsensitive) == 0)
        return FilterParameterType::Option;
    return FilterParameterType::Colour;
}

const FilterSet &filterSet(int index)
{
    // The local static builds both tables on the first call only. The array size kFilterSetCount
    // must match the two initialisers.
    static const FilterSet sets[kFilterSetCount] = {msie4Set(), msie55Set()};
    // Any index other than FilterSetMsie55, including one out of range, gives the 4.0 set.
    return sets[index == FilterSetMsie55 ? FilterSetMsie55 : FilterSetMsie4];
}

int filterSetOf(const QString &filterName)
{
    // A name that contains "progid:" in any letter case belongs to the 5.5 set; every other name
    // belongs to the 4.0 set.
    return filterName.contains(QLatin1String("progid:"), Qt::CaseInsensitive) ? FilterSetMsie55 : FilterSetMsie4;
}

QList<FilterParameter> filterParameters(const QString &filterName)
{
    QList<FilterParameter> rows;
    // The name is trimmed before it picks the set, so an item name written with blanks still finds
    // its rows. The comparison with row.filter ignores letter case.
    const QString name = filterName.trimmed();
    for (const FilterParameter &row : filterSet(filterSetOf(name)).parameters)
        if (row.filter.compare(name, Qt::CaseInsensitive) == 0)
            rows.append(row);
    return rows;
}

std::optional<FilterParameter> filterParameter(const QString &filterName, const QString &parameter)
{
    std::optional<FilterParameter> found;
    // Unlike the filter name, the parameter name is compared case-sensitively. When rows repeat,
    // the last one kept wins.
    for (const FilterParameter &row : filterParameters(filterName))
        if (row.name == parameter)
            found = row;
    return found;
}

NumberRange numberRange(const QString &range)
{
    // With no "|" (an empty range or an option list such as "true/false"), a default NumberRange
    // comes back.
    const QStringList bounds = range.split(QLatin1Char('|'));
    if (bounds.size() < 2)
        return {};
    bool lowOk = false;
    bool highOk = true;
    const double low = bounds[0].trimmed().toDouble(&lowOk);
    const QString highText = bounds[1].trimmed();
    // "*" means kOpenUpperBound, so "0|*" gives 0 to 10000.
    const double high = highText == QLatin1String("*") ? kOpenUpperBound : highText.toDouble(&highOk);
    if (!lowOk || !highOk)
        return {};
    // Bounds may be written in either order: "1|0" gives 0 to 1, and "-1|1" gives -1 to 1.
    return {std::min(low, high), std::max(low, high), true};
}

QStringList rangeOptions(const QString &range)
{
    if (range.isEmpty())
        return {};
    // A leading slash gives an empty first option: "/out/in" gives "", "out" and "in".
    return range.split(QLatin1Char('/'));
}

// ---------------------------------------------------------------- the chain

FilterChain parseFilterChain(const QString &value)
{
    FilterChain chain;
    // A blank or empty value gives an empty chain. Blanks before the first item are not kept in
    // any item.
    qsizetype at = skipBlanks(value, 0);
    while (at < value.size()) {
        FilterItem item;
        // The name runs up to a "(" (blanks before it included) or a blank.
        qsizetype end = at;
        // The name stops at a blank, a quote or either parenthesis, so "Alpha (x)" has the name
        // "Alpha".
        while (end < value.size() && !value[end].isSpace() && value[end] != QLatin1Char('(') && !isQuote(value[end]) &&
               value[end] != QLatin1Char(')'))
            ++end;
        // Blanks between the name and "(" are skipped here and end up inside item.text, which runs
        // from `at`.
        const qsizetype open = skipBlanks(value, end);
        const qsizetype close =
            open < value.size() && value[open] == QLatin1Char('(') ? closingParenthesis(value, open) : -1;
        // A complete call sets name and arguments. A bare word such as "Blur" with no parentheses
        // falls to the last branch and leaves item.name empty.
        if (close >= 0 && end > at) {
            item.name = value.mid(at, end - at);
            item.arguments = value.mid(open + 1, close - open - 1);
            end = close + 1;
        } else if (open < value.size() && value[open] == QLatin1Char('(') && end > at) {
            // An unclosed "(" makes the whole rest of the value one item with an empty name, so
            // nothing after it is parsed.
            end = value.size(); // a parenthesis left open: the rest as written
        } else {
            // Text that is no call: up to the next blank outside quotes.
            Nesting nesting;
            // `at` sits on a non-blank character here, so this loop always takes at least one
            // character and the outer loop always advances. Quoted blanks do not end the text.
            for (end = at; end < value.size() && (nesting.quoted() || !value[end].isSpace()); ++end)
                nesting.take(value[end]);
        }
        item.text = value.mid(at, end - at);
        const qsizetype next = skipBlanks(value, end);
        // `after` holds the blanks up to the next item, or the trailing blanks for the last one.
        // The value is rebuilt from these.
        item.after = value.mid(end, next - end);
        chain.append(item);
        at = next;
    }
    return chain;
}

FilterItem filterCall(const QString &name, const QString &arguments)
{
    FilterItem item;
    item.name = name;
    // The new item's `after` is empty, so filterChainText puts one blank after it.
    return withArguments(item, arguments);
}

FilterItem withArguments(const FilterItem &item, const QString &arguments)
{
    FilterItem changed = item;
    changed.arguments = arguments;
    // `text` is rewritten as name, "(", arguments, ")". Blanks that stood between the name and "("
    // are dropped, while `after` is kept.
    changed.text = item.name + QLatin1Char('(') + arguments + QLatin1Char(')');
    return changed;
}

QString filterChainText(const FilterChain &chain)
{
    QString text;
    for (const FilterItem &item : chain)
        text += item.text + (item.after.isEmpty() ? QStringLiteral(" ") : item.after);
    return text;
}

// ---------------------------------------------------------------- arguments

QStringList argumentPieces(const QString &arguments)
{
    QStringList pieces;
    // Blank arguments give no pieces. Otherwise each piece keeps its blanks, so joining with
    // commas gives back the same text.
    if (arguments.trimmed().isEmpty())
        return pieces;
    Nesting nesting;
    qsizetype start = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The comma is tested before take, and commas inside quotes or nested parentheses do not
        // split. Example: "a=1, b='x,y'" gives "a=1" and " b='x,y'".
        if (arguments[i] == QLatin1Char(',') && !nesting.quoted() && nesting.depth() == 0) {
            pieces.append(arguments.mid(start, i - start));
            start = i + 1;
        }
        nesting.take(arguments[i]);
    }
    pieces.append(arguments.mid(start));
    return pieces;
}

QString pieceName(const QString &piece)
{
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    // The name ends at the first "=". A piece with no "=" is all name.
    return (equals < 0 ? piece : piece.left(equals)).trimmed();
}

QString pieceValue(const QString &piece)
{
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    // A piece with no "=" has a null value, which argumentValue passes on as a present but empty
    // value.
    return equals < 0 ? QString() : piece.mid(equals + 1).trimmed();
}

namespace {

qsizetype lastPieceNamed(const QStringList &pieces, const QString &name)
{
    // Searching from the end makes the last piece with a name win when names repeat. The match
    // ignores case and blanks.
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        if (pieceName(pieces[i]).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

std::optional<QString> argumentValue(const QString &arguments, const QString &name)
{
    const QStringList pieces = argumentPieces(arguments);
    const qsizetype at = lastPieceNamed(pieces, name);
    // nullopt means the name is absent. A bare name or "Add=" gives an empty string instead.
    if (at < 0)
        return std::nullopt;
    return pieceValue(pieces[at]);
}

QString withArgument(const QString &arguments, const QString &name, const QString &value)
{
    QStringList pieces = argumentPieces(arguments);
    const qsizetype at = lastPieceNamed(pieces, name);
    // An empty value removes the last piece with that name. When the name is absent, the text is
    // only split and rejoined at commas.
    if (value.isEmpty()) {
        if (at >= 0)
            pieces.removeAt(at);
        // The new first piece loses the blanks the comma left before it.
        if (at == 0 && !pieces.isEmpty()) {
            qsizetype lead = 0;
            while (lead < pieces[0].size() && pieces[0][lead].isSpace())
                ++lead;
            pieces[0].remove(0, lead);
        }
    } else if (at >= 0) {
        const QString &piece = pieces[at];
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        // `head` keeps the blanks before the name and before "=". Blanks right after "=" are lost:
        // " Opacity = 50 " set to 80 becomes " Opacity =80 ".
        const QString head = equals < 0 ? piece.trimmed() : piece.left(equals);
        // The blanks after the value stay too.
        qsizetype tail = piece.size();
        while (tail > 0 && piece[tail - 1].isSpace())
            --tail;
        pieces[at] = head + QLatin1Char('=') + value + piece.mid(tail);
        // Example: " Add " set to true becomes " Add=true ": the trimmed name, then the blanks
        // before it put back, and the trailing blank kept.
        if (equals < 0) {
            // A piece that was a bare name keeps the blanks before it.
            qsizetype lead = 0;
            while (lead < piece.size() && piece[lead].isSpace())
                ++lead;
            pieces[at] = piece.left(lead) + pieces[at];
        }
    } else {
        // The appended piece has no blank after the comma: "a=1" with Strength 5 gives
        // "a=1,Strength=5". Blank arguments give "Strength=5".
        pieces.append(name + QLatin1Char('=') + value);
    }
    return pieces.join(QLatin1Char(','));
}

QString unquoted(const QString &value)
{
    const QString text = value.trimmed();
    // Only a matching pair is stripped: "'abc'" gives abc, while "'abc\"" stays as written,
    // trimmed.
    if (text.size() >= 2 && isQuote(text.front()) && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

QString numberArgument(double value, FilterParameterType type)
{
    if (type == FilterParameterType::Int)
        return QString::number(std::llround(value));
    // Other types are rounded to two decimals, then trailing zeros and the dot are cut: 1.50 gives
    // "1.5" and 2.00 gives "2".
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.004 becomes "-0.00", then "-0", and is written as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::optional<double> readNumberArgument(const QString &value)
{
    bool ok = false;
    // Quotes are stripped first, so "'50'" reads as 50. Text that is not a number, or an infinite
    // or NaN result, gives nullopt.
    const double number = unquoted(value).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString colourArgument(const QString &filterName, const QString &colour)
{
    // Colours are quoted only for names that contain "progid:"; the 4.0 filters take the colour
    // bare.
    if (filterName.contains(QLatin1String("progid:"), Qt::CaseInsensitive))
        return QLatin1Char('\'') + colour + QLatin1Char('\'');
    return colour;
}

// Options are always put in single quotes, with nothing escaped inside.
QString optionArgument(const QString &option) { return QLatin1Char('\'') + option + QLatin1Char('\''); }

} // namespace velmora
