/*
 * Turns the position and size wizard's seven property values into a layer on screen, and turns
 * changes to the layer back into edits. The values are read from the rule once, in spec order,
 * into a name-to-text map. layerLook takes the layer's position, size and colours from that map,
 * using leadingNumber for the numbers. Drags and resizes write back into the same map through
 * layerMoved and layerResized, and sizerEdits compares the map with the one read when the rule
 * opened. The same file also draws the corner ticks for a layer picture and resolves a background
 * value's first url() to a local path.
 */
#include "wizards/sizerwizard.h"

#include "editors/colortext.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

#include <cctype>
#include <cmath>

namespace velmora {

SizerValues readSizerValues(const WizardRule &rule)
{
    SizerValues values;
    // Each of the seven spec names is inserted, whatever rule.value returns for it, so later
    // lookups and comparisons see every key.
    for (const SizerProperty &p : kSizerPropertySpecs) {
        const QString name = QLatin1String(p.name);
        values.insert(name, rule.value(name));
    }
    return values;
}

std::optional<int> leadingNumber(const QString &value)
{
    // Leading blanks, an optional sign, then digits with an optional fraction, or a bare fraction:
    // "12px" matches "12", ".5em" matches ".5", and "auto" matches nothing.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double read = match.captured(1).toDouble(&ok);
    // The 1e7 bound keeps the rounded result well inside int range, so a huge number reads as none
    // rather than overflowing.
    if (!ok || std::abs(read) > 1e7)
        return std::nullopt;
    // std::lround rounds halves away from zero: 10.5 gives 11 and -2.5 gives -3.
    return int(std::lround(read));
}

LayerLook layerLook(const SizerValues &values)
{
    LayerLook look;
    QPoint at(0, 0);
    // Left and top place the layer only for an absolute position. Any other position, or none,
    // draws it at 0,0, and a missing or non-numeric left or top counts as 0.
    if (values.value(QStringLiteral("position")).trimmed().compare(QLatin1String("absolute"), Qt::CaseInsensitive) == 0)
        at = QPoint(leadingNumber(values.value(QStringLiteral("left"))).value_or(0),
                    leadingNumber(values.value(QStringLiteral("top"))).value_or(0));
    auto size = [&](const char *name) {
        // A size with no leading number falls back to kNeutralLayerSize, and zero or negative
        // sizes are raised to 1 so the rect is never empty: "auto" gives 33 and "-10px" gives 1.
        return std::max(1, leadingNumber(values.value(QLatin1String(name))).value_or(kNeutralLayerSize));
    };
    look.rect = QRect(at, QSize(size("width"), size("height")));
    // The white and black passed here match the defaults LayerLook starts with.
    look.background = htmlToColor(QColor(Qt::white), values.value(QStringLiteral("background-color")));
    look.foreground = htmlToColor(QColor(Qt::black), values.value(QStringLiteral("color")));
    return look;
}

QString positionValue(int pixels, const QString &current)
{
    static const QStringList lengthUnits{
        QStringLiteral("px"),  QStringLiteral("em"),  QStringLiteral("ex"),   QStringLiteral("rem"),
        QStringLiteral("%"),   QStringLiteral("pt"),  QStringLiteral("pc"),   QStringLiteral("in"),
        QStringLiteral("cm"),  QStringLiteral("mm"),  QStringLiteral("q"),    QStringLiteral("ch"),
        QStringLiteral("vw"),  QStringLiteral("vh"),  QStringLiteral("vmin"), QStringLiteral("vmax"),
        QStringLiteral("lh"),  QStringLiteral("rlh"), QStringLiteral("svw"),  QStringLiteral("svh"),
        QStringLiteral("lvw"), QStringLiteral("lvh"), QStringLiteral("dvw"),  QStringLiteral("dvh")};
    const LengthBoxes parts = splitLength(current);
    // The old unit counts only when the old value had a number part. For "auto" the unit is empty,
    // which is not in the list, so px is used.
    const QString unit = parts.number.isEmpty() ? QString() : parts.unit.trimmed();
    const bool keep = lengthUnits.contains(unit, Qt::CaseInsensitive);
    // The pixel count is not converted: positionValue(40, "2em") gives "40em" and
    // positionValue(40, "auto") gives "40px".
    return QString::number(pixels) + (keep ? unit : QStringLiteral("px"));
}

void layerMoved(SizerValues &values, const QPoint &topLeft)
{
    // A move always makes the layer absolute, because layerLook reads top and left only for
    // absolute positions. Top and left each keep their own former unit.
    values[QStringLiteral("position")] = QStringLiteral("absolute");
    values[QStringLiteral("top")] = positionValue(topLeft.y(), values.value(QStringLiteral("top")));
    values[QStringLiteral("left")] = positionValue(topLeft.x(), values.value(QStringLiteral("left")));
}

void layerResized(SizerValues &values, const QSize &size)
{
    auto write = [&](const char *name, int pixels) {
        const QString key = QLatin1String(name);
        // A size the rule left unset stays unset while the layer has the neutral size: an empty
        // width at 33 writes nothing, while a width of 40 writes "40px". A value that was already
        // set is always rewritten.
        if (!values.value(key).isEmpty() || pixels != kNeutralLayerSize)
            values[key] = QString::number(pixels) + QStringLiteral("px");
    };
    write("width", size.width());
    write("height", size.height());
}

WizardEdits sizerEdits(const SizerValues &opened, const SizerValues &now)
{
    WizardEdits edits;
    for (const SizerProperty &p : kSizerPropertySpecs) {
        const QString name = QLatin1String(p.name);
        // Only the current value is trimmed; the opened one is compared as read, so a value that
        // differs from it only by surrounding blanks still counts as an edit.
        const QString value = now.value(name).trimmed();
        // An emptied property yields no edit here, and edits come out in spec order.
        if (!value.isEmpty() && value != opened.value(name))
            edits.append({name, value});
    }
    return edits;
}

QImage cornerMarks(const QSize &size)
{
    // A zero or negative size is raised to 1x1 so the image is valid.
    QImage marks(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    marks.fill(Qt::transparent);
    const int w = marks.width();
    const int h = marks.height();
    const QPoint points[] = {{0, 0},         {1, 0},         {2, 0},         {0, 1},        {0, 2},
                             {1, h - 1},     {2, h - 1},     {0, h - 2},     {0, h - 3},    {w - 1, 0},
                             {w - 2, 0},     {w - 3, 0},     {w - 1, 1},     {w - 1, 2},    {w - 1, h - 1},
                             {w - 2, h - 1}, {w - 3, h - 1}, {w - 1, h - 2}, {w - 1, h - 3}};
    // Each point is tested against the image, so on small pictures the ticks that fall outside are
    // dropped; a 1x1 image gets only its single pixel.
    for (const QPoint &p : points)
        if (marks.rect().contains(p))
            marks.setPixelColor(p, Qt::black);
    return marks;
}

namespace {

// The text of a CSS url() argument: quotes taken off, escapes read.
QString urlArgument(const QString &inside)
{
    QString text = inside.trimmed();
    // Quotes come off only as a matching pair at both ends: "\"a.png\"" loses them, while
    // "\"a.png'" keeps both.
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as itself.
        if (text.at(i) != u'\\' || i + 1 >= text.size()) {
            out += text.at(i);
            continue;
        }
        // "\" and up to six hex digits (one blank after them ends it), or
        // the next character as itself.
        qsizetype j = i + 1;
        QString hex;
        while (j < text.size() && hex.size() < 6 && std::isxdigit(static_cast<unsigned char>(text.at(j).toLatin1())))
            hex += text.at(j++);
        // With no hex digit after it, the backslash takes the next character literally, so "\)"
        // gives ")", and i steps over that character.
        if (hex.isEmpty()) {
            out += text.at(i + 1);
            i += 1;
            continue;
        }
        const char32_t code = char32_t(hex.toUInt(nullptr, 16));
        out += QString::fromUcs4(&code, 1);
        if (j < text.size() && text.at(j).isSpace())
            ++j;
        // i is set to the last consumed character so the loop's ++i resumes right after the
        // escape: "\41 b" reads as "Ab", with the blank after the digits dropped.
        i = j - 1;
    }
    return out;
}

} // namespace

QString backgroundPictureFile(const QString &value, const QString &sheetFolder)
{
    // Group 1 is a double-quoted or single-quoted argument, or else everything up to the first
    // closing parenthesis. Only the first url() in the value is used.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*(\"[^\"]*\"|'[^']*'|[^)]*)\\s*\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = url.match(value);
    if (!match.hasMatch())
        return {};
    const QString address = urlArgument(match.captured(1));
    if (address.isEmpty())
        return {};
    const QUrl parsed(address);
    const QString scheme = parsed.scheme().toLower();
    // A file: URL is turned into a local path by QUrl.
    if (scheme == QLatin1String("file"))
        return parsed.toLocalFile();
    // A one-letter scheme is a Windows drive ("C:/pics/a.png").
    if (!scheme.isEmpty() && scheme.size() > 1)
        return {}; // data:, http:, https: and other addresses are not files
    // Absolute paths, including drive paths, need no sheet folder.
    if (QDir::isAbsolutePath(address))
        return QDir::cleanPath(address);
    if (sheetFolder.isEmpty())
        return {};
    QString path = address;
    // A query or fragment is cut off, so "img/a.png?v=2" names img/a.png.
    const qsizetype query = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (query >= 0)
        path.truncate(query);
    // The path is joined to the folder and cleaned: "../img/a.png" in "/site/css" becomes
    // "/site/img/a.png".
    return QDir::cleanPath(QDir(sheetFolder).filePath(path));
}

} // namespace velmora
