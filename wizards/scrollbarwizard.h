#pragma once
// The scrollbar colour wizard's data: its eight properties with the part of
// the drawn scroll bar each colours, the drawn model, reading the colours
// from a rule and the edits "Aceptar" makes; and the blend that makes the
// picture of its overlay.

#include "wizards/wizardtext.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>

#include <array>

namespace velmora {

inline constexpr int kScrollbarParts = 8;
// The properties in list order, with the tag of the model's rectangles each
// colours ("BA", the base colour, colours none of them).
struct ScrollbarPart {
    const char *property;
    const char *tag;
};
inline constexpr std::array<ScrollbarPart, kScrollbarParts> kScrollbarPartSpecs = {{
    {"scrollbar-arrow-color", "ARR"},
    {"scrollbar-highlight-color", "HL2"},
    {"scrollbar-3dlight-color", "HL1"},
    {"scrollbar-track-color", "BG"},
    {"scrollbar-base-color", "BA"},
    {"scrollbar-face-color", "FA"},
    {"scrollbar-shadow-color", "SH1"},
    {"scrollbar-darkshadow-color", "SH2"},
}};
// The index of a tag in the list, or -1.
int scrollbarPartOfTag(const QString &tag);

// The colour a part shows when the rule gives it none: the desktop's
// colours for the buttons' parts, white for the track; invalid for the base.
QColor scrollbarDefaultColour(int part, const QPalette &palette);

// One rectangle of the drawn scroll bar and the part it belongs to.
struct TaggedRect {
    QRect rect;
    QString tag;
};
// The model of a 64 x 280 vertical scroll bar (x 0..63, y 4..283): the up
// button, the thumb, the track and the down button, each button and the
// thumb a 3D box of 4-pixel bands, with the arrows' bars; in drawing order.
const QList<TaggedRect> &scrollbarModel();
// The tag of the rectangle drawn on top at `point`, or empty.
QString scrollbarTagAt(const QPoint &point);

// The colours of the eight properties as the rule declares them (the text
// written, case kept), in list order.
QStringList readScrollbarColours(const WizardRule &rule);
// What "Aceptar" writes: each property whose text changed (empty removes).
WizardEdits scrollbarEdits(const QStringList &opened, const QStringList &now);

// Mixes the pixels of `hint` into `target` at `offset`, at `weight` tenths
// (1..10; any other weight counts as 10): new = ((10 - w) x old + w x hint)
// / 10 per channel. Pixels of the `key` colour are left out. Nothing when
// the hint does not fit inside the target at that offset.
void blendPicture(QImage &target, const QImage &hint, int weight, const QColor &key, const QPoint &offset);

} // namespace velmora
