#pragma once
// The text style wizard's state and what it does with it: reading a rule
// into its toggles and fields, the click rules of the toggle groups, the
// preview text and page, and the edits "Aceptar" makes.

#include "wizards/wizardtext.h"

#include <array>

namespace velmora {

// The fourteen toggle buttons.
enum class TextToggle {
    Bold,
    Italic,
    Underline,
    Overline,
    LineThrough,
    NoDecoration,
    Left,
    Center,
    Right,
    Justify,
    SmallCaps,
    Capitalize,
    Lower,
    Upper,
};
inline constexpr int kTextToggles = 14;

// The six fields and the size box.
enum class TextField { LineHeight, WordSpacing, LetterSpacing, FontFamily, Color, BackgroundColor, FontSize };
inline constexpr int kTextFields = 7;
// The property of a field.
QString textFieldProperty(TextField field);

struct TextStyle {
    std::array<bool, kTextToggles> down{};
    std::array<QString, kTextFields> fields;

    bool isDown(TextToggle t) const { return down[size_t(t)]; }
    QString field(TextField f) const { return fields[size_t(f)]; }
    bool operator==(const TextStyle &) const = default;
};

// The toggles and fields as the rule declares them (the lines that take
// effect; the fields keep the letter case).
TextStyle readTextStyle(const WizardRule &rule);

// A click on a toggle: it turns over; one that goes down raises the others
// of its group (the case buttons, the alignments; "none" against the three
// lines, which may be down together).
void clickToggle(TextStyle &style, TextToggle toggle);

// The 42 items of the size box: 7px to 20px, 22, 24, 26, 30, 36, 48 and 72
// px, then the same in pt.
const QStringList &fontSizeItems();

// The preview's declarations for the sample paragraphs and for the body.
QString textPreviewCss(const TextStyle &style);
QString textPreviewBodyCss(const TextStyle &style);
// The preview page (the texts escaped, so none can leave the style element).
QString textPreviewPage(const TextStyle &style);

// The thirteen values "Aceptar" sets, in its order (empty: removed).
WizardEdits textStyleValues(const TextStyle &style);
// What "Aceptar" writes: the values that differ from those the rule opened
// with.
WizardEdits textStyleEdits(const TextStyle &opened, const TextStyle &now);

// The shorthands that set the wizard's properties; it leaves them as they
// are.
const QStringList &textStyleShorthands();

} // namespace velmora
