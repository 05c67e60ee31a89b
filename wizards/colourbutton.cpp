/*
 * A tool button that shows a chosen colour or colour text and opens a palette menu: twenty fixed
 * colours in rows of five, sixteen custom colours in rows of eight, and an Other item that opens a
 * colour dialog. The menu is rebuilt each time it is about to show. The custom colours and the
 * next slot to fill are static and shared by every ColourButton, so a colour added on one button
 * appears on all. setSlot changes the shown slot silently; pick and pickOther emit colourPicked
 * only when the slot changes.
 */
#include "wizards/colourbutton.h"

#include "editors/colortext.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QWidgetAction>

namespace velmora {

namespace {

constexpr int kCustomSlots = 16;
// The next custom slot to overwrite, wrapping after 15: the seventeenth new colour replaces the
// first.
int nextCustomSlot = 0;

QToolButton *swatch(const QColor &colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(18, 18);
    button->setAutoRaise(true);
    button->setToolTip(colorText(colour));
    // A 12×12 icon with a grey outline, so a white swatch still stands out.
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 11, 11);
    button->setIcon(QIcon(pixmap));
    return button;
}

} // namespace

ColourButton::ColourButton(QWidget *parent)
    : QToolButton(parent)
{
    // A press opens the palette at once.
    setPopupMode(QToolButton::InstantPopup);
    setMinimumWidth(44);
    m_palette = new QMenu(this);
    // The palette is rebuilt on every show, so custom colours added through any button appear.
    connect(m_palette, &QMenu::aboutToShow, this, &ColourButton::fillPalette);
    setMenu(m_palette);
}

const QList<QColor> &ColourButton::fixedColours()
{
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (const char *name : {"#FFFFFF", "#FF0000", "#00FF00", "#0000FF", "#BFD7BF", "#000000", "#7F0000",
                                 "#007F00", "#00007F", "#9FBFEF", "#BFBFBF", "#FFFF00", "#00FFFF", "#FF00FF",
                                 "#FFF7EF", "#7F7F7F", "#7F7F00", "#007F7F", "#7F007F", "#9F9F9F"})
            list << QColor(QLatin1String(name));
        return list;
    }();
    return colours;
}

QList<QColor> &ColourButton::customColours()
{
    // Sixteen white slots at the start, shared for the program's life.
    static QList<QColor> colours(kCustomSlots, QColor(Qt::white));
    return colours;
}

void ColourButton::setSlot(const ColourSlot &slot)
{
    m_slot = slot;
    // No signal here; only pick() reports a change.
    setToolTip(slot.color.isValid() ? colorText(slot.color) : slot.text);
    update();
}

void ColourButton::pick(const ColourSlot &slot)
{
    // Picking the slot already shown emits nothing.
    if (slot == m_slot)
        return;
    setSlot(slot);
    emit colourPicked();
}

void ColourButton::pickOther()
{
    // White is offered when the slot holds only text or nothing.
    const QColor initial = m_slot.color.isValid() ? m_slot.color : QColor(Qt::white);
    const QColor colour =
        otherColourDialog ? otherColourDialog(initial, this) : QColorDialog::getColor(initial, window(), QString());
    // otherColourDialog, when set, takes the standard dialog's place; an invalid colour, as from a
    // cancelled dialog, ends here with no change.
    if (!colour.isValid())
        return;
    QList<QColor> &custom = customColours();
    // A colour that is already fixed or custom is not stored again, so repeated picks do not use
    // up slots.
    if (!fixedColours().contains(colour) && !custom.contains(colour)) {
        custom[nextCustomSlot] = colour;
        nextCustomSlot = (nextCustomSlot + 1) % kCustomSlots;
    }
    pick({colour, QString()});
}

void ColourButton::fillPalette()
{
    m_palette->clear();
    auto *grid = new QWidget(m_palette);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    auto place = [&](const QColor &colour, int row, int column) {
        QToolButton *button = swatch(colour, grid);
        connect(button, &QToolButton::clicked, this, [this, colour] {
            // The menu is closed before the pick, since the swatch is a widget inside the menu
            // rather than an action of it.
            m_palette->close();
            pick({colour, QString()});
        });
        layout->addWidget(button, row, column);
    };
    const QList<QColor> &fixed = fixedColours();
    for (int i = 0; i < fixed.size(); ++i)
        place(fixed.at(i), i / 5, i % 5);
    const QList<QColor> &custom = customColours();
    for (int i = 0; i < custom.size(); ++i)
        place(custom.at(i), 5 + i / 8, i % 8);
    auto *action = new QWidgetAction(m_palette);
    action->setDefaultWidget(grid);
    m_palette->addAction(action);
    m_palette->addSeparator();
    QAction *other = m_palette->addAction(QStringLiteral("&Other"));
    other->setObjectName(QStringLiteral("itmOther"));
    connect(other, &QAction::triggered, this, &ColourButton::pickOther);
}

void ColourButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Text and icon are cleared, so only the frame and the menu arrow are drawn.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // Inset 5 px, and 16 px on the right to clear the menu arrow: a 44×22 button gives a sample
    // from (5,5) to (27,16).
    const QRect sample = rect().adjusted(5, 5, -16, -5);
    // A text that names a colour (a name, "rgba(...)") shows that colour too,
    // over a checkerboard for its transparency; the hint tells the text.
    const ColorReading reading = m_slot.color.isValid() ? ColorReading{} : readColorText(m_slot.text);
    if (m_slot.color.isValid()) {
        painter.fillRect(sample, m_slot.color);
    } else if (reading.kind == ColorTextKind::Color) {
        // 4-pixel cells alternate light grey and white by the parity of column plus row, clipped
        // to the sample, so a transparent colour drawn over them shows the pattern.
        for (int y = sample.top(); y <= sample.bottom(); y += 4)
            for (int x = sample.left(); x <= sample.right(); x += 4)
                painter.fillRect(QRect(x, y, 4, 4).intersected(sample),
                                 ((x - sample.left()) / 4 + (y - sample.top()) / 4) % 2 ? Qt::lightGray : Qt::white);
        painter.fillRect(sample, reading.color);
    } else {
        // No colour: a white sample crossed out, or the text it stands for.
        painter.fillRect(sample, Qt::white);
        painter.setPen(Qt::gray);
        if (m_slot.text.isEmpty()) {
            painter.drawLine(sample.topLeft(), sample.bottomRight());
        } else {
            QFont font = painter.font();
            font.setPointSizeF(font.pointSizeF() * 0.8);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(sample, Qt::AlignCenter,
                             painter.fontMetrics().elidedText(m_slot.text, Qt::ElideRight, sample.width()));
        }
    }
    painter.setPen(Qt::darkGray);
    // Shrunk by one so the outline stays on the sample's own pixels.
    painter.drawRect(sample.adjusted(0, 0, -1, -1));
}

} // namespace velmora
