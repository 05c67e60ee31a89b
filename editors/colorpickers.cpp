// The colour pickers of the colour page, drawn with QPainter.

#include "colorpickers.h"

#include "editors/colortext.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// kRingMargin insets both the field and the lightness bar from the widget's top and bottom, and
// the field from its left. It is also how far outside either area a press may land and still
// count.
constexpr int kCellPitch = 19;    // the designed distance between cells
constexpr int kMinCellPitch = 14; // the least that still reads
constexpr int kLightnessBar = 14; // the width of the lightness bar
constexpr int kBarGap = 6;        // between the field and the bar
constexpr int kRingMargin = 5;    // room around the field for the ring and the notch

} // namespace

// ---------------------------------------------------------------------------
// ColorGrid

ColorGrid::ColorGrid(QWidget *parent)
    : QWidget(parent)
{
    // Mouse tracking sends mouseMoveEvent without a button held, so the hot cell follows the
    // pointer; StrongFocus lets the grid take the arrow keys.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Runs the same lookup as any later setColor(), so m_selected matches the initial colour from
    // the start.
    setColor(m_color);
}

// The list is built on the first call only, as a function-local static, and every later call
// returns that same list, so the indices kept in m_selected and m_hot stay valid.
const QList<QColor> &ColorGrid::presets()
{
    // Greys down the first column; then red, orange, yellow, green, cyan,
    // blue and magenta, from light tints at the top to deep shades below.
    static const QList<QColor> colours = [] {
        const QRgb rows[kRows][kColumns] = {
            {0xFFFFFF, 0xFFC2C2, 0xFFE0C2, 0xFFFFC2, 0xC2FFC2, 0xC2FFFF, 0xC2C2FF, 0xFFC2FF},
            {0xC0C0C0, 0xFF8080, 0xFFC080, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xFF80FF},
            {0xA0A0A0, 0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF},
            {0x808080, 0xC00000, 0xC06000, 0xC0C000, 0x00C000, 0x00C0C0, 0x0000C0, 0xC000C0},
            {0x404040, 0x800000, 0x804000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080},
            {0x000000, 0x400000, 0x402000, 0x404000, 0x004000, 0x004040, 0x000040, 0x400040},
        };
        // Flattened row by row: the preset at row r, column c lands at index r x kColumns + c, the
        // order that cellRect() and the arrow keys rely on.
        QList<QColor> list;
        for (const auto &row : rows) {
            for (QRgb rgb : row)
                list << QColor(rgb);
        }
        return list;
    }();
    return colours;
}

void ColorGrid::setColor(const QColor &color)
{
    m_color = color.toRgb();
    // The lookup goes through rgb(), which is opaque, so a see-through colour still marks the
    // preset with its red, green and blue. A colour in no cell gives -1 and no rings are drawn;
    // nothing is emitted either way.
    m_selected = int(presets().indexOf(QColor(m_color.rgb())));
    update();
}

QRect ColorGrid::cellRect(int index) const
{
    // Cells are square, at the largest pitch that fits both ways and never below 1, each inset 1
    // pixel on every side. Example: a 152 x 114 widget gives pitch min(19, 19) = 19, and cell 9
    // (row 1, column 1) is QRect(20, 20, 17, 17).
    const int pitch = std::max(1, std::min(width() / kColumns, height() / kRows));
    const int row = index / kColumns;
    const int column = index % kColumns;
    return QRect(column * pitch + 1, row * pitch + 1, pitch - 2, pitch - 2);
}

int ColorGrid::cellAt(const QPoint &point) const
{
    // Each cell is widened by the 1-pixel inset it lost, so a point in the gap between cells still
    // hits a cell; points past the last row or column give -1.
    for (int i = 0; i < kRows * kColumns; ++i) {
        if (cellRect(i).adjusted(-1, -1, 1, 1).contains(point))
            return i;
    }
    return -1;
}

QString ColorGrid::hintAt(const QPoint &point) const
{
    const int cell = cellAt(point);
    return cell < 0 ? QString() : colorText(presets()[cell]);
}

QSize ColorGrid::sizeHint() const { return QSize(kColumns * kCellPitch, kRows * kCellPitch); }
QSize ColorGrid::minimumSizeHint() const { return QSize(kColumns * kMinCellPitch, kRows * kMinCellPitch); }

bool ColorGrid::event(QEvent *event)
{
    // Answered here so the hint follows the cell under the pointer; passing the cell's rectangle
    // lets Qt drop the tip once the pointer leaves that cell. Returning true in both branches
    // keeps QWidget's own tooltip handling out.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = hintAt(help->pos());
        if (hint.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), hint, this, cellRect(cellAt(help->pos())));
        }
        return true;
    }
    return QWidget::event(event);
}

void ColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < kRows * kColumns; ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, presets()[i]);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // Layers go in order: the hot highlight, then the selection rings over it, then the focus mark
    // inside the selected cell, so a selected cell under the pointer still shows its rings.
    if (m_hot >= 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.drawRect(cellRect(m_hot).adjusted(-1, -1, 0, 0));
    }
    if (m_selected >= 0) {
        // Black and white rings stand out on any preset.
        const QRect cell = cellRect(m_selected);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(cell.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // With no preset selected the grid shows no focus mark at all.
    if (hasFocus() && m_selected >= 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(cellRect(m_selected).adjusted(1, 1, -2, -2));
    }
}

void ColorGrid::setHot(int cell)
{
    // Repaints only when the pointer enters another cell, not on every move within one.
    if (cell == m_hot)
        return;
    m_hot = cell;
    update();
}

void ColorGrid::pick(int cell)
{
    // -1 comes from a click in no cell. Picking the cell already selected still emits.
    if (cell < 0)
        return;
    // m_color becomes the preset itself, so it is opaque even if setColor() had set a see-through
    // colour.
    m_color = presets()[cell];
    m_selected = cell;
    update();
    emit colorPicked(m_color);
}

void ColorGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pick(cellAt(event->position().toPoint()));
}

void ColorGrid::mouseMoveEvent(QMouseEvent *event) { setHot(cellAt(event->position().toPoint())); }

void ColorGrid::leaveEvent(QEvent *) { setHot(-1); }

void ColorGrid::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -kColumns;
        break;
    case Qt::Key_Down:
        step = kColumns;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps go by flat index, so Left on the first column moves to the last cell of the row above,
    // and Right on the last column to the first cell of the row below. Up on the top row does
    // nothing, and neither does Down on the bottom row. With nothing selected, steps start at cell
    // 0: Right picks 1, and Left picks nothing.
    const int from = m_selected < 0 ? 0 : m_selected;
    const int to = from + step;
    if (to >= 0 && to < kRows * kColumns)
        pick(to);
}

// ---------------------------------------------------------------------------
// HueSaturationField

HueSaturationField::HueSaturationField(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void HueSaturationField::setColor(const QColor &color)
{
    // Stores the colour and its hue, saturation and lightness and repaints, without emitting
    // colorPicked.
    m_color = color.toRgb();
    const QColor hsl = m_color.toHsl();
    // A grey keeps the hue last picked, so the lightness bar does not turn
    // red under the user.
    if (hsl.hslHueF() >= 0)
        m_hue = hsl.hslHueF();
    // A grey has saturation 0, so its ring sits on the bottom row under the kept hue.
    m_saturation = hsl.hslSaturationF();
    m_lightness = hsl.lightnessF();
    update();
}

QRect HueSaturationField::fieldRect() const
{
    // The field leaves room on its right for the margin, the gap and the bar, which hugs the
    // widget's right edge. Example: at 190 x 114 the field is (5, 5) sized 160 x 104 and the bar
    // (176, 5) sized 14 x 104. Sizes stay at least 1 so the divisions below stay defined.
    return QRect(kRingMargin, kRingMargin, std::max(1, width() - kLightnessBar - kBarGap - 2 * kRingMargin),
                 std::max(1, height() - 2 * kRingMargin));
}

QRect HueSaturationField::lightnessRect() const
{
    return QRect(width() - kLightnessBar, kRingMargin, kLightnessBar, std::max(1, height() - 2 * kRingMargin));
}

QSize HueSaturationField::sizeHint() const { return QSize(190, 114); }
QSize HueSaturationField::minimumSizeHint() const { return QSize(100 + kLightnessBar + kBarGap, 72); }

// Dropping the cached image makes the next paint rebuild it at the new size.
void HueSaturationField::resizeEvent(QResizeEvent *) { m_field = QImage(); }

void HueSaturationField::paintEvent(QPaintEvent *)
{
    const QRect field = fieldRect();
    const QRect bar = lightnessRect();
    if (m_field.size() != field.size()) {
        // Hue across, full saturation at the top down to grey at the bottom.
        m_field = QImage(field.size(), QImage::Format_RGB32);
        const int w = field.width();
        const int h = field.height();
        for (int y = 0; y < h; ++y) {
            // Saturation runs from 1 on the first row to 0 on the last, and the h > 1 test keeps a
            // one-row field from dividing by zero. Hue is x / w, so it stays below 1 on the last
            // column. Example: with h = 104, row 52 has saturation 1 - 52/103, about 0.495.
            const double saturation = h > 1 ? 1.0 - double(y) / (h - 1) : 1.0;
            auto *line = reinterpret_cast<QRgb *>(m_field.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = QColor::fromHslF(double(x) / w, saturation, 0.5).rgb();
        }
    }
    QPainter painter(this);
    painter.drawImage(field.topLeft(), m_field);

    // The bar runs from white through the current hue and saturation at half lightness to black,
    // the scale the notch and a lightness drag both use.
    QLinearGradient shades(bar.topLeft(), bar.bottomLeft());
    shades.setColorAt(0.0, Qt::white);
    shades.setColorAt(0.5, QColor::fromHslF(m_hue, m_saturation, 0.5));
    shades.setColorAt(1.0, Qt::black);
    painter.fillRect(bar, shades);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.drawRect(field.adjusted(0, 0, -1, -1));

    // The picked hue and saturation: a ring; the lightness: a notch.
    const QPointF spot(field.left() + m_hue * field.width(),
                       field.top() + (1.0 - m_saturation) * std::max(0, field.height() - 1));
    // The ring sits where m_hue and m_saturation map back to pixels, the inverse of dragTo(). A
    // black circle outside a white one keeps it visible on any hue.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(spot, 4.5, 4.5);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(spot, 3, 3);
    // The same mapping on the bar, with lightness 1 at the top; the notch points right at the
    // bar's left edge and lies in the gap beside the field.
    const double y = bar.top() + (1.0 - m_lightness) * std::max(0, bar.height() - 1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QPointF notch[3] = {
        {double(bar.left()) - 1, y}, {double(bar.left()) - 5, y - 4}, {double(bar.left()) - 5, y + 4}};
    painter.drawPolygon(notch, 3);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(field.adjusted(1, 1, -2, -2));
    }
}

void HueSaturationField::pickHsl(double hue, double saturation, double lightness)
{
    // Clamping keeps every pick inside the field and the bar, whether it comes from a drag past
    // the edges or a held key. The hue stops just short of 1 so the ring stays within the field's
    // width.
    m_hue = std::clamp(hue, 0.0, 0.9999);
    m_saturation = std::clamp(saturation, 0.0, 1.0);
    m_lightness = std::clamp(lightness, 0.0, 1.0);
    const QColor picked = QColor::fromHslF(m_hue, m_saturation, m_lightness).toRgb();
    // The repaint comes before the test because moving the ring can change the picture but not the
    // colour. Only a change in opaque RGB is emitted: at lightness 0, any hue or saturation gives
    // black and no signal.
    update();
    if (picked.rgb() == m_color.rgb())
        return;
    m_color = picked;
    emit colorPicked(m_color);
}

void HueSaturationField::dragTo(const QPoint &point)
{
    if (m_drag == Drag::Field) {
        const QRect field = fieldRect();
        // x maps to hue over the width and y to saturation over the height less one. Points
        // outside the field give values beyond 0..1 that pickHsl() clamps, so a drag may leave the
        // field and still pick its edge.
        const double hue = double(point.x() - field.left()) / field.width();
        const double saturation = 1.0 - double(point.y() - field.top()) / std::max(1, field.height() - 1);
        // Picking in the field at black or white would show nothing: the
        // lightness moves to the middle where hue and saturation show.
        double lightness = m_lightness;
        if (lightness <= 0.0 || lightness >= 1.0)
            lightness = 0.5;
        pickHsl(hue, saturation, lightness);
    } else if (m_drag == Drag::Lightness) {
        const QRect bar = lightnessRect();
        // Lightness is 1 at the bar's top and 0 at its bottom; hue and saturation stay as they
        // are.
        pickHsl(m_hue, m_saturation, 1.0 - double(point.y() - bar.top()) / std::max(1, bar.height() - 1));
    }
}

void HueSaturationField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // The margins around the field and the bar take clicks too: they pick
    // the nearest edge.
    const int m = kRingMargin;
    // The field is tried first and is widened on every side. The bar is widened on its left, top
    // and bottom only, since it ends at the widget's right edge. A press in neither returns before
    // any pick.
    if (fieldRect().adjusted(-m, -m, m, m).contains(point))
        m_drag = Drag::Field;
    else if (lightnessRect().adjusted(-m, -m, 0, m).contains(point))
        m_drag = Drag::Lightness;
    else
        return;
    dragTo(point);
}

void HueSaturationField::mouseMoveEvent(QMouseEvent *event)
{
    // Only moves with the left button held drag, and dragTo() ignores them unless the press chose
    // an area.
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position().toPoint());
}

// Ends the drag, so later moves pick nothing until the next press.
void HueSaturationField::mouseReleaseEvent(QMouseEvent *) { m_drag = Drag::None; }

void HueSaturationField::keyPressEvent(QKeyEvent *event)
{
    // Arrows move the ring by a hundredth, Page Up/Down the lightness.
    constexpr double step = 0.01;
    switch (event->key()) {
    case Qt::Key_Left:
        // Keys are clamped rather than wrapped: Left at hue 0 stays at 0. Unlike a drag, they
        // leave a black or white lightness as it is.
        pickHsl(m_hue - step, m_saturation, m_lightness);
        break;
    case Qt::Key_Right:
        pickHsl(m_hue + step, m_saturation, m_lightness);
        break;
    case Qt::Key_Up:
        pickHsl(m_hue, m_saturation + step, m_lightness);
        break;
    case Qt::Key_Down:
        pickHsl(m_hue, m_saturation - step, m_lightness);
        break;
    case Qt::Key_PageUp:
        pickHsl(m_hue, m_saturation, m_lightness + step);
        break;
    case Qt::Key_PageDown:
        pickHsl(m_hue, m_saturation, m_lightness - step);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------
// ColorSample

namespace {

// The cross-hatch laid over the sample of a system colour.
class Hatch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A pattern brush fills only its lines, in the text colour, so the sample's colour shows
        // between them.
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::DiagCrossPattern));
    }
};

} // namespace

ColorSample::ColorSample(QWidget *parent)
    : QWidget(parent)
    , m_hatch(new Hatch(this))
{
    // Mouse events pass through the overlay to the sample below it.
    m_hatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hatch->hide();
}

void ColorSample::showColor(const QColor &color, bool hatched)
{
    m_color = color;
    // Any colour shown ends the unknown look.
    m_unknown = false;
    m_hatch->setVisible(hatched);
    update();
}

void ColorSample::showUnknown()
{
    // m_color is kept, so color() still returns the last colour shown.
    m_unknown = true;
    m_hatch->hide();
    update();
}

// Keeps the overlay inside the 1-pixel frame that paintEvent draws.
void ColorSample::resizeEvent(QResizeEvent *) { m_hatch->setGeometry(rect().adjusted(1, 1, -1, -1)); }

void ColorSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (m_unknown) {
        painter.fillRect(inside, QColor(0xE4, 0xE4, 0xE4));
        QFont font = painter.font();
        font.setBold(true);
        // The question mark is two thirds of the inside's height, at least 10 pixels.
        font.setPixelSize(std::max(10, inside.height() * 2 / 3));
        painter.setFont(font);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(inside, Qt::AlignCenter, QStringLiteral("?"));
    } else {
        // A see-through colour is laid over an 8-pixel checkerboard so its alpha shows. Squares
        // alternate by column plus row index, so the top-left square is white and the one to its
        // right grey, and squares at the edges are cut to the inside.
        if (m_color.alpha() < 255) {
            constexpr int square = 8;
            for (int y = inside.top(); y <= inside.bottom(); y += square) {
                for (int x = inside.left(); x <= inside.right(); x += square) {
                    const bool dark = ((x - inside.left()) / square + (y - inside.top()) / square) % 2;
                    painter.fillRect(QRect(x, y, square, square).intersected(inside),
                                     dark ? QColor(0xC8, 0xC8, 0xC8) : Qt::white);
                }
            }
        }
        painter.fillRect(inside, m_color);
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------
// RgbSliders

RgbSliders::RgbSliders(QWidget *parent)
    : QWidget(parent)
{
    m_rows = new QGridLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setVerticalSpacing(2);
    const char *names[3] = {"sldRed", "sldGreen", "sldBlue"};
    const char *labels[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QLatin1String(labels[i]), this);
        m_sliders[i] = new QSlider(Qt::Horizontal, this);
        m_sliders[i]->setObjectName(QLatin1String(names[i]));
        m_sliders[i]->setRange(0, 255);
        m_sliders[i]->setPageStep(16);
        label->setBuddy(m_sliders[i]);
        m_rows->addWidget(label, i, 0);
        m_rows->addWidget(m_sliders[i], i, 1);
        // Every change of a slider's value reports all three channels as one opaque colour;
        // setColor() blocks these.
        connect(m_sliders[i], &QSlider::valueChanged, this, [this] { emit colorPicked(color()); });
    }
    // Column 1 takes the spare width so the sliders stretch; column 2 holds what addBeside() puts
    // there.
    m_rows->setColumnStretch(1, 1);
}

QColor RgbSliders::color() const { return QColor(m_sliders[0]->value(), m_sliders[1]->value(), m_sliders[2]->value()); }

void RgbSliders::setColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const int values[3] = {rgb.red(), rgb.green(), rgb.blue()};
    for (int i = 0; i < 3; ++i) {
        // Each slider is silenced while it is set, so syncing emits no colorPicked; any alpha in
        // `color` is dropped.
        const QSignalBlocker quiet(m_sliders[i]);
        m_sliders[i]->setValue(values[i]);
    }
}

// The channel is the row built in the constructor: 0 red, 1 green, 2 blue.
void RgbSliders::addBeside(int channel, QWidget *widget) { m_rows->addWidget(widget, channel, 2); }

} // namespace velmora
