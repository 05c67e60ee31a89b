/*
 * Describes the eight parts of a 64-pixel-wide vertical scroll bar and picks a colour for each,
 * either from a rule's properties or from the desktop palette. The drawn model is a fixed list of
 * tagged rectangles, built once. Hit testing walks that list from the end, so the order in which
 * rectangles are appended decides which one wins where they overlap. The tags link each rectangle
 * back to a property in kScrollbarPartSpecs. blendPicture mixes an overlay image into a target
 * image pixel by pixel.
 */
#include "wizards/scrollbarwizard.h"

namespace velmora {

int scrollbarPartOfTag(const QString &tag)
{
    // A linear search over the specs; "BA" matches an index even though no rectangle carries that
    // tag.
    for (int i = 0; i < kScrollbarParts; ++i)
        if (tag == QLatin1String(kScrollbarPartSpecs[size_t(i)].tag))
            return i;
    return -1;
}

QColor scrollbarDefaultColour(int part, const QPalette &palette)
{
    switch (part) {
    case 0:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case 1:
        return palette.color(QPalette::Active, QPalette::Light);
    case 2:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case 3:
        return QColor(Qt::white);
    case 5:
        return palette.color(QPalette::Active, QPalette::Button);
    case 6:
        return palette.color(QPalette::Active, QPalette::Mid);
    case 7:
        return palette.color(QPalette::Active, QPalette::Shadow);
    // Part 4 (the base) and any index outside 0..7 get an invalid QColor.
    default:
        return {};
    }
}

namespace {

constexpr int kWidth = 64;
constexpr int kBand = 4;

// A button or the thumb: the light edges along the top and left, the
// shadows along the bottom and right, the face inside.
void addBox(QList<TaggedRect> &model, int top, int height)
{
    const int w = kWidth;
    const int h = height;
    const QString face = QStringLiteral("FA");
    // The face comes first so the bands cover it; the outer bands HL1 and SH2 come last and so win
    // at the corners, e.g. the pixel at (63, top + h - 1) reads SH2.
    model.append({QRect(0, top, w, h), face});
    model.append({QRect(kBand, top + kBand, w - 3 * kBand, kBand), QStringLiteral("HL2")});
    model.append({QRect(kBand, top + kBand, kBand, h - 3 * kBand), QStringLiteral("HL2")});
    model.append({QRect(kBand, top + h - 2 * kBand, w - 2 * kBand, kBand), QStringLiteral("SH1")});
    model.append({QRect(w - 2 * kBand, top + kBand, kBand, h - 2 * kBand), QStringLiteral("SH1")});
    model.append({QRect(0, top, w - kBand, kBand), QStringLiteral("HL1")});
    model.append({QRect(0, top, kBand, h - kBand), QStringLiteral("HL1")});
    model.append({QRect(0, top + h - kBand, w, kBand), QStringLiteral("SH2")});
    model.append({QRect(w - kBand, top, kBand, h), QStringLiteral("SH2")});
}

// Four stacked bars, 28, 20, 12 and 4 pixels wide, centred on a button.
void addArrow(QList<TaggedRect> &model, int top, int height, bool up)
{
    const int widths[] = {4, 12, 20, 28};
    // The four bars span 16 pixels and are centred vertically: for top 4 and height 64, first is 4
    // + 24 = 28, so the bars cover y 28..43 and the 4-wide bar sits at x 30.
    const int first = top + (height - 4 * kBand) / 2;
    for (int i = 0; i < 4; ++i) {
        // When up, the narrowest bar is on top, so the arrow points upward.
        const int width = widths[up ? i : 3 - i];
        model.append({QRect((kWidth - width) / 2, first + i * kBand, width, kBand), QStringLiteral("ARR")});
    }
}

} // namespace

const QList<TaggedRect> &scrollbarModel()
{
    // Built on first call only, and kept for the life of the program.
    static const QList<TaggedRect> model = [] {
        QList<TaggedRect> rects;
        addBox(rects, 4, 64);
        // Arrows are appended after their box so they lie above its face.
        addArrow(rects, 4, 64, true);
        addBox(rects, 68, 44);
        rects.append({QRect(0, 112, kWidth, 108), QStringLiteral("BG")});
        addBox(rects, 220, 64);
        addArrow(rects, 220, 64, false);
        return rects;
    }();
    return model;
}

QString scrollbarTagAt(const QPoint &point)
{
    const QList<TaggedRect> &model = scrollbarModel();
    // Walking from the end returns the rectangle drawn last, which is the one on top.
    for (auto it = model.crbegin(); it != model.crend(); ++it)
        if (it->rect.contains(point))
            return it->tag;
    return {};
}

QStringList readScrollbarColours(const WizardRule &rule)
{
    QStringList colours;
    for (const ScrollbarPart &part : kScrollbarPartSpecs)
        colours << rule.value(QString::fromLatin1(part.property));
    return colours;
}

WizardEdits scrollbarEdits(const QStringList &opened, const QStringList &now)
{
    WizardEdits edits;
    // Stops at the shortest of the three lengths, so extra entries in either list are ignored.
    for (int i = 0; i < kScrollbarParts && i < opened.size() && i < now.size(); ++i)
        if (now.at(i).trimmed() != opened.at(i))
            edits.append({QString::fromLatin1(kScrollbarPartSpecs[size_t(i)].property), now.at(i).trimmed()});
    return edits;
}

void blendPicture(QImage &target, const QImage &hint, int weight, const QColor &key, const QPoint &offset)
{
    if (weight < 1 || weight > 10)
        weight = 10;
    if (offset.x() < 0 || offset.y() < 0 || offset.x() + hint.width() > target.width() ||
        offset.y() + hint.height() > target.height())
        return;
    // Alpha is masked off, so the key matches on RGB alone.
    const QRgb keyRgb = key.rgb() & RGB_MASK;
    for (int y = 0; y < hint.height(); ++y) {
        for (int x = 0; x < hint.width(); ++x) {
            const QRgb h = hint.pixel(x, y);
            if ((h & RGB_MASK) == keyRgb)
                continue;
            const QRgb old = target.pixel(offset.x() + x, offset.y() + y);
            // Integer division truncates: with weight 3, old 100 and hint 200, the result is (700
            // + 600) / 10 = 130.
            auto mix = [weight](int o, int n) { return ((10 - weight) * o + weight * n) / 10; };
            target.setPixel(offset.x() + x, offset.y() + y,
                            qRgb(mix(qRed(old), qRed(h)), mix(qGreen(old), qGreen(h)), mix(qBlue(old), qBlue(h))));
        }
    }
}

} // namespace velmora
