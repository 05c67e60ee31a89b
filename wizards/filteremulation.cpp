// The filter page's preview: each filter of a chain becomes what today's CSS
// does closest to it (a filter function, opacity, a mask, a transform, a
// background layer or an inline SVG filter), and the page shows the sample
// with all of them. Colours and texts taken from the value are read into
// values this file writes itself, or escaped, so nothing of the value can
// leave the declaration it is in.

#include "wizards/filteremulation.h"

#include "wizards/wizardtext.h"

#include <QColor>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velmora {

namespace {

// ---------------------------------------------------------------- what the chain does

// A background layer: its image and its size.
struct Layer {
    QString image;
    QString size;
};

// The effects of the chain so far.
struct Look {
    QStringList filters;    // the CSS filter list, applied first to last
    QStringList transforms; // the CSS transform list (the last applies first)
    double opacity = 1;
    QString mask;             // a mask image, or empty
    QList<Layer> backgrounds; // the top layer first
    QStringList svgFilters;   // <filter> elements
    int nextSvgId = 1;

    QString newSvgId() { return QStringLiteral("velmora-filter-%1").arg(nextSvgId++); }
};

// ---------------------------------------------------------------- numbers and colours

// A number as CSS reads it: "." before up to four decimals, no exponent,
// no trailing zeros. Numbers beyond a million are kept at a million: no
// picture needs more.
QString cssNumber(double value)
{
    constexpr double kLargest = 1e6;
    QString text = QString::number(std::round(std::clamp(value, -kLargest, kLargest) * 10000) / 10000, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString px(double value) { return cssNumber(value) + QStringLiteral("px"); }

// A number parameter, or `fallback` when it is missing or no number.
double number(const QString &arguments, const char *name, double fallback)
{
    const std::optional<QString> value = argumentValue(arguments, QLatin1String(name));
    if (!value)
        return fallback;
    return readNumberArgument(*value).value_or(fallback);
}

// A yes/no parameter: "1", "true" (any number but 0) or "0", "false".
bool flag(const QString &arguments, const char *name, bool fallback)
{
    const std::optional<QString> value = argumentValue(arguments, QLatin1String(name));
    if (!value)
        return fallback;
    const QString text = unquoted(*value).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> n = readNumberArgument(text))
        return *n != 0;
    return fallback;
}

// A colour packed as 0xAARRGGBB, as the old filters take colours as numbers.
QColor fromArgb(quint32 argb)
{
    return QColor::fromRgb(int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff),
                           int((argb >> 24) & 0xff));
}

// The channel of rgb()/rgba(): a number (0..255) or a percentage.
std::optional<int> rgbChannel(const QString &text)
{
    const bool percent = text.endsWith(QLatin1Char('%'));
    bool ok = false;
    const double value = (percent ? text.chopped(1) : text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return int(std::lround(std::clamp(percent ? value * 2.55 : value, 0.0, 255.0)));
}

std::optional<QColor> rgbFunction(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^rgba?\\(([-+0-9.%\\s,]*)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QStringList parts = match.captured(1).split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    QColor colour;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> channel = rgbChannel(parts[i].trimmed());
        if (!channel)
            return std::nullopt;
        i == 0 ? colour.setRed(*channel) : i == 1 ? colour.setGreen(*channel) : colour.setBlue(*channel);
    }
    if (parts.size() == 4) {
        const QString alphaText = parts[3].trimmed();
        const bool percent = alphaText.endsWith(QLatin1Char('%'));
        bool ok = false;
        const double alpha = (percent ? alphaText.chopped(1) : alphaText).toDouble(&ok);
        if (!ok || !std::isfinite(alpha))
            return std::nullopt;
        colour.setAlphaF(float(std::clamp(percent ? alpha / 100 : alpha, 0.0, 1.0)));
    }
    return colour;
}

// A colour of the value: "#RRGGBB", "#RGB", "#AARRGGBB" (alpha first, as
// the old filters read it), rgb()/rgba() of numbers, or a colour name; with
// `numbers`, also a number (decimal or "0x...") packed as 0xAARRGGBB.
// Nothing for any other text.
std::optional<QColor> readColour(const QString &value, bool numbers)
{
    const QString text = unquoted(value).trimmed();
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    static const QRegularExpression letters(QStringLiteral("^[a-zA-Z]+$"));
    if (hex.match(text).hasMatch()) {
        if (text.size() == 9)
            return fromArgb(text.mid(1).toUInt(nullptr, 16));
        return QColor::fromString(text);
    }
    if (letters.match(text).hasMatch())
        return QColor::isValidColorName(text) ? std::optional<QColor>(QColor::fromString(text)) : std::nullopt;
    if (std::optional<QColor> colour = rgbFunction(text))
        return colour;
    if (numbers) {
        bool ok = false;
        const quint32 argb = text.toUInt(&ok, 0);
        if (ok)
            return fromArgb(argb);
    }
    return std::nullopt;
}

// A colour as this page writes it: "#rrggbb", or rgba() when it is not
// opaque.
QString cssColour(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(cssNumber(std::round(colour.alphaF() * 1000) / 1000));
}

// The colour parameter `name` (the first of `names` the arguments have), or
// `fallback` when it is missing or no colour this page can write.
QColor colourParameter(const QString &arguments, std::initializer_list<const char *> names, const QColor &fallback,
                       bool numbers = false)
{
    for (const char *name : names)
        if (const std::optional<QString> value = argumentValue(arguments, QLatin1String(name)))
            return readColour(*value, numbers).value_or(fallback);
    return fallback;
}

// A text as a double-quoted CSS string: quotes, backslashes, line breaks
// and other control characters, and the characters of markup as CSS
// escapes.
QString cssString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == u'"' || u == u'\\' || u == u'<' || u == u'>' || u == u'&')
            out += QStringLiteral("\\%1 ").arg(uint(u), 0, 16);
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// ---------------------------------------------------------------- the filters

using Emulation = void (*)(Look &, const QString &);

void alpha(Look &look, const QString &args)
{
    const double start = std::clamp(number(args, "Opacity", 100), 0.0, 100.0) / 100;
    const double finish = std::clamp(number(args, "FinishOpacity", 0), 0.0, 100.0) / 100;
    const int style = int(std::lround(number(args, "Style", 0)));
    if (style < 1 || style > 3) {
        look.opacity *= start;
        return;
    }
    const QString from = QStringLiteral("rgba(0, 0, 0, %1)").arg(cssNumber(start));
    const QString to = QStringLiteral("rgba(0, 0, 0, %1)").arg(cssNumber(finish));
    if (style == 1) {
        // From the start point towards the finish point (percentages of
        // the box); left to right when they are the same.
        const double dx = number(args, "FinishX", 0) - number(args, "StartX", 0);
        const double dy = number(args, "FinishY", 0) - number(args, "StartY", 0);
        QString direction = QStringLiteral("to right");
        if (dx != 0 || dy != 0) {
            double degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
            if (degrees < 0)
                degrees += 360;
            direction = cssNumber(degrees) + QStringLiteral("deg");
        }
        look.mask = QStringLiteral("linear-gradient(%1, %2, %3)").arg(direction, from, to);
    } else {
        // Radial (and rectangular): the opacity at the centre, the finish
        // opacity at the edges.
        look.mask = QStringLiteral("radial-gradient(%1, %2)").arg(from, to);
    }
}

void blur(Look &look, const QString &args)
{
    // The old blur smears by Strength pixels; a Gaussian of half that
    // radius looks alike, and at least one pixel so that it shows.
    const double strength = number(args, "Strength", 5);
    look.filters.append(QStringLiteral("blur(%1)").arg(px(std::clamp(strength / 2, 1.0, 25.0))));
}

void gray(Look &look, const QString &) { look.filters.append(QStringLiteral("grayscale(1)")); }
void invert(Look &look, const QString &) { look.filters.append(QStringLiteral("invert(1)")); }
void xray(Look &look, const QString &) { look.filters.append(QStringLiteral("grayscale(1) invert(1)")); }
void flipH(Look &look, const QString &) { look.transforms.prepend(QStringLiteral("scaleX(-1)")); }
void flipV(Look &look, const QString &) { look.transforms.prepend(QStringLiteral("scaleY(-1)")); }

void basicImage(Look &look, const QString &args)
{
    // In the old filter's order: rotation, mirror, invert, x-ray, grey,
    // opacity.
    const int rotation = int(std::lround(std::clamp(number(args, "Rotation", 0), 0.0, 3.0)));
    if (rotation != 0)
        look.transforms.prepend(QStringLiteral("rotate(%1deg)").arg(rotation * 90));
    if (flag(args, "Mirror", false))
        look.transforms.prepend(QStringLiteral("scaleX(-1)"));
    if (flag(args, "Invert", false))
        invert(look, args);
    if (flag(args, "XRay", false))
        xray(look, args);
    if (flag(args, "GrayScale", false))
        gray(look, args);
    look.opacity *= std::clamp(number(args, "Opacity", 1), 0.0, 1.0);
}

void dropShadow(Look &look, const QString &args)
{
    const QColor colour = colourParameter(args, {"Color"}, QColor(0x40, 0x40, 0x40));
    look.filters.append(QStringLiteral("drop-shadow(%1 %2 0 %3)")
                            .arg(px(number(args, "OffX", 5)), px(number(args, "OffY", 5)), cssColour(colour)));
}

void shadow(Look &look, const QString &args)
{
    // Direction: degrees clockwise from up; the shadow trails Strength
    // pixels that way, softened by half of that.
    const double radians = number(args, "Direction", 225) * std::numbers::pi / 180;
    const double strength = std::max(0.0, number(args, "Strength", 5));
    const QColor colour = colourParameter(args, {"Color"}, QColor(Qt::black));
    look.filters.append(QStringLiteral("drop-shadow(%1 %2 %3 %4)")
                            .arg(px(std::sin(radians) * strength), px(-std::cos(radians) * strength), px(strength / 2),
                                 cssColour(colour)));
}

void glow(Look &look, const QString &args)
{
    const double strength = std::max(0.0, number(args, "Strength", 5));
    const QColor colour = colourParameter(args, {"Color"}, QColor(Qt::white));
    look.filters.append(QStringLiteral("drop-shadow(0 0 %1 %2)").arg(px(strength), cssColour(colour)));
}

void matrix(Look &look, const QString &args)
{
    // The old filter's M12 is row 1, column 2: CSS lists the matrix by
    // columns.
    look.transforms.prepend(QStringLiteral("matrix(%1, %2, %3, %4, %5, %6)")
                                .arg(cssNumber(number(args, "M11", 1)), cssNumber(number(args, "M21", 0)),
                                     cssNumber(number(args, "M12", 0)), cssNumber(number(args, "M22", 1)),
                                     cssNumber(number(args, "Dx", 0)), cssNumber(number(args, "Dy", 0))));
}

void gradient(Look &look, const QString &args)
{
    const QColor start = colourParameter(args, {"StartColorStr", "StartColor"}, QColor(0, 0, 255), true);
    const QColor end = colourParameter(args, {"EndColorStr", "EndColor"}, QColor(0, 0, 0), true);
    const bool horizontal = number(args, "GradientType", 0) != 0;
    look.backgrounds.prepend({QStringLiteral("linear-gradient(%1, %2, %3)")
                                  .arg(horizontal ? QStringLiteral("to right") : QStringLiteral("to bottom"),
                                       cssColour(start), cssColour(end)),
                              QStringLiteral("auto")});
}

void alphaImageLoader(Look &look, const QString &args)
{
    const QString source = unquoted(argumentValue(args, QStringLiteral("src")).value_or(QString()));
    if (source.trimmed().isEmpty())
        return;
    const QString sizing = unquoted(argumentValue(args, QStringLiteral("sizingMethod")).value_or(QString()));
    const bool scale = sizing.compare(QLatin1String("scale"), Qt::CaseInsensitive) == 0;
    look.backgrounds.prepend({QStringLiteral("url(%1)").arg(cssString(source)),
                              scale ? QStringLiteral("100% 100%") : QStringLiteral("auto")});
}

// An inline SVG filter made of `primitives`, applied in the filter list.
void svgFilter(Look &look, const QString &primitives)
{
    const QString id = look.newSvgId();
    look.svgFilters.append(QStringLiteral("<filter id=\"%1\" color-interpolation-filters=\"sRGB\">%2</filter>")
                               .arg(id.toHtmlEscaped(), primitives));
    look.filters.append(QStringLiteral("url(#%1)").arg(id));
}

// Emboss and engrave: the grey picture lit from one side, mid grey where it
// is flat (moved by Bias).
void relief(Look &look, const QString &args, const char *kernel)
{
    const double bias = std::clamp(0.5 + number(args, "Bias", 0) / 2, 0.0, 1.0);
    svgFilter(look, QStringLiteral("<feColorMatrix type=\"saturate\" values=\"0\"/>"
                                   "<feConvolveMatrix order=\"3\" kernelMatrix=\"%1\" divisor=\"1\" bias=\"%2\""
                                   " preserveAlpha=\"true\"/>")
                        .arg(QLatin1String(kernel), cssNumber(bias).toHtmlEscaped()));
}

void emboss(Look &look, const QString &args) { relief(look, args, "-1 -1 0 -1 0 1 0 1 1"); }
void engrave(Look &look, const QString &args) { relief(look, args, "1 1 0 1 0 -1 0 -1 -1"); }

void wave(Look &look, const QString &args)
{
    // Rows shifted sideways by a noise that changes only downwards: more
    // waves for a higher Freq, wider ones for a higher Strength.
    const double frequency = 0.01 + std::clamp(number(args, "Freq", 3), 0.0, 100.0) * 0.02;
    const double strength = std::clamp(number(args, "Strength", 1), 1.0, 100.0) * 10;
    svgFilter(look, QStringLiteral("<feTurbulence type=\"fractalNoise\" baseFrequency=\"0 %1\" numOctaves=\"1\""
                                   " seed=\"1\" result=\"noise\"/>"
                                   "<feColorMatrix in=\"noise\" type=\"matrix\" values=\"1 0 0 0 0 0 0 0 0 0.5 "
                                   "0 0 0 0 0.5 0 0 0 0 1\" result=\"waves\"/>"
                                   "<feDisplacementMap in=\"SourceGraphic\" in2=\"waves\" scale=\"%2\""
                                   " xChannelSelector=\"R\" yChannelSelector=\"G\"/>")
                        .arg(cssNumber(frequency).toHtmlEscaped(), cssNumber(strength).toHtmlEscaped()));
}

void chroma(Look &look, const QString &args)
{
    // Transparent where the colour is that colour: the distance to it per
    // channel (what lies above plus what lies below), summed and steepened
    // into an alpha that is full a few steps away from it.
    const QColor key = colourParameter(args, {"Color"}, QColor(0, 0, 255));
    const QString r = cssNumber(key.redF());
    const QString g = cssNumber(key.greenF());
    const QString b = cssNumber(key.blueF());
    svgFilter(look, QStringLiteral("<feColorMatrix in=\"SourceGraphic\" type=\"matrix\" values=\"1 0 0 0 -%1 "
                                   "0 1 0 0 -%2 0 0 1 0 -%3 0 0 0 0 1\" result=\"above\"/>"
                                   "<feColorMatrix in=\"SourceGraphic\" type=\"matrix\" values=\"-1 0 0 0 %1 "
                                   "0 -1 0 0 %2 0 0 -1 0 %3 0 0 0 0 1\" result=\"below\"/>"
                                   "<feComposite in=\"above\" in2=\"below\" operator=\"arithmetic\" k2=\"1\" k3=\"1\""
                                   " result=\"distance\"/>"
                                   "<feColorMatrix in=\"distance\" type=\"matrix\" values=\"0 0 0 0 0 0 0 0 0 0 "
                                   "0 0 0 0 0 50 50 50 0 0\" result=\"kept\"/>"
                                   "<feComposite in=\"SourceGraphic\" in2=\"kept\" operator=\"in\"/>")
                        .arg(r.toHtmlEscaped(), g.toHtmlEscaped(), b.toHtmlEscaped()));
}

// The filters that show something, by name (letter case ignored); the
// transitions, the masks, Compositor and Light show nothing.
struct Known {
    const char *name;
    Emulation emulate;
};
constexpr Known kKnown[] = {
    {"Alpha", alpha},
    {"Blur", blur},
    {"MotionBlur", blur},
    {"Gray", gray},
    {"Invert", invert},
    {"Xray", xray},
    {"BasicImage", basicImage},
    {"FlipH", flipH},
    {"FlipV", flipV},
    {"DropShadow", dropShadow},
    {"Shadow", shadow},
    {"Glow", glow},
    {"Matrix", matrix},
    {"Gradient", gradient},
    {"AlphaImageLoader", alphaImageLoader},
    {"Emboss", emboss},
    {"Engrave", engrave},
    {"Wave", wave},
    {"Chroma", chroma},
};

// "progid:DXImageTransform.Microsoft.Alpha" and "Alpha" are both "Alpha".
QString shortName(const QString &name)
{
    const QString text = name.trimmed();
    if (!text.startsWith(QLatin1String("progid:"), Qt::CaseInsensitive))
        return text;
    return text.section(QLatin1Char('.'), -1);
}

// The functions of today's CSS filter list.
bool isCssFilterName(const QString &name)
{
    static const QStringList names = {QStringLiteral("blur"),       QStringLiteral("drop-shadow"),
                                      QStringLiteral("grayscale"),  QStringLiteral("sepia"),
                                      QStringLiteral("hue-rotate"), QStringLiteral("brightness"),
                                      QStringLiteral("contrast"),   QStringLiteral("saturate"),
                                      QStringLiteral("opacity"),    QStringLiteral("invert")};
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

// Arguments of such a function that are written as they are: numbers,
// units, colours and parentheses only, so that they cannot end the
// declaration.
bool isPlainCssArguments(const QString &arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[-+0-9a-zA-Z.,%#()\\s]+$"));
    return plain.match(arguments).hasMatch();
}

// The name and arguments of an item as an old filter: a call, or a bare
// name ("Gray", "FlipH") as the old browser took it too.
std::optional<std::pair<QString, QString>> oldFilter(const FilterItem &item)
{
    if (item.isCall())
        return std::pair(shortName(item.name), item.arguments);
    static const QRegularExpression bareName(QStringLiteral("^[a-zA-Z][a-zA-Z0-9.:_-]*$"));
    if (bareName.match(item.text).hasMatch())
        return std::pair(shortName(item.text), QString());
    return std::nullopt;
}

void addItem(Look &look, const FilterItem &item)
{
    // "blur(2px)" is today's; "Blur(Strength=2)" and "Blur()" are the old
    // filter's.
    if (item.isCall() && isCssFilterName(item.name) && !item.arguments.contains(QLatin1Char('=')) &&
        !item.arguments.trimmed().isEmpty()) {
        if (isPlainCssArguments(item.arguments))
            look.filters.append(item.name.trimmed() + QLatin1Char('(') + item.arguments.trimmed() + QLatin1Char(')'));
        return;
    }
    const std::optional<std::pair<QString, QString>> filter = oldFilter(item);
    if (!filter)
        return;
    const auto &[name, arguments] = *filter;
    if (!flag(arguments, "Enabled", true))
        return;
    for (const Known &known : kKnown)
        if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
            known.emulate(look, arguments);
            return;
        }
}

QString declarationsOf(const Look &look)
{
    QStringList out;
    if (!look.filters.isEmpty())
        out.append(QStringLiteral("filter: %1;").arg(look.filters.join(QLatin1Char(' '))));
    if (!look.transforms.isEmpty())
        out.append(QStringLiteral("transform: %1;").arg(look.transforms.join(QLatin1Char(' '))));
    if (look.opacity < 1)
        out.append(QStringLiteral("opacity: %1;").arg(cssNumber(look.opacity)));
    if (!look.mask.isEmpty()) {
        // Chromium knows masks by their prefixed name only.
        out.append(QStringLiteral("-webkit-mask-image: %1;").arg(look.mask));
        out.append(QStringLiteral("mask-image: %1;").arg(look.mask));
    }
    if (!look.backgrounds.isEmpty()) {
        QStringList images;
        QStringList sizes;
        for (const Layer &layer : look.backgrounds) {
            images.append(layer.image);
            sizes.append(layer.size);
        }
        out.append(QStringLiteral("background-image: %1;").arg(images.join(QStringLiteral(", "))));
        out.append(QStringLiteral("background-size: %1;").arg(sizes.join(QStringLiteral(", "))));
        out.append(QStringLiteral("background-repeat: no-repeat;"));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

FilterLook filterLook(const FilterChain &chain)
{
    Look look;
    for (const FilterItem &item : chain)
        addItem(look, item);
    FilterLook result;
    result.declarations = declarationsOf(look);
    if (!look.svgFilters.isEmpty())
        result.svg = QStringLiteral("<svg width=\"0\" height=\"0\" style=\"position:absolute\"><defs>%1</defs></svg>")
                         .arg(look.svgFilters.join(QString()));
    return result;
}

QString filterPreviewPage(const FilterChain &chain)
{
    // The sample: a red block on the left, a blue one on the right and the
    // text between them, so that a picture of the page shows what a filter
    // did to colours and sides.
    static const QString page = QStringLiteral(
        "<html><head><style type=\"text/css\">\n"
        "BODY { background-color: #C0DCC0; margin: 0; padding: 10px; }\n"
        "#clase { width: 80%; margin: 0 auto; text-align: center; background-color: #ffffff;"
        " border: 1px solid #000000;\n"
        "  font-family: Verdana, sans-serif; font-size: 36px; font-weight: bold; padding: 10px; color: #800080;"
        " display: flow-root;\n"
        "  %look% }\n"
        "#clase .left { float: left; width: 60px; height: 40px; background-color: #ff0000; }\n"
        "#clase .right { float: right; width: 60px; height: 40px; background-color: #0000ff; }\n"
        "</style></head><body>%svg%<div id=\"clase\"><span class=\"left\"></span><span class=\"right\"></span>"
        "Filter Test</div></body></html>\n");
    const FilterLook look = filterLook(chain);
    QString out = page;
    // The declarations go in last: a "%svg%" in them stays text.
    out.replace(out.indexOf(QLatin1String("%svg%")), 5, look.svg);
    out.replace(out.indexOf(QLatin1String("%look%")), 6, escapedForStyleElement(look.declarations));
    return out;
}

} // namespace velmora
