#pragma once
// Box shorthands: expanding "border", "padding", "margin" and
// "-moz-border-radius" into per-side longhands when a rule is loaded, and
// compressing the longhands back into shorthands when the sheet is saved.
//
// Both directions keep what the declarations mean. A declaration is expanded
// only when every word of its value is carried into a longhand; the
// longhands are merged in the order they are written, as the cascade does;
// and a family is left as written when one of its declarations cannot be
// expanded and follows one that can (moving the expanded ones after it would
// change which wins).

#include "text.h"

#include <string>
#include <string_view>

namespace velmora {

// Sides in the order every expander and the compressor visit them.
inline constexpr std::string_view kSides[4] = {"top", "left", "right", "bottom"};
inline constexpr std::string_view kCorners[4] = {"topleft", "topright", "bottomright", "bottomleft"};
// The border-style keywords, as the style picker matches them (case-sensitive).
inline constexpr std::string_view kBorderStyles = "None|hidden|dotted|dashed|solid|double|groove|ridge|inset|outset";

void ExpandBorders(std::string_view family, LineList &lines);
void ExpandBox(std::string_view family, LineList &lines);
void ExpandRadius(LineList &lines);

// Compresses "border", then "padding", then "margin" longhands of a
// declarations text; returns the text (every line followed by CR LF).
std::string CompressBorders(std::string_view text);
// The same in place; false, and the text untouched, when nothing was compressed.
bool compressBordersIn(std::string &text);

// The expansions a selection applies to the declarations memo, in order:
// border, padding, margin, -moz-border-radius ("outline" stays as written).
void expandShorthands(LineList &lines);

} // namespace velmora
