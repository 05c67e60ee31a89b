#include "icons.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace velmora {

namespace {

// The palette every picture is painted from: a slate ink for outlines, the
// product's teal and a blue, and a few accents used sparingly.
namespace colour {
const QColor ink(0x37, 0x47, 0x4f);
const QColor inkSoft(0x60, 0x7d, 0x8b);
const QColor paper(0xff, 0xff, 0xff);
const QColor paperShade(0xe2, 0xe8, 0xec);
const QColor neutral(0xa2, 0xa6, 0xa9);
const QColor neutralDark(0x7a, 0x7f, 0x83);
const QColor teal(0x12, 0x9c, 0xa3);
const QColor tealDark(0x0b, 0x72, 0x78);
const QColor tealLight(0xb8, 0xe6, 0xe8);
const QColor blue(0x2f, 0x6f, 0xd0);
const QColor blueDark(0x1f, 0x4e, 0x9a);
const QColor blueLight(0xd2, 0xe2, 0xf8);
const QColor amber(0xf2, 0xb3, 0x3d);
const QColor amberDark(0xb0, 0x78, 0x16);
const QColor amberLight(0xff, 0xd7, 0x7a);
const QColor green(0x2e, 0x9e, 0x5b);
const QColor greenDark(0x1f, 0x74, 0x41);
const QColor red(0xd9, 0x53, 0x4f);
const QColor redDark(0xa3, 0x33, 0x2f);
const QColor purple(0x7e, 0x57, 0xc2);
const QColor purpleDark(0x55, 0x37, 0x8f);
const QColor orange(0xe6, 0x7e, 0x22);
const QColor orangeDark(0xad, 0x59, 0x10);
} // namespace colour

// Pictures are designed on a 16 x 16 grid and painted at any size. Edges
// that run along the grid land on whole pixels and strokes are centred so
// that they cover whole pixels, which keeps small sizes sharp.
class Canvas {
public:
    Canvas(QPainter &painter, int size)
        : m_painter(painter)
        , m_scale(size / 16.0)
        , m_thin(std::max(1, static_cast<int>(m_scale + 0.25)))
        , m_bold(std::max(2, static_cast<int>(std::lround(1.75 * m_scale))))
    {
    }

    QPainter &painter() { return m_painter; }
    double scale() const { return m_scale; }
    // Stroke widths in pixels: outlines, and the heavy strokes of symbols.
    int thin() const { return m_thin; }
    int bold() const { return m_bold; }

    // A grid coordinate as a pixel edge.
    double edge(double units) const { return std::round(units * m_scale); }
    QPointF edgePoint(double x, double y) const { return {edge(x), edge(y)}; }

    // A grid point as the centre of a stroke `width` pixels wide.
    QPointF at(double x, double y, int width) const { return {centre(x, width), centre(y, width)}; }

    QRectF rect(double x, double y, double w, double h) const
    {
        const double left = edge(x);
        const double top = edge(y);
        return {left, top, std::max(1.0, edge(x + w) - left), std::max(1.0, edge(y + h) - top)};
    }

    void fillRect(double x, double y, double w, double h, const QColor &fill, double radius = 0)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(fill);
        m_painter.drawRoundedRect(rect(x, y, w, h), radius * m_scale, radius * m_scale);
    }

    // A filled box with an outline inside its edges.
    void box(double x, double y, double w, double h, const QColor &fill, const QColor &outline, double radius = 0)
    {
        const QRectF outer = rect(x, y, w, h);
        const double half = m_thin / 2.0;
        const double r = radius * m_scale;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(fill);
        m_painter.drawRoundedRect(outer, r, r);
        m_painter.setPen(outlinePen(outline));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRoundedRect(outer.adjusted(half, half, -half, -half), std::max(0.0, r - half),
                                  std::max(0.0, r - half));
    }

    // Horizontal and vertical bars at least one pixel thick.
    void hbar(double x1, double x2, double y, double thickness, const QColor &fill)
    {
        const double top = edge(y);
        const double height = std::max(1.0, std::round(thickness * m_scale));
        m_painter.fillRect(QRectF(edge(x1), top, std::max(1.0, edge(x2) - edge(x1)), height), fill);
    }
    void vbar(double x, double y1, double y2, double thickness, const QColor &fill)
    {
        const double left = edge(x);
        const double width = std::max(1.0, std::round(thickness * m_scale));
        m_painter.fillRect(QRectF(left, edge(y1), width, std::max(1.0, edge(y2) - edge(y1))), fill);
    }

    // A polygon given by its outer corners, filled and outlined inside them.
    // Fit for the shapes used here, whose corners all face away from the middle.
    void polygon(std::initializer_list<QPointF> corners, const QColor &fill, const QColor &outline)
    {
        QPolygonF outer;
        for (const QPointF &corner : corners)
            outer << edgePoint(corner.x(), corner.y());
        const QPointF middle = outer.boundingRect().center();
        const double half = m_thin / 2.0;
        QPolygonF inner;
        for (const QPointF &point : outer) {
            const double dx = point.x() < middle.x() ? half : point.x() > middle.x() ? -half : 0;
            const double dy = point.y() < middle.y() ? half : point.y() > middle.y() ? -half : 0;
            inner << point + QPointF(dx, dy);
        }
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(fill);
        m_painter.drawPolygon(outer);
        if (outline.isValid()) {
            m_painter.setPen(outlinePen(outline));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawPolygon(inner);
        }
    }

    // A disc in the circle's square, outlined inside it when `outline` is valid.
    void disc(double cx, double cy, double radius, const QColor &fill, const QColor &outline = QColor())
    {
        const QRectF outer = rect(cx - radius, cy - radius, 2 * radius, 2 * radius);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(fill);
        m_painter.drawEllipse(outer);
        if (outline.isValid()) {
            const double half = m_thin / 2.0;
            m_painter.setPen(outlinePen(outline));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawEllipse(outer.adjusted(half, half, -half, -half));
        }
    }

    // A stroked open line through grid points, with round ends.
    void stroke(std::initializer_list<QPointF> points, const QColor &colour, int width)
    {
        QPainterPath path;
        bool first = true;
        for (const QPointF &point : points) {
            const QPointF pixel = at(point.x(), point.y(), width);
            if (first)
                path.moveTo(pixel);
            else
                path.lineTo(pixel);
            first = false;
        }
        strokePath(path, colour, width);
    }

    void strokePath(const QPainterPath &path, const QColor &colour, int width, Qt::PenCapStyle cap = Qt::RoundCap)
    {
        m_painter.setPen(QPen(colour, width, Qt::SolidLine, cap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(path);
    }

    // Text centred in a box of the grid, for the few letters of badges.
    void text(const QString &letters, const QRectF &units, const QColor &colour, double pixelSize)
    {
        QFont font;
        font.setStyleHint(QFont::SansSerif);
        font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
        font.setBold(true);
        font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixelSize * m_scale))));
        m_painter.setFont(font);
        m_painter.setPen(colour);
        m_painter.drawText(rect(units.x(), units.y(), units.width(), units.height()), Qt::AlignCenter, letters);
    }

private:
    double centre(double units, int width) const
    {
        const double pixel = units * m_scale;
        // An odd width covers whole pixels when centred on a pixel's middle.
        return width % 2 == 1 ? std::floor(pixel) + 0.5 : std::round(pixel);
    }

    QPen outlinePen(const QColor &colour) const
    {
        return QPen(colour, m_thin, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }

    QPainter &m_painter;
    double m_scale;
    int m_thin;
    int m_bold;
};

// ---- Shared pieces ----------------------------------------------------------

// A rounded, coloured square that carries a white symbol.
void badge(Canvas &c, const QColor &fill, const QColor &outline) { c.box(1, 1, 14, 14, fill, outline, 3); }

void braces(Canvas &c, double left, double right, double top, double bottom, const QColor &colour, int width)
{
    const double middle = (top + bottom) / 2;
    const double curl = (right - left) * 0.12 + 0.6;
    auto brace = [&](double x, double direction) {
        // direction -1 opens to the right ("{"), +1 opens to the left ("}").
        const double tip = x + direction * curl;
        const double end = x - direction * curl;
        QPainterPath path;
        path.moveTo(c.at(end, top, width));
        path.quadTo(c.at(x, top, width), c.at(x, top + curl, width));
        path.lineTo(c.at(x, middle - curl, width));
        path.quadTo(c.at(x, middle, width), c.at(tip, middle, width));
        path.quadTo(c.at(x, middle, width), c.at(x, middle + curl, width));
        path.lineTo(c.at(x, bottom - curl, width));
        path.quadTo(c.at(x, bottom, width), c.at(end, bottom, width));
        c.strokePath(path, colour, width);
    };
    brace(left, -1);
    brace(right, 1);
}

void funnel(Canvas &c)
{
    c.polygon({{1, 2}, {15, 2}, {10, 8}, {10, 14}, {6, 12}, {6, 8}}, colour::purple, colour::purpleDark);
    c.hbar(3, 13, 3, 1, colour::paper.darker(115));
}

void thickBorder(Canvas &c)
{
    c.fillRect(2, 2, 12, 12, colour::teal, 1);
    c.fillRect(5, 5, 6, 6, colour::paper);
    c.hbar(6, 10, 7, 1, colour::paperShade);
    c.hbar(6, 9, 9, 1, colour::paperShade);
}

void checkMark(Canvas &c, std::initializer_list<QPointF> points, const QColor &colour)
{
    c.stroke(points, colour, c.bold());
}

// ---- Toolbar and menu pictures --------------------------------------------

void drawNew(Canvas &c)
{
    c.polygon({{3, 1}, {9, 1}, {13, 5}, {13, 15}, {3, 15}}, colour::paper, colour::inkSoft);
    c.polygon({{9, 1}, {9, 5}, {13, 5}}, colour::paperShade, colour::inkSoft);
    // A spark of the product colour: a fresh sheet.
    c.hbar(6, 10, 9, 1, colour::teal);
    c.vbar(7.5, 7, 11, 1, colour::teal);
}

void drawOpen(Canvas &c)
{
    c.polygon({{1, 2}, {6, 2}, {7, 3}, {14, 3}, {14, 13}, {1, 13}}, colour::amber, colour::amberDark);
    c.polygon({{4, 6}, {16, 6}, {13, 13}, {1, 13}}, colour::amberLight, colour::amberDark);
}

void drawSave(Canvas &c)
{
    c.polygon({{1, 1}, {12, 1}, {15, 4}, {15, 15}, {1, 15}}, colour::blue, colour::blueDark);
    c.box(4, 1, 8, 5, colour::paperShade, colour::blueDark);
    c.vbar(9, 2, 5, 1.5, colour::blueDark);
    c.box(3, 8, 10, 7, colour::paper, colour::blueDark, 0.5);
    c.hbar(5, 11, 10, 1, colour::paperShade);
    c.hbar(5, 11, 12, 1, colour::paperShade);
}

void drawAddSelector(Canvas &c)
{
    braces(c, 2.5, 13.5, 1.5, 14.5, colour::ink, c.thin());
    const int width = c.bold();
    c.stroke({{8, 4.5}, {8, 11.5}}, colour::teal, width);
    c.stroke({{4.5, 8}, {11.5, 8}}, colour::teal, width);
}

void drawEditSource(Canvas &c)
{
    c.box(1, 1, 14, 14, colour::paper, colour::inkSoft, 1);
    c.fillRect(1, 1, 14, 3, colour::inkSoft, 1);
    c.hbar(1, 15, 3, 1, colour::inkSoft);
    c.hbar(3, 8, 6, 1, colour::teal);
    c.hbar(5, 12, 8, 1, colour::inkSoft);
    c.hbar(5, 10, 10, 1, colour::blue);
    c.hbar(3, 6, 12, 1, colour::teal);
}

void drawAutoHide(Canvas &c)
{
    c.box(1, 2, 14, 12, colour::paper, colour::inkSoft);
    c.fillRect(2, 3, 4, 10, colour::tealLight);
    c.vbar(6, 3, 13, 1, colour::inkSoft);
    const int width = c.bold();
    c.stroke({{13, 8}, {8.5, 8}}, colour::teal, width);
    c.stroke({{10.5, 5.5}, {8, 8}, {10.5, 10.5}}, colour::teal, width);
}

void drawTextWizard(Canvas &c)
{
    const int width = c.bold();
    c.stroke({{3.5, 12}, {8, 1.5}, {12.5, 12}}, colour::ink, width);
    c.stroke({{5.5, 8.5}, {10.5, 8.5}}, colour::ink, width);
    c.fillRect(2, 13.5, 12, 1.5, colour::teal, 0.5);
}

void drawBorderWizard(Canvas &c) { thickBorder(c); }

void drawScrollWizard(Canvas &c)
{
    c.box(1, 1, 14, 14, colour::paper, colour::inkSoft);
    c.fillRect(10, 2, 4, 12, colour::paperShade);
    c.vbar(10, 2, 14, 1, colour::inkSoft);
    c.fillRect(11, 5, 2, 5, colour::teal, 0.5);
    c.hbar(3, 8, 4, 1, colour::inkSoft);
    c.hbar(3, 7, 6, 1, colour::inkSoft);
    c.hbar(3, 8, 8, 1, colour::inkSoft);
    c.hbar(3, 6, 10, 1, colour::inkSoft);
    c.hbar(3, 8, 12, 1, colour::inkSoft);
}

void drawFilterWizard(Canvas &c) { funnel(c); }

void drawVisualWizard(Canvas &c)
{
    c.box(4.5, 4.5, 7, 7, colour::tealLight, colour::tealDark);
    auto arrow = [&c](std::initializer_list<QPointF> corners) { c.polygon(corners, colour::blue, QColor()); };
    arrow({{8, 0}, {11, 3}, {5, 3}});
    arrow({{8, 16}, {5, 13}, {11, 13}});
    arrow({{0, 8}, {3, 5}, {3, 11}});
    arrow({{16, 8}, {13, 11}, {13, 5}});
}

void drawTemplate(Canvas &c)
{
    // A page laid out in blocks, and the sheet made from it.
    c.box(1, 1, 9, 11, colour::paper, colour::inkSoft);
    c.fillRect(2, 2, 7, 2, colour::teal);
    c.fillRect(2, 5, 2, 6, colour::tealLight);
    c.polygon({{6, 5}, {12, 5}, {15, 8}, {15, 15}, {6, 15}}, colour::paper, colour::blueDark);
    c.polygon({{12, 5}, {12, 8}, {15, 8}}, colour::blueLight, colour::blueDark);
    c.hbar(8, 11, 9, 1, colour::blue);
    c.hbar(8, 13, 11, 1, colour::inkSoft);
    c.hbar(8, 12, 13, 1, colour::inkSoft);
}

void drawValidate(Canvas &c)
{
    c.disc(8, 8, 7, colour::green, colour::greenDark);
    checkMark(c, {{4.5, 8.5}, {7, 11}, {11.5, 5.5}}, colour::paper);
}

void drawBrowsers(Canvas &c)
{
    c.disc(8, 8, 7, colour::blueLight, colour::blue);
    QPainter &p = c.painter();
    p.save();
    QPainterPath inside;
    inside.addEllipse(c.rect(1, 1, 14, 14));
    p.setClipPath(inside);
    const int width = c.thin();
    QPainterPath meridian;
    const QPointF centre = c.at(8, 8, width);
    meridian.addEllipse(centre, 3 * c.scale(), 7 * c.scale());
    c.strokePath(meridian, colour::blue, width);
    c.stroke({{1, 8}, {15, 8}}, colour::blue, width);
    c.stroke({{2, 4.5}, {14, 4.5}}, colour::blue, width);
    c.stroke({{2, 11.5}, {14, 11.5}}, colour::blue, width);
    p.restore();
}

void drawLayout1(Canvas &c)
{
    c.box(1, 2, 14, 12, colour::paper, colour::inkSoft);
    c.fillRect(3, 4, 2, 8, colour::teal);
    c.fillRect(6, 4, 4, 8, colour::blueLight);
    c.fillRect(11, 4, 2, 8, colour::teal);
}

void drawLayout2(Canvas &c)
{
    c.box(1, 2, 14, 12, colour::paper, colour::inkSoft);
    c.fillRect(3, 4, 3, 5, colour::teal);
    c.fillRect(7, 4, 6, 5, colour::blueLight);
    c.fillRect(3, 10, 10, 2, colour::tealDark);
}

void drawOptions(Canvas &c)
{
    // A gear of eight teeth with a hole in the middle.
    const double cx = 8 * c.scale();
    const double cy = 8 * c.scale();
    const double outer = 7.5 * c.scale();
    const double inner = 5.6 * c.scale();
    const int teeth = 8;
    QPainterPath gear;
    for (int i = 0; i < teeth; ++i) {
        const double step = 2 * std::numbers::pi / teeth;
        const double a = i * step;
        const double tooth = step * 0.22; // half the tooth's width at its tip
        const double root = step * 0.30;  // half its width at its root
        const QPointF points[] = {
            {cx + inner * std::cos(a - root), cy + inner * std::sin(a - root)},
            {cx + outer * std::cos(a - tooth), cy + outer * std::sin(a - tooth)},
            {cx + outer * std::cos(a + tooth), cy + outer * std::sin(a + tooth)},
            {cx + inner * std::cos(a + root), cy + inner * std::sin(a + root)},
        };
        if (i == 0)
            gear.moveTo(points[0]);
        else
            gear.lineTo(points[0]);
        for (int k = 1; k < 4; ++k)
            gear.lineTo(points[k]);
    }
    gear.closeSubpath();
    gear.addEllipse(QPointF(cx, cy), 2.3 * c.scale(), 2.3 * c.scale());
    gear.setFillRule(Qt::OddEvenFill);
    QPainter &p = c.painter();
    p.setPen(QPen(colour::ink, c.thin(), Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(colour::inkSoft);
    p.drawPath(gear);
}

void drawHelp(Canvas &c)
{
    c.disc(8, 8, 7, colour::blue, colour::blueDark);
    const int width = c.bold();
    QPainterPath hook;
    hook.moveTo(c.at(5.5, 6, width));
    hook.cubicTo(c.at(5.5, 2.5, width), c.at(10.5, 2.5, width), c.at(10.5, 5.8, width));
    hook.cubicTo(c.at(10.5, 7.5, width), c.at(8, 7.8, width), c.at(8, 9.5, width));
    c.strokePath(hook, colour::paper, width);
    c.disc(8, 12, 1.2, colour::paper);
}

void drawReference(Canvas &c)
{
    c.box(4, 12, 10, 3, colour::paper, colour::redDark);
    c.box(2, 1, 12, 12.5, colour::red, colour::redDark, 1);
    c.vbar(4, 2, 13, 1, colour::redDark);
    c.fillRect(6.5, 4, 5, 2, colour::paper);
    c.hbar(6.5, 10.5, 7.5, 1, colour::paper.darker(112));
}

void drawCompatibility(Canvas &c)
{
    c.box(1, 1, 10, 9, colour::paperShade, colour::inkSoft);
    c.fillRect(1, 1, 10, 3, colour::inkSoft);
    c.box(5, 6, 10, 9, colour::paper, colour::blueDark);
    c.fillRect(5, 6, 10, 3, colour::blue);
    c.hbar(5, 15, 6, 1.0 / c.scale(), colour::blueDark);
    checkMark(c, {{7.5, 11.5}, {9.2, 13}, {12.5, 10}}, colour::green);
}

// ---- Selector kinds ---------------------------------------------------------

void drawGroupHeader(Canvas &c)
{
    c.polygon({{1, 2}, {6, 2}, {7, 3.5}, {15, 3.5}, {15, 14}, {1, 14}}, colour::amber, colour::amberDark);
    c.box(1, 5.5, 14, 8.5, colour::amberLight, colour::amberDark);
}

void drawTagKind(Canvas &c)
{
    badge(c, colour::blue, colour::blueDark);
    const int width = c.bold();
    c.stroke({{6.5, 4.5}, {3.5, 8}, {6.5, 11.5}}, colour::paper, width);
    c.stroke({{9.5, 4.5}, {12.5, 8}, {9.5, 11.5}}, colour::paper, width);
}

void drawClassKind(Canvas &c)
{
    badge(c, colour::green, colour::greenDark);
    c.disc(8, 10, 2.5, colour::paper);
}

void drawIdKind(Canvas &c)
{
    badge(c, colour::orange, colour::orangeDark);
    const int width = c.thin() + (c.scale() >= 1.4 ? 1 : 0);
    c.stroke({{6, 3.5}, {6, 12.5}}, colour::paper, width);
    c.stroke({{10, 3.5}, {10, 12.5}}, colour::paper, width);
    c.stroke({{3.5, 6}, {12.5, 6}}, colour::paper, width);
    c.stroke({{3.5, 10}, {12.5, 10}}, colour::paper, width);
}

// ---- Property grid pictures -------------------------------------------------

void drawKeywordList(Canvas &c)
{
    for (const double y : {3.0, 7.0, 11.0}) {
        c.fillRect(2, y, 2, 2, colour::teal, 0.5);
        c.hbar(6, 14, y + 0.5, 1, colour::inkSoft);
    }
}

void drawColour(Canvas &c)
{
    c.box(1, 1, 6, 6, colour::red, colour::redDark, 1);
    c.box(9, 1, 6, 6, colour::amber, colour::amberDark, 1);
    c.box(1, 9, 6, 6, colour::blue, colour::blueDark, 1);
    c.box(9, 9, 6, 6, colour::green, colour::greenDark, 1);
}

void drawPicture(Canvas &c)
{
    c.box(1, 2, 14, 12, colour::blueLight, colour::inkSoft);
    c.disc(11, 5.5, 1.7, colour::amber);
    QPainter &p = c.painter();
    p.save();
    p.setClipRect(c.rect(2, 3, 12, 10));
    QPolygonF hills;
    for (const QPointF &point :
         {QPointF(2, 13), QPointF(6, 7), QPointF(9, 10.5), QPointF(11, 8.5), QPointF(14.5, 12.5), QPointF(14.5, 13)})
        hills << c.edgePoint(point.x(), point.y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour::green);
    p.drawPolygon(hills);
    p.restore();
}

void drawSize(Canvas &c)
{
    c.box(0, 5, 16, 6, colour::amberLight, colour::amberDark);
    for (int i = 0; i < 6; ++i) {
        const double x = 2.5 + 2 * i;
        c.vbar(x, 6, i % 2 == 0 ? 9 : 8, 1, colour::amberDark);
    }
}

void drawRectangle(Canvas &c)
{
    QPainter &p = c.painter();
    const double half = c.thin() / 2.0;
    QPen dashed(colour::inkSoft, c.thin(), Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dashed.setDashPattern({2, 1});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(c.rect(1, 1, 14, 14).adjusted(half, half, -half, -half));
    c.box(4, 4, 8, 8, colour::tealLight, colour::tealDark);
}

void drawFont(Canvas &c)
{
    c.fillRect(2, 2, 12, 2.5, colour::ink);
    c.fillRect(2, 2, 1.5, 4, colour::ink);
    c.fillRect(12.5, 2, 1.5, 4, colour::ink);
    c.fillRect(6.5, 2, 3, 12, colour::ink);
    c.fillRect(5, 13, 6, 1.5, colour::ink);
}

void drawText(Canvas &c)
{
    c.hbar(1, 15, 2, 1, colour::inkSoft);
    c.hbar(1, 15, 5, 1, colour::inkSoft);
    c.hbar(1, 15, 8, 1, colour::inkSoft);
    c.hbar(1, 9, 11, 1, colour::inkSoft);
    c.vbar(11, 9, 15, 1, colour::teal);
    c.hbar(10, 13, 9, 1.0 / c.scale(), colour::teal);
    c.hbar(10, 13, 14, 1.0 / c.scale(), colour::teal);
}

void drawPercentage(Canvas &c)
{
    c.disc(4.5, 4.5, 3, colour::paper, colour::blue);
    c.disc(11.5, 11.5, 3, colour::paper, colour::blue);
    c.stroke({{13, 2}, {3, 14}}, colour::blueDark, c.bold());
}

void drawMultiChoice(Canvas &c)
{
    // Two ticked options and one left clear.
    for (const double y : {1.0, 6.0}) {
        c.box(1, y, 4, 4, colour::green, colour::greenDark, 0.5);
        c.hbar(7, 15, y + 1.5, 1, colour::inkSoft);
    }
    c.box(1, 11, 4, 4, colour::paper, colour::inkSoft, 0.5);
    c.hbar(7, 13, 12.5, 1, colour::inkSoft);
}

void drawStandardGroup(Canvas &c)
{
    badge(c, colour::teal, colour::tealDark);
    braces(c, 5, 11, 3.5, 12.5, colour::paper, c.bold());
}

void drawLetterBadge(Canvas &c, const QString &letters, const QColor &fill, const QColor &outline)
{
    badge(c, fill, outline);
    c.text(letters, QRectF(1, 1, 14, 14), colour::paper, letters.size() > 1 ? 8.5 : 10.5);
}

void drawMozillaGroup(Canvas &c) { drawLetterBadge(c, QStringLiteral("M"), colour::orange, colour::orangeDark); }
void drawExplorerGroup(Canvas &c) { drawLetterBadge(c, QStringLiteral("IE"), colour::blue, colour::blueDark); }
void drawOperaGroup(Canvas &c) { drawLetterBadge(c, QStringLiteral("O"), colour::red, colour::redDark); }

void drawBullet(Canvas &c) { c.disc(8, 8, 3, colour::neutral, colour::neutralDark); }

// ---- The icon engine --------------------------------------------------------

using Drawing = void (*)(Canvas &);

// Greys a picture and makes it faint, for disabled actions.
QPixmap disabledLook(const QPixmap &normal)
{
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            // Work on the unpremultiplied colour, then lighten it towards grey.
            const QColor plain = QColor::fromRgba(pixel);
            const int grey = 90 + qGray(plain.rgb()) * 150 / 255;
            line[x] = qRgba(grey, grey, grey, std::max(1, alpha * 45 / 100));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap paintPicture(Drawing drawing, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Canvas canvas(painter, size);
    drawing(canvas);
    return picture;
}

// Paints its picture afresh at whatever size is asked, so no size is a
// blurred copy of another.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(Drawing drawing, QString name)
        : m_drawing(drawing)
        , m_name(std::move(name))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QPixmap picture = pixmap(QSize(side, side) * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        QRect place(0, 0, side, side);
        place.moveCenter(rect.center());
        painter->drawPixmap(place, picture);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        const QString key = QStringLiteral("velmora-icon/%1/%2/%3").arg(m_name).arg(side).arg(int(mode));
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        picture = paintPicture(m_drawing, side);
        if (mode == QIcon::Disabled)
            picture = disabledLook(picture);
        QPixmapCache::insert(key, picture);
        return picture;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QString key() const override { return QStringLiteral("velmora-drawn"); }
    QIconEngine *clone() const override { return new DrawnIconEngine(m_drawing, m_name); }
    bool isNull() override { return false; }

private:
    Drawing m_drawing;
    QString m_name;
};

QIcon drawnIcon(Drawing drawing, const QString &name) { return QIcon(new DrawnIconEngine(drawing, name)); }

Drawing actionDrawing(ActionIcon which)
{
    switch (which) {
    case ActionIcon::New:
        return drawNew;
    case ActionIcon::Open:
        return drawOpen;
    case ActionIcon::Save:
        return drawSave;
    case ActionIcon::AddSelector:
        return drawAddSelector;
    case ActionIcon::EditSource:
        return drawEditSource;
    case ActionIcon::AutoHide:
        return drawAutoHide;
    case ActionIcon::TextWizard:
        return drawTextWizard;
    case ActionIcon::BorderWizard:
        return drawBorderWizard;
    case ActionIcon::ScrollWizard:
        return drawScrollWizard;
    case ActionIcon::FilterWizard:
        return drawFilterWizard;
    case ActionIcon::VisualWizard:
        return drawVisualWizard;
    case ActionIcon::Template:
        return drawTemplate;
    case ActionIcon::Validate:
        return drawValidate;
    case ActionIcon::Browsers:
        return drawBrowsers;
    case ActionIcon::Layout1:
        return drawLayout1;
    case ActionIcon::Layout2:
        return drawLayout2;
    case ActionIcon::Options:
        return drawOptions;
    case ActionIcon::Help:
        return drawHelp;
    case ActionIcon::Reference:
        return drawReference;
    case ActionIcon::Compatibility:
        return drawCompatibility;
    }
    return drawBullet;
}

Drawing gridDrawing(int number)
{
    switch (number) {
    case 1:
        return drawKeywordList;
    case 2:
        return drawColour;
    case 3:
        return drawPicture;
    case 4:
        return drawSize;
    case 5:
        return drawRectangle;
    case 6:
        return drawFont;
    case 7:
        return drawText;
    case 8:
        return drawPercentage;
    case 9:
        return drawFilterWizard;
    case 15:
        return drawBorderWizard;
    case 30:
        return drawMultiChoice;
    case 11:
        return drawStandardGroup;
    case 13:
        return drawMozillaGroup;
    case 14:
        return drawExplorerGroup;
    case 19:
        return drawOperaGroup;
    default:
        return nullptr;
    }
}

} // namespace

QIcon actionIcon(ActionIcon which)
{
    return drawnIcon(actionDrawing(which), QStringLiteral("action%1").arg(static_cast<int>(which)));
}

QIcon selectorKindIcon(int kind)
{
    switch (kind) {
    case 0:
        return drawnIcon(drawGroupHeader, QStringLiteral("kind0"));
    case 2:
        return drawnIcon(drawClassKind, QStringLiteral("kind2"));
    case 3:
        return drawnIcon(drawIdKind, QStringLiteral("kind3"));
    default:
        return drawnIcon(drawTagKind, QStringLiteral("kind1"));
    }
}

QIcon gridIcon(int number)
{
    if (const Drawing drawing = gridDrawing(number))
        return drawnIcon(drawing, QStringLiteral("grid%1").arg(number));
    return drawnIcon(drawBullet, QStringLiteral("bullet"));
}

QPixmap productLogo(int size)
{
    size = std::max(1, size);
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);

    const double s = size;
    const QRectF tile(0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, QColor(0x1a, 0xb3, 0xb0));
    fill.setColorAt(1, QColor(0x23, 0x5f, 0xc4));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(tile, 0.22 * s, 0.22 * s);

    // A soft sheen across the top half.
    QPainterPath sheen;
    sheen.addRoundedRect(tile, 0.22 * s, 0.22 * s);
    QPainterPath lower;
    lower.addEllipse(QRectF(-0.4 * s, 0.42 * s, 1.8 * s, 1.2 * s));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawPath(sheen.subtracted(lower));

    // The braces of a stylesheet rule around a bold "V".
    if (size >= 40) {
        const double width = std::max(1.5, 0.055 * s);
        const double top = 0.27 * s;
        const double bottom = 0.73 * s;
        const double middle = 0.5 * s;
        const double curl = 0.06 * s;
        auto brace = [&](double x, double direction) {
            const double tip = x + direction * curl;
            const double end = x - direction * curl;
            QPainterPath path;
            path.moveTo(end, top);
            path.quadTo(x, top, x, top + curl);
            path.lineTo(x, middle - curl);
            path.quadTo(x, middle, tip, middle);
            path.quadTo(x, middle, x, middle + curl);
            path.lineTo(x, bottom - curl);
            path.quadTo(x, bottom, end, bottom);
            p.setPen(QPen(QColor(255, 255, 255, 190), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        };
        brace(0.2 * s, -1);
        brace(0.8 * s, 1);
    }
    const bool small = size < 40;
    const double spread = small ? 0.2 : 0.13;
    QPainterPath v;
    v.moveTo((0.5 - spread) * s, 0.31 * s);
    v.lineTo(0.5 * s, 0.69 * s);
    v.lineTo((0.5 + spread) * s, 0.31 * s);
    p.setPen(QPen(Qt::white, (small ? 0.13 : 0.095) * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return logo;
}

} // namespace velmora
