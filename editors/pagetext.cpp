/*
 * Converts between values and what the smaller pages show, as free functions over QString. A size
 * is accepted only when it matches a number-plus-letters shape. It is then cut with
 * NumberPart/UnitPart and rebuilt by sizeValue(), and rect values reuse this for each side. Font
 * values are scanned with quote-aware helpers to find the families after a shorthand size; family
 * lists are split, checked for duplicates and requoted. Picture values become a url() with a
 * relative or file: path, with the characters that would break the quoted string percent-encoded.
 */
#include "pagetext.h"

#include "core/pickers.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <vector>

namespace velmora {

namespace {

// A number followed directly by a unit or a keyword, either part optional.
const QRegularExpression &plainSizeShape()
{
    // An optional signed number with "." or "," as separator, then letters, "%" or "-". Both parts
    // are optional, so "auto" and "x-large" match, while "12px/1.5", "calc(1px)" and "1 px" do
    // not.
    static const QRegularExpression shape(QStringLiteral(R"(^([-+]?(\d+([.,]\d*)?|[.,]\d+))?[A-Za-z%-]*$)"));
    return shape;
}

const QRegularExpression &blanks()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\s+)"));
    return pattern;
}

QString numberPart(const QString &text) { return QString::fromStdString(NumberPart(text.toStdString())); }
QString unitPart(const QString &text) { return QString::fromStdString(UnitPart(text.toStdString())); }

// start is the index of the word's first character in the scanned text; fontFamilyPart() cuts the
// original text there.
struct Word {
    QString text;
    qsizetype start = 0;
};

// The blank-separated words of `text`; a quoted name is one word.
std::vector<Word> wordsOutsideQuotes(const QString &text)
{
    std::vector<Word> words;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The current word continues when the last word ends exactly at i, that is, no blank came
        // between.
        const bool inWord = !words.empty() && words.back().start + words.back().text.size() == i;
        // Inside quotes every character, blanks too, joins the word. Once the quote closes, the
        // word goes on until a blank: 'Open Sans' x gives the words 'Open Sans' at 0 and x at 12.
        if (!quote.isNull()) {
            words.back().text += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c.isSpace())
            continue;
        if (!inWord)
            words.push_back({QString(), i});
        words.back().text += c;
        // A quote opens even in mid-word. An unclosed quote makes the rest of the text one word.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
    }
    return words;
}

// The first comma of `text` outside quotes, or -1.
qsizetype firstCommaOutsideQuotes(const QString &text)
{
    // Same quote tracking as wordsOutsideQuotes(), so "Georgia, Serif" in quotes holds no comma.
    // An unclosed quote hides every later comma.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(',')) {
            return i;
        }
    }
    return -1;
}

// A font size of the "font" shorthand, with its line height: "12px",
// "1.2em/1.5", "large".
bool isFontSizeWord(const QString &word)
{
    // An optional "+", a number, letters or "%", then an optional "/line-height": "1.2em/1.5" and
    // "large/2" match. The keywords are lower case only.
    static const QRegularExpression number(QStringLiteral(R"(^\+?(\d+(\.\d*)?|\.\d+)[A-Za-z%]*(/\S*)?$)"));
    static const QRegularExpression keyword(
        QStringLiteral(R"(^(xx-small|x-small|small|medium|large|x-large|xx-large|xxx-large|smaller|larger)(/\S*)?$)"));
    return number.match(word).hasMatch() || keyword.match(word).hasMatch();
}

// The characters a url('...') cannot hold as they are, as "%XX".
QString percentEncoded(const QString &path, bool percentToo)
{
    QString out;
    for (const QChar c : path) {
        const ushort code = c.unicode();
        // Each listed character becomes "%" and two upper-case hex digits: "'" gives %27 and a tab
        // gives %09. Other characters, non-ASCII ones included, pass unchanged.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') || code < 0x20 || code == 0x7F ||
            (percentToo && c == QLatin1Char('%')))
            out += QLatin1Char('%') + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace

QStringList sizeUnitItems()
{
    return {QStringLiteral("em"), QStringLiteral("ex"),   QStringLiteral("px"), QStringLiteral("in"),
            QStringLiteral("cm"), QStringLiteral("mm"),   QStringLiteral("pt"), QStringLiteral("pc"),
            QStringLiteral("%"),  QStringLiteral(" auto")};
}

QStringList rectUnitItems()
{
    QStringList items = sizeUnitItems();
    // Dropping " auto" leaves only units. rectValue() writes "auto" for an empty side instead.
    items.removeLast();
    return items;
}

bool isCssUnit(const QString &word)
{
    static const QStringList units = {
        QStringLiteral("em"),   QStringLiteral("ex"),   QStringLiteral("px"),   QStringLiteral("in"),
        QStringLiteral("cm"),   QStringLiteral("mm"),   QStringLiteral("pt"),   QStringLiteral("pc"),
        QStringLiteral("%"),    QStringLiteral("q"),    QStringLiteral("rem"),  QStringLiteral("ch"),
        QStringLiteral("cap"),  QStringLiteral("ic"),   QStringLiteral("lh"),   QStringLiteral("rlh"),
        QStringLiteral("vw"),   QStringLiteral("vh"),   QStringLiteral("vi"),   QStringLiteral("vb"),
        QStringLiteral("vmin"), QStringLiteral("vmax"), QStringLiteral("svw"),  QStringLiteral("svh"),
        QStringLiteral("lvw"),  QStringLiteral("lvh"),  QStringLiteral("dvw"),  QStringLiteral("dvh"),
        QStringLiteral("fr"),   QStringLiteral("deg"),  QStringLiteral("rad"),  QStringLiteral("grad"),
        QStringLiteral("turn"), QStringLiteral("s"),    QStringLiteral("ms"),   QStringLiteral("hz"),
        QStringLiteral("khz"),  QStringLiteral("dpi"),  QStringLiteral("dpcm"), QStringLiteral("dppx"),
        QStringLiteral("x")};
    // Blanks are trimmed and case is ignored, so " PX " counts as a unit.
    return units.contains(word.trimmed(), Qt::CaseInsensitive);
}

bool isUnitKeyword(const QString &word)
{
    const QString trimmed = word.trimmed();
    // "auto" and " auto" are keywords; "", "px" and "Em" are not.
    return !trimmed.isEmpty() && !isCssUnit(trimmed);
}

bool isPlainNumber(const QString &text)
{
    // "1,5", "1." and ",5" pass; a bare "-" or "." does not.
    static const QRegularExpression number(QStringLiteral(R"(^[-+]?(\d+([.,]\d*)?|[.,]\d+)$)"));
    return number.match(text).hasMatch();
}

SizeParts splitSize(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return {QString(), QStringLiteral("px")};
    if (!plainSizeShape().match(trimmed).hasMatch())
        return {value, QString()};
    const SizeParts parts{numberPart(trimmed), unitPart(trimmed)};
    // A sign or a separator without digits ("-", "-auto") is no number.
    if (!parts.number.isEmpty() && !isPlainNumber(parts.number))
        return {value, QString()};
    return parts;
}

QString sizeValue(const QString &number, const QString &unit)
{
    const QString n = number.trimmed();
    const QString u = unit.trimmed();
    // ("", " auto") gives "auto" and ("", "px") gives "". ("calc(1px)", "") gives "calc(1px)",
    // ("12", "auto") gives "auto", and (" 12 ", " px ") gives "12px".
    if (n.isEmpty())
        return isUnitKeyword(u) ? u : QString();
    if (!isPlainNumber(n))
        return n;
    if (isUnitKeyword(u))
        return u;
    return n + u;
}

QString unitAfterNumberEdit(const QString &number, const QString &unit)
{
    // ("12", " auto") gives "px" and ("12", "em") keeps "em". A unit that stays is returned
    // untrimmed.
    if (isPlainNumber(number.trimmed()) && isUnitKeyword(unit))
        return QStringLiteral("px");
    return unit;
}

PercentageOpening openPercentage(const QString &value)
{
    const SizeParts parts = splitSize(value);
    // A keyword such as "auto", or an empty value, opens at 0. A value splitSize() cannot cut
    // arrives whole in the number and fails the check below.
    if (parts.number.isEmpty())
        return {true, 0};
    static const QRegularExpression whole(QStringLiteral(R"(^[-+]?\d+$)"));
    const QString unit = parts.unit.trimmed();
    // "50", "50%" and "-5%" pass; "1.5%" and "50px" do not.
    if (!whole.match(parts.number).hasMatch() || !(unit.isEmpty() || unit == QLatin1String("%")))
        return {false, 0};
    bool ok = false;
    // toInt() fails when the digits overflow an int, such as "99999999999".
    const int number = parts.number.toInt(&ok);
    if (!ok)
        return {false, 0};
    return {true, number};
}

QString percentageValue(int number) { return QString::number(number) + QLatin1Char('%'); }

QString joinedTextValue(const QString &memoText)
{
    QString text = memoText;
    // A lone carriage return also counts as a line break.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n')).join(QLatin1Char(' ')).trimmed();
}

// Skipping empty parts means leading, trailing or repeated blanks give no empty words, and ""
// gives no words.
QStringList chosenWords(const QString &value) { return value.split(blanks(), Qt::SkipEmptyParts); }

bool holdsWord(const QStringList &words, const QString &word) { return words.contains(word, Qt::CaseInsensitive); }

QString chosenValue(const QStringList &words) { return words.join(QLatin1Char(' ')); }

RectSides parseRect(const QString &value)
{
    QString inner = value.toLower();
    // Lower-casing lets "RECT(" match and turns units like "PX" into "px". Semicolons anywhere are
    // dropped.
    inner.remove(QLatin1Char(';'));
    inner = inner.trimmed();
    if (inner.startsWith(QLatin1String("rect("))) {
        // Five characters is the length of "rect(". The closing parenthesis is cut only when it
        // ends the text.
        inner.remove(0, 5);
        if (inner.endsWith(QLatin1Char(')')))
            inner.chop(1);
    }
    // Commas win when present, so "1px, 2px 3px" has a field "2px 3px" that splitSize() shows
    // whole. Fields past the fourth are ignored, and a missing field becomes an empty number with
    // unit "px".
    const QStringList fields =
        inner.contains(QLatin1Char(',')) ? inner.split(QLatin1Char(',')) : inner.split(blanks(), Qt::SkipEmptyParts);
    RectSides sides;
    for (int i = 0; i < 4; ++i)
        sides.side[i] = splitSize(i < fields.size() ? fields[i].trimmed() : QString());
    return sides;
}

QString rectValue(const SizeParts (&sides)[4])
{
    QStringList texts;
    for (const SizeParts &side : sides) {
        const QString text = sizeValue(side.number, side.unit);
        // Sides ("1","px"), ("","px"), ("2","em"), ("","auto") give rect(1px,auto,2em,auto).
        texts << (text.isEmpty() ? QStringLiteral("auto") : text);
    }
    return QStringLiteral("rect(") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString fontFamilyPart(const QString &value)
{
    const QString trimmed = value.trimmed();
    // Only the text before the first comma is searched for a size.
    const qsizetype comma = firstCommaOutsideQuotes(trimmed);
    const QString head = comma < 0 ? trimmed : trimmed.left(comma);
    const std::vector<Word> words = wordsOutsideQuotes(head);
    // The families begin after the last size before the first comma, when
    // a name follows it.
    for (qsizetype i = qsizetype(words.size()) - 2; i >= 0; --i) {
        if (isFontSizeWord(words[size_t(i)].text))
            return trimmed.mid(words[size_t(i) + 1].start).trimmed();
    }
    return trimmed;
}

QStringList familyRows(const QString &families)
{
    QStringList rows;
    // Quotes are removed wherever they stand in a row: 'Open Sans' becomes Open Sans.
    for (QString row : families.split(QLatin1Char(','))) {
        row.remove(QLatin1Char('\''));
        row.remove(QLatin1Char('"'));
        row = row.trimmed();
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

bool holdsFamily(const QStringList &rows, const QString &name) { return rows.contains(name, Qt::CaseInsensitive); }

bool familyNeedsQuotes(const QString &name)
{
    // Unquoted, a family is a row of identifiers: no word may begin with a
    // digit or "--", and only letters, digits, "-" and "_" are allowed.
    static const QRegularExpression identifiers(QStringLiteral(R"(^(-?[\p{L}_][\p{L}\p{N}_-]*)$)"));
    return !identifiers.match(name).hasMatch();
}

QString familyText(const QStringList &rows)
{
    QStringList names;
    for (const QString &row : rows)
        names << (familyNeedsQuotes(row) ? QLatin1Char('"') + row + QLatin1Char('"') : row);
    return names.join(QStringLiteral(", "));
}

QString addFamily(const QString &families, const QString &typed)
{
    const QStringList typedRows = familyRows(typed);
    // An empty entry gives no rows and "a, b" gives two; both leave the list unchanged. Quotes in
    // the entry are stripped.
    if (typedRows.size() != 1)
        return families;
    QStringList rows = familyRows(families);
    // Case is ignored, so "arial" is not added next to "Arial".
    if (holdsFamily(rows, typedRows.front()))
        return families;
    rows << typedRows.front();
    // The whole list is requoted, so single quotes already in it become double quotes.
    return familyText(rows);
}

QString pictureValue(const QString &file, const QString &stylesheetFolder)
{
    QString path;
    if (!stylesheetFolder.isEmpty()) {
        // Folder "/site/css" and file "/site/img/a.png" give "../img/a.png". When no relative path
        // exists, the result stays absolute and the file: URL is used.
        const QString relative = QDir(stylesheetFolder).relativeFilePath(file);
        if (!QDir::isAbsolutePath(relative))
            path = percentEncoded(relative, true);
    }
    // A file: URL keeps its own "%" escapes.
    if (path.isEmpty())
        path = percentEncoded(QUrl::fromLocalFile(file).toString(), false);
    return QStringLiteral("url('") + path + QStringLiteral("')");
}

} // namespace velmora
