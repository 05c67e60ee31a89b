#pragma once
// The editor's artwork, SVG files compiled in as a Qt resource so that it
// looks the same on every platform and needs no icon theme: toolbar and menu
// icons, the selector tree's icons by rule kind, the property grid's icons by
// number, and the product logo of the window, the splash and the about box.
// Icons are drawn afresh at whatever size is asked.

#include <QIcon>
#include <QPixmap>

namespace velmora {

enum class ActionIcon {
    New,
    Open,
    Save,
    AddSelector,
    EditSource,
    AutoHide,
    TextWizard,
    BorderWizard,
    ScrollWizard,
    FilterWizard,
    VisualWizard,
    Template,
    Validate,
    Browsers,
    Layout1,
    Layout2,
    Options,
    Help,
    Reference,
    Compatibility,
};

QIcon actionIcon(ActionIcon which);

// Icon of a selector tree node by its Kind: 0 group header, 1 HTML tag,
// 2 class, 3 unique ID. Other kinds get the tag icon.
QIcon selectorKindIcon(int kind);

// The property grid's image list: the editor icons (1 keyword list, 2 colour,
// 3 picture, 4 size, 5 rectangle, 6 font, 7 text, 8 scroll/percentage,
// 9 filter, 15 border, 30 multi-choice) and the group icons (11 standard CSS,
// 13 Mozilla, 14 Internet Explorer, 19 Opera). Any other number gives a
// plain bullet, never a null icon.
QIcon gridIcon(int number);

// The external browsers' icons by their number in the "navs" setting, 0 to
// kBrowserIconCount - 1: a globe, a compass, a window, a ringed planet, a
// paper plane, a magnifying glass, a shield, a star, a lightning bolt, a
// leaf, a sailing boat, a padlock and a text terminal. Any other number
// gives a null icon (the menu entry shows none).
inline constexpr int kBrowserIconCount = 13;
QIcon browserIcon(int number);

// The compatibility choices' icons by their image index, 0 to
// kCompatIconCount - 1 (the icon field of kCompatItems): 0 every browser,
// 1 and 2 the CSS levels, the others a browser generation's own emblem
// (5 is a plain browser window that no choice uses). Any other index gives
// a null icon.
inline constexpr int kCompatIconCount = 23;
QIcon compatIcon(int index);

// The product logo at the given size in pixels (square). Under 40 pixels it
// is a simpler drawing, since the braces of the large one would blur.
QPixmap productLogo(int size);

} // namespace velmora
