#pragma once
// The built-in property catalog: every CSS property the editor knows, one
// TAB-separated row each, and the editor-type tables the rows refer to.
//
// A catalog row has 31 fields, read with FieldOf(row, n, '\t'):
//   1 group caption        2 property name       3 flag ("*" shorthand-only,
//   4 editor type name     5 parent shorthands     "X" exact-match property)
//   6 value list           7 vendor code         8 reference anchor
//   9 reserved mark        10..31 support answers "Y"/"N", field 10 + t for
//                          compatibility choice t
// The `volume` row stops after field 28; a missing field reads as empty.
//
// The rows live in core/data/catalog.tsv and are compiled in, so nothing read
// at run time (a language file in particular) can change them.

#include <array>
#include <string_view>
#include <vector>

namespace velmora {

// The 177 catalog rows in catalog order, byte for byte as stored.
const std::vector<std::string_view> &catalogRows();

// Field numbers of a catalog row.
inline constexpr int kCatalogGroup = 1;
inline constexpr int kCatalogName = 2;
inline constexpr int kCatalogFlag = 3;
inline constexpr int kCatalogEditorType = 4;
inline constexpr int kCatalogShorthands = 5;
inline constexpr int kCatalogValueList = 6;
inline constexpr int kCatalogVendor = 7;
inline constexpr int kCatalogAnchor = 8;
inline constexpr int kCatalogReserved = 9;
// Support answer for compatibility choice t is field kCatalogSupport + t.
inline constexpr int kCatalogSupport = 10;

// The editor-type list: a type's 1-based position is its editor index, which
// picks the value editor page and the value picker.
inline constexpr std::array<std::string_view, 13> tlist = {
    "MList", "Color", "Img", "Size", "Text", "ASize", "REct", "Font", "Border", "Scroll", "Perc", "Filter", "Xlist",
};

// Aligned row by row with tlist: the type name, a TAB and the number of the
// icon shown before the property in the grid.
inline constexpr std::array<std::string_view, 13> rtype = {
    "MList\t1", "Color\t2",   "Img\t3",    "Size\t4", "Text\t7",   "ASize\t3",  "REct\t5",
    "Font\t6",  "Border\t15", "Scroll\t8", "Perc\t8", "Filter\t9", "Xlist\t30",
};

// The editor index used whenever a value is edited as free text.
inline constexpr int kTextEditorIndex = 5;

// 1-based position of `typeName` in tlist, ASCII case ignored, whole text
// only ("Mlist" is "MList", "Rect" is "REct"); 0 when it is not a known type.
int editorIndexOf(std::string_view typeName);

// The icon number from rtype for an editor index; 0 outside 1..13.
int editorIconOf(int editorIndex);

// Icon of a group row, chosen by the vendor code of the group's first row:
// "3" Opera 19, "2" Internet Explorer 14, "1" Mozilla 13, anything else
// (standard CSS "0", or empty) 11.
int groupIconOfVendor(std::string_view vendorCode);

} // namespace velmora
