#pragma once
// Colour values as text: the readers of "#RGB", "#RRGGBB" and "rgb(...)",
// the "#RRGGBB" the pickers write, and the system colour names a value may
// use. Shared by the colour page, the HTML colour prompt and the wizards.

#include <QColor>
#include <QString>
#include <QStringList>

namespace velmora {

// Reads exactly "#" and 6 or 3 hex digits (either case, nothing before or
// after; "#f80" is "#FF8800") into `out`. False, and `out` untouched, for
// anything else: "#ff000080" carries an alpha and is no six-digit colour.
bool hexToColor(const QString &text, QColor &out);

// Reads "rgb(r, g, b)" (any letter case, "rgba(" too): components separated
// by commas or by blanks, each a number or a percentage (p% reads as
// round(p x 2.55)), clamped to 0..255; a fourth component after a comma or
// "/" is the alpha and is ignored. An invalid QColor when the text is not
// such a function, whole.
QColor rgbToColor(const QString &text);

// How a value reads as a colour.
enum class ColorTextKind {
    Empty,   // nothing (blanks only)
    System,  // one of the system colour names
    Color,   // "#RGB", "#RRGGBB", rgb()/rgba() or a colour name QColor knows
    Unknown, // anything else: var(), "#RRGGBBAA", "inherit", a partial text
};
struct ColorReading {
    ColorTextKind kind = ColorTextKind::Empty;
    QColor color;    // the colour read (kind Color only)
    int system = -1; // the index in systemColorNames() (kind System only)
};

// Reads `text` (blanks around it ignored) as a colour value.
ColorReading readColorText(const QString &text);

// The colour of `text` as readColorText() reads it, or `defaultColour` when
// the text is empty or does not read as a colour (a system colour name
// included).
QColor htmlToColor(const QColor &defaultColour, const QString &text);

// "#RRGGBB", upper case; the alpha is left out.
QString colorText(const QColor &color);

// The 28 system colour names, spelled as offered to the user.
const QStringList &systemColorNames();

// The index of `text` in systemColorNames(), letter case ignored; -1 when it
// is none of them.
int systemColorIndex(const QString &text);

} // namespace velmora
