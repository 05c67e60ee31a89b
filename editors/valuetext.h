#pragma once
// The text side of the value editor that every page shares: the editor
// kinds, the value list of a property, and the "!important" a value may end
// with (split off before a page sees the value, put back on the way out).

#include <QString>
#include <QStringList>

namespace velmora {

// The editor kinds: the 1-based position of a property's editor type in
// the catalog's type list.
enum EditorKind : int {
    KindList = 1,         // "MList": a choice from a list, or any text
    KindColor = 2,        // "Color"
    KindPicture = 3,      // "Img": an image address
    KindSize = 4,         // "Size": a number and a unit
    KindText = 5,         // "Text": free text
    KindAutoSize = 6,     // "ASize": a number and a unit, "auto" with a blank
    KindRect = 7,         // "REct": a clip rectangle
    KindFont = 8,         // "Font": a font family list
    KindBorder = 9,       // "Border": edited by the border wizard, no page
    KindScroll = 10,      // "Scroll": edited by the scrollbar wizard, no page
    KindPercentage = 11,  // "Perc"
    KindFilter = 12,      // "Filter": a filter chain
    KindMultiChoice = 13, // "Xlist": words chosen from a list
};

// Whether the value editor has a page for the kind (the others return the
// value unchanged without showing anything).
bool hasValuePage(int kind);

// A value's trailing "!important" (any letter case, blanks allowed between
// "!" and the word), split off with the blanks before it, so that the pages
// see the value alone.
struct ImportantSplit {
    QString value;     // the value without it
    QString important; // " !important" as written, or empty
};
ImportantSplit splitImportant(const QString &value);

// The items of a property's value list: split at every `separator` ("|"
// for a list, "/" for a multiple choice); an empty list has no items, and
// blanks inside items stay.
QStringList splitValueList(const QString &list, QChar separator);

} // namespace velmora
