#pragma once
// The border and box wizard's rows and what it does with them: reading a
// rule into the rows, the keep-equal boxes it opens with, the preview text
// and page, and the edits "Aceptar" makes.

#include "wizards/wizardtext.h"

#include <array>

namespace velmora {

// The twelve rows in the order of every walk over them: the borders, the
// margins, then the paddings, each top, left, bottom, right.
struct BoxRowSpec {
    const char *prefix;   // names the row's controls ("bt": "bts", "btc", "btsz1", "btsz2")
    const char *property; // the row's label: "border-top", "margin-left", ...
};
inline constexpr int kBoxRows = 12;
inline constexpr std::array<BoxRowSpec, kBoxRows> kBoxRowSpecs = {{
    {"bt", "border-top"},
    {"bl", "border-left"},
    {"bb", "border-bottom"},
    {"br", "border-right"},
    {"mt", "margin-top"},
    {"ml", "margin-left"},
    {"mb", "margin-bottom"},
    {"mr", "margin-right"},
    {"pt", "padding-top"},
    {"pl", "padding-left"},
    {"pb", "padding-bottom"},
    {"pr", "padding-right"},
}};
enum class BoxGroup { Borders, Margins, Padding };
inline BoxGroup boxGroupOf(int row) { return BoxGroup(row / 4); }

// The style box's items and the unit boxes' items.
const QStringList &borderStyleItems();
const QStringList &lengthUnitItems();

// What one row's controls hold (margin and padding rows use the size only).
struct BoxRow {
    QString style;
    ColourSlot colour;
    QString number;
    QString unit;
    bool operator==(const BoxRow &) const = default;
};
using BoxRows = std::array<BoxRow, kBoxRows>;

// The rows as the rule declares them (the lines that take effect).
BoxRows readBoxRows(const WizardRule &rule);

// The keep-equal boxes a rule opens with: a group's box is checked when its
// four rows are equal and set.
struct KeepEqual {
    bool borders = false;
    bool margins = false;
    bool padding = false;
};
KeepEqual keepEqualFor(const BoxRows &rows);

// The preview text: the declarations of the rows, each ending in "; ".
QString boxPreviewCss(const BoxRows &rows);
// The preview page: a sample box with the text in its style attribute
// (escaped, so no value can leave it).
QString boxPreviewPage(const QString &css);

// What "Aceptar" writes: the properties whose controls differ from what the
// rule opened with, in the rows' order (a border row: style, colour, width).
// A border property emptied is removed; a margin or padding emptied stays.
WizardEdits boxEdits(const BoxRows &opened, const BoxRows &now);

// The shorthands that set the rows' properties; the wizard leaves them as
// they are.
const QStringList &boxShorthands();

} // namespace velmora
