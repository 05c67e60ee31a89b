#pragma once
// What the wizards do with text, apart from their windows: reading a rule's
// declarations as a wizard shows them, the lengths and colours of their
// boxes, the preview texts and pages, and the edits "Aceptar" makes.
//
// Every wizard follows one rule: it shows each property as the line that
// takes effect declares it (letter case kept, "!important" apart), and it
// writes only the properties whose controls the user changed; a value its
// controls cannot show stays in a text slot and goes back unchanged.

#include "core/text.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// A rule's declarations as the wizards read them.
class WizardRule {
public:
    WizardRule() = default;
    explicit WizardRule(const QString &declarations);

    // The value of the last line declaring `property` (the one that takes
    // effect), as written, without "!important"; empty when none does.
    QString value(const QString &property) const;
    // The names among `shorthands` the rule declares, in that order.
    QStringList declared(const QStringList &shorthands) const;

private:
    LineList m_lines; // UTF-8
};

// One property set by a wizard (an empty value removes it).
struct WizardEdit {
    QString property;
    QString value;
    bool operator==(const WizardEdit &) const = default;
};
using WizardEdits = QList<WizardEdit>;

// The declarations after the edits (UTF-8 lines, as the session applies
// them): each edit on the line that takes effect, "!important" kept.
QString appliedEdits(const QString &declarations, const WizardEdits &edits);

// ---------------------------------------------------------------- lengths

// A length as the number and unit boxes show it: a plain length ("12px",
// "-1.5em", "0", ".5%") splits into its number and unit; anything else
// ("thin", "auto", "calc(50% - 10px)", "var(--w)") goes whole into the
// unit box, with no number.
struct LengthBoxes {
    QString number;
    QString unit;
};
LengthBoxes splitLength(const QString &value);
// The value of the boxes: number + unit; with no number, the unit box's
// text when it holds a keyword or an expression (not one of `units`), else
// empty.
QString joinLength(const QString &number, const QString &unit, const QStringList &units);

// ---------------------------------------------------------------- colours

// A colour control's state: a colour the control shows, or none and the text
// it stands for (a name, "transparent", "rgba(...)", "var(...)", ...).
struct ColourSlot {
    QColor color; // invalid: no colour
    QString text; // used only when there is no colour
    bool operator==(const ColourSlot &) const = default;
};
// How a wizard reads a colour value: "#RGB", "#RRGGBB" and an opaque
// rgb(r, g, b) (percentages scaled, components clamped) give the colour;
// anything else stays as text.
ColourSlot readColourSlot(const QString &value);
// The value a colour slot writes: "#RRGGBB" for a colour, else its text.
QString colourSlotValue(const ColourSlot &slot);

// ---------------------------------------------------------------- the preview pages

// A value put into a preview page's style attribute: "<", '"' and "&" as
// CSS escapes ("\3c ", "\22 ", "\26 "), so no value can close the attribute
// or open a tag.
QString escapedForAttribute(const QString &css);
// A text put into a preview page's style element: "<" as "\3c ", so no value
// can close the element.
QString escapedForStyleElement(const QString &css);

// ---------------------------------------------------------------- the keep-equal boxes

// True when `texts` are all equal (exactly, with case) and the first is not
// empty.
bool allEqualAndSet(const QStringList &texts);

} // namespace velmora
