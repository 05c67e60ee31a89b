/*
 * Draws the clip rectangle diagram and places four side editors around it on a three-by-three
 * grid, with top and bottom above and below the drawing and left and right beside it. Each side
 * has a number box and a unit box, kept in arrays indexed by the Side enum, so array order matches
 * the value's order. open() fills all eight boxes from parseRect. Any edit on any side rebuilds
 * the whole value from every box through currentValue() and emits it.
 */
#include "rectpage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include "services/completion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

namespace {

// An arrow from `from` to `to`, its head at `to`.
void drawArrow(QPainter &painter, QPointF from, QPointF to)
{
    // The head is built from `back`, which points from the tip toward the tail. setAngle keeps its
    // start point (the tip) and its length (6), so the two wings spread 25 degrees to each side of
    // the shaft. For a downward arrow ending at (50,30), back points up at angle 90, and the wings
    // point at 115 and 65 degrees.
    painter.drawLine(from, to);
    const QLineF back(to, from);
    QLineF wing = back;
    wing.setLength(6);
    for (const qreal angle : {25.0, -25.0}) {
        QLineF side = wing;
        side.setAngle(back.angle() + angle);
        painter.drawLine(side);
    }
}

} // namespace

void RectDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    // The outer box leaves room for the arrows on every side.
    const QRectF outer = QRectF(rect()).adjusted(12, 12, -12, -12);
    painter.setPen(QPen(colours.color(QPalette::WindowText), 1));
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawRect(outer);
    // The clip area is inset by a quarter on the top and left and a fifth on the right and bottom.
    // At the 150×100 size hint, outer is 126×76, so the clip is 69.3 wide (126 − 31.5 − 25.2) and
    // 41.8 high.
    const QRectF clip =
        outer.adjusted(outer.width() * 0.25, outer.height() * 0.25, -outer.width() * 0.2, -outer.height() * 0.2);
    painter.setBrush(QBrush(colours.color(QPalette::Highlight), Qt::BDiagPattern));
    painter.drawRect(clip);

    painter.setPen(QPen(colours.color(QPalette::WindowText), 1.2));
    const QPointF centre = clip.center();
    // Each arrow runs from the widget's own edge along the line through the clip area's centre and
    // stops at the clip edge. They are drawn in the order top, right, bottom, left.
    drawArrow(painter, QPointF(centre.x(), 0), QPointF(centre.x(), clip.top()));
    drawArrow(painter, QPointF(width(), centre.y()), QPointF(clip.right(), centre.y()));
    drawArrow(painter, QPointF(centre.x(), height()), QPointF(centre.x(), clip.bottom()));
    drawArrow(painter, QPointF(0, centre.y()), QPointF(clip.left(), centre.y()));
}

RectPage::RectPage(QWidget *parent)
    : ValuePage(parent)
{
    setObjectName(QStringLiteral("pnlrect"));
    // Both name tables are indexed by Side, like m_number and m_unit.
    const char *numberNames[4] = {"edtUp", "edtRight", "edtDown", "edtLeft"};
    const char *unitNames[4] = {"upMD", "rgMD", "dwMD", "lfMD"};
    QLayout *sideBoxes[4] = {};
    for (int side = 0; side < 4; ++side) {
        m_number[side] = new QLineEdit(this);
        m_number[side]->setObjectName(QLatin1String(numberNames[side]));
        // The number boxes keep their width; the drawing takes the rest.
        m_number[side]->setMinimumWidth(60);
        m_number[side]->setMaximumWidth(80);
        m_number[side]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_unit[side] = makeUnitBox(this, QLatin1String(unitNames[side]), rectUnitItems());
        // Top and bottom keep their boxes in a row, the sides in a column.
        QBoxLayout *pair = side == Top || side == Bottom ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                                         : static_cast<QBoxLayout *>(new QVBoxLayout);
        pair->addWidget(m_number[side]);
        pair->addWidget(m_unit[side]);
        if (side == Left || side == Right)
            pair->setAlignment(Qt::AlignVCenter);
        sideBoxes[side] = pair;

        // `side` is captured by value, so each box reports its own index.
        connect(m_number[side], &QLineEdit::textEdited, this,
                [this, side](const QString &number) { numberEdited(side, number); });
        // A unit change rebuilds the value from all four sides; both arguments of the callback are
        // ignored.
        completeWhileTyping(m_unit[side], [this](const QString &, bool) { emit edited(currentValue()); });
    }

    auto *drawing = new RectDrawing(this);
    drawing->setObjectName(QStringLiteral("imgRect"));
    drawing->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grid = new QGridLayout(this);
    // sideBoxes is indexed by Side, so each layout lands on the side of the drawing its arrow
    // comes from.
    grid->addLayout(sideBoxes[Top], 0, 1, Qt::AlignHCenter);
    grid->addLayout(sideBoxes[Left], 1, 0);
    grid->addWidget(drawing, 1, 1);
    grid->addLayout(sideBoxes[Right], 1, 2);
    grid->addLayout(sideBoxes[Bottom], 2, 1, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
}

bool RectPage::open(const ValueCall &call)
{
    const RectSides sides = parseRect(call.value);
    for (int side = 0; side < 4; ++side) {
        m_number[side]->setText(sides.side[side].number);
        m_unit[side]->setEditText(sides.side[side].unit);
    }
    return true;
}

QWidget *RectPage::firstFocus() const { return m_number[Top]; }

void RectPage::numberEdited(int side, const QString &number)
{
    // A number never goes with a keyword ("10auto"): the unit becomes px.
    const QString unit = unitAfterNumberEdit(number, m_unit[side]->currentText());
    // The unit box is written only when the unit really changes; otherwise the user's unit text is
    // left as typed.
    if (unit != m_unit[side]->currentText())
        m_unit[side]->setEditText(unit);
    emit edited(currentValue());
}

QString RectPage::currentValue() const
{
    // Every side is read on each call, so an edit on one side emits a value that carries the other
    // three unchanged.
    SizeParts sides[4];
    for (int side = 0; side < 4; ++side)
        sides[side] = {m_number[side]->text(), m_unit[side]->currentText()};
    return rectValue(sides);
}

} // namespace velmora
