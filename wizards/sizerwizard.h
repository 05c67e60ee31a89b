#pragma once
// The visual position and size wizard's text work: its seven properties,
// where their values put the layer, what moving and resizing the layer write,
// the edits "Aceptar" makes, the corner marks of a layer picture, and the
// file a rule's background-image names.

#include "wizards/wizardtext.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>

#include <array>
#include <optional>

namespace velmora {

struct SizerProperty {
    const char *name;
    int kind; // the value editor's kind (2 colour, 4 size, 1 list)
    const char *valueList;
    const char *anchor;
};
inline constexpr int kSizerProperties = 7;
inline constexpr std::array<SizerProperty, kSizerProperties> kSizerPropertySpecs = {{
    {"background-color", 2, "", "/colors.html#propdef-background-color"},
    {"color", 2, "", "/colors.html#propdef-color"},
    {"height", 4, "", "/visudet.html#propdef-Height"},
    {"left", 4, "", "/visuren.html#propdef-Left"},
    {"position", 1, "Static|relative|absolute|fixed ", "/visuren.html#propdef-Position"},
    {"top", 4, "", "/visuren.html#propdef-Top"},
    {"width", 4, "", "/visudet.html#propdef-Width"},
}};

// The layer's size when the rule gives none.
inline constexpr int kNeutralLayerSize = 33;

// The seven values by property name, as the rule declares them (the lines
// that take effect, as written).
using SizerValues = QMap<QString, QString>;
SizerValues readSizerValues(const WizardRule &rule);

// The number a value starts with, rounded ("10.5px" is 11, "-5px" -5);
// none for a value without one ("auto", "calc(...)").
std::optional<int> leadingNumber(const QString &value);

// Where and how the values put the layer.
struct LayerLook {
    QRect rect;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
};
LayerLook layerLook(const SizerValues &values);

// A position written after a move or an arrow key: `pixels` in the unit of
// the current value when that is a length unit (px, em, %, ...), else px.
QString positionValue(int pixels, const QString &current);
// A move (drag or arrow key) to `topLeft`: "position" becomes absolute and
// "top" and "left" the layer's place.
void layerMoved(SizerValues &values, const QPoint &topLeft);
// A resize by the user to `size`: "width" and "height" in px, each only when
// it had a value or differs from the neutral size.
void layerResized(SizerValues &values, const QSize &size);

// What "Aceptar" writes: each value that differs from what the rule opened
// with, not empty (an emptied value leaves the declaration).
WizardEdits sizerEdits(const SizerValues &opened, const SizerValues &now);

// The corner marks over a layer picture of `size`: black ticks in its four
// corners on a transparent ground.
QImage cornerMarks(const QSize &size);

// The local file a background-image value names, resolved against the
// stylesheet's folder: the first url(...) (quoted or not, CSS escapes
// read). Empty for none, a data: or network address, or a relative path
// with no folder to resolve it in.
QString backgroundPictureFile(const QString &value, const QString &sheetFolder);

} // namespace velmora
