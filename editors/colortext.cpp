// The colour readers and writer of the value editor and the wizards.

#include "colortext.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

// Only ASCII digits and the letters a to f, in either case, count; any other character gives -1.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One component of rgb(): a number, or a percentage of 255, rounded and
// clamped to 0..255. Nothing when the token is neither.
std::optional<int> rgbComponent(const QString &token)
{
    // Takes an optional sign, then digits with an optional fraction or a fraction alone, then an
    // optional %, with no blanks, exponent or unit, so tokens must come trimmed. Example: "12.5%"
    // gives 31.875, rounded to 32; "-5" clamps to 0 and "300" to 255.
    static const QRegularExpression number(QStringLiteral("^([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))(%?)$"));
    const QRegularExpressionMatch match = number.match(token);
    if (!match.hasMatch())
        return std::nullopt;
    double value = match.captured(1).toDouble();
    // p% is p x 2.55, computed as p x 255 / 100 so that 50% gives 127.5
    // exactly and rounds up to 128.
    if (!match.captured(2).isEmpty())
        value = value * 255.0 / 100.0;
    value = std::clamp(value, 0.0, 255.0);
    // floor(v + 0.5) rounds halves up.
    return static_cast<int>(std::floor(value + 0.5));
}

// The alpha after the three components: read to check it, then ignored.
bool isAlpha(const QString &token) { return rgbComponent(token).has_value(); }

bool isAsciiLetters(const QString &text)
{
    // Empty text is false, so an empty name never reaches QColor.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

// A CSS colour name as QColor reads it. CSS has one name beyond the SVG
// list QColor knows.
QColor namedColor(const QString &name)
{
    // Only plain letters go on, so texts such as "#fff" or "rgb(...)" never reach QColor's name
    // lookup from here.
    if (!isAsciiLetters(name))
        return {};
    if (name.compare(QLatin1String("rebeccapurple"), Qt::CaseInsensitive) == 0)
        return QColor(0x66, 0x33, 0x99);
    return QColor::isValidColorName(name) ? QColor::fromString(name) : QColor();
}

} // namespace

bool hexToColor(const QString &text, QColor &out)
{
    // Only lengths 4 and 7 pass, so digits[] never takes more than six entries, and `out` is
    // written only after every digit checks out.
    if ((text.size() != 4 && text.size() != 7) || text[0] != QLatin1Char('#'))
        return false;
    int digits[6];
    const int count = int(text.size()) - 1;
    for (int i = 0; i < count; ++i) {
        digits[i] = hexDigit(text[i + 1]);
        if (digits[i] < 0)
            return false;
    }
    // A short digit d stands for dd, so it is scaled by 17: "#f80" gives 255, 136, 0.
    if (count == 3)
        out = QColor(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    else
        out = QColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
    return true;
}

QColor rgbToColor(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QString lower = trimmed.toLower();
    // open is the index of the "(", and inner is what lies between it and the final ")". Example:
    // "rgba(1,2,3,0.5)" (15 characters) has open 4 and inner mid(5, 9) = "1,2,3,0.5".
    qsizetype open = -1;
    if (lower.startsWith(QLatin1String("rgb(")))
        open = 3;
    else if (lower.startsWith(QLatin1String("rgba(")))
        open = 4;
    if (open < 0 || !trimmed.endsWith(QLatin1Char(')')))
        return {};
    const QString inner = trimmed.mid(open + 1, trimmed.size() - open - 2);

    QStringList components;
    QString alpha;
    // Any comma picks the comma form for the whole text, so a mix such as "1, 2 3" splits into two
    // parts and fails.
    if (inner.contains(QLatin1Char(','))) {
        // rgb(r, g, b) or rgb(r, g, b, a): every part one token.
        components = inner.split(QLatin1Char(','));
        for (QString &part : components)
            part = part.trimmed();
        // Either function name takes three or four parts.
        if (components.size() == 4)
            alpha = components.takeLast();
        else if (components.size() != 3)
            return {};
    } else {
        // rgb(r g b) or rgb(r g b / a).
        QString colour = inner;
        const qsizetype slash = inner.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            alpha = inner.mid(slash + 1).trimmed();
            colour = inner.left(slash);
            if (alpha.isEmpty())
                return {};
        }
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        components = colour.split(blanks, Qt::SkipEmptyParts);
        if (components.size() != 3)
            return {};
    }
    // alpha is null when none was given, but empty after a trailing comma as in "rgb(1,2,3,)"; an
    // empty alpha fails isAlpha(), and so does the whole text.
    if (!alpha.isNull() && !isAlpha(alpha))
        return {};
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = rgbComponent(components[i]);
        if (!value)
            return {};
        rgb[i] = *value;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

ColorReading readColorText(const QString &text)
{
    const QString trimmed = text.trimmed();
    ColorReading reading;
    if (trimmed.isEmpty())
        return reading;
    // System names are tried first, so a name in that list reads as System even if QColor knows it
    // too. Then come hex, rgb() and colour names, each one assigning `colour` only when it is
    // tried.
    reading.system = systemColorIndex(trimmed);
    if (reading.system >= 0) {
        reading.kind = ColorTextKind::System;
        return reading;
    }
    QColor colour;
    if (hexToColor(trimmed, colour) || (colour = rgbToColor(trimmed)).isValid() ||
        (colour = namedColor(trimmed)).isValid()) {
        reading.kind = ColorTextKind::Color;
        reading.color = colour;
        return reading;
    }
    reading.kind = ColorTextKind::Unknown;
    return reading;
}

QColor htmlToColor(const QColor &defaultColour, const QString &text)
{
    const ColorReading reading = readColorText(text);
    // A system colour name is not kind Color, so it too gives the default.
    return reading.kind == ColorTextKind::Color ? reading.color : defaultColour;
}

QString colorText(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Each channel becomes two hex digits padded with 0, then the whole text is raised to upper
    // case: QColor(255, 136, 0) gives "#FF8800".
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

const QStringList &systemColorNames()
{
    // The order fixes the indices that ColorReading::system and systemColorIndex() hand out.
    static const QStringList names = {
        QStringLiteral("ActiveBorder"),   QStringLiteral("ActiveCaption"),   QStringLiteral("AppWorkspace"),
        QStringLiteral("Background"),     QStringLiteral("ButtonFace"),      QStringLiteral("ButtonHighlight"),
        QStringLiteral("ButtonShadow"),   QStringLiteral("ButtonText"),      QStringLiteral("CaptionText"),
        QStringLiteral("GrayText"),       QStringLiteral("Highlight"),       QStringLiteral("HighlightText"),
        QStringLiteral("InactiveBorder"), QStringLiteral("InactiveCaption"), QStringLiteral("InactiveCaptionText"),
        QStringLiteral("InfoBackground"), QStringLiteral("InfoText"),        QStringLiteral("Menu"),
        QStringLiteral("MenuText"),       QStringLiteral("Scrollbar"),       QStringLiteral("ThreeDDarkShadow"),
        QStringLiteral("ThreeDFace"),     QStringLiteral("ThreeDHighlight"), QStringLiteral("ThreeDLightShadow"),
        QStringLiteral("ThreeDShadow"),   QStringLiteral("Window"),          QStringLiteral("WindowFrame"),
        QStringLiteral("WindowText"),
    };
    return names;
}

int systemColorIndex(const QString &text)
{
    const QStringList &names = systemColorNames();
    // The search ignores letter case but does no trimming; readColorText() trims before calling.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace velmora
