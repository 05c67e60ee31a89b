#pragma once
// The text side of the advanced selector builder (TfrmAdvSelector): one simple
// selector read into the builder's controls (`parse`) and written back from
// them (`rgenerate`), and the rows of its attribute and class list.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora {

// The pseudo check boxes, in the fixed order in which they are read and
// written.
enum PseudoBox : int {
    kFirstChild,
    kActive,
    kHover,
    kFocus,
    kLink,
    kVisited,
    kBefore,
    kAfter,
    kFirstLetter,
    kFirstLine,
    kPseudoBoxCount
};
inline constexpr std::array<const char *, kPseudoBoxCount> kPseudoSuffixes = {
    ":first-child", ":active", ":hover", ":focus",        ":link",
    ":visited",     ":before", ":after", ":first-letter", ":first-line",
};

using PseudoTicks = std::array<bool, kPseudoBoxCount>;

// ":link" and ":visited" exclude each other: ticking one disables the other.
// A ticked box is never disabled, so that a text holding both (read, not
// built here) can still be corrected.
bool pseudoBoxEnabled(const PseudoTicks &ticked, int box);

// The element types of the list "Se aplica a:": "*" and the 86 tag names.
const QStringList &elementTypes();

// What the builder's controls hold.
struct AdvancedSelector {
    QString element;  // an entry of elementTypes(), empty for none
    QStringList rows; // attribute conditions "[...]" and bare class names
    PseudoTicks pseudo{};
    bool hasId = false;   // "ID #" ticked
    QString id;           // the ID box, as typed
    bool hasLang = false; // "lang()" ticked
    QString lang;         // the language box, as typed

    // Reads a text into the controls. The ID and language boxes keep the
    // texts of `previous` when the text has no "#" or ":lang(" (their boxes
    // are unticked then, so the texts are not written).
    static AdvancedSelector parse(const QString &text, const AdvancedSelector &previous);
    static AdvancedSelector parse(const QString &text);

    // The selector the controls make: element, attribute conditions, classes,
    // ID, pseudo suffixes in the fixed order, language. Names of the ID and
    // language boxes keep letters and digits only.
    QString rgenerate() const;

    bool operator==(const AdvancedSelector &) const = default;
};

// Operators of an attribute condition, as the operator box lists them.
inline constexpr std::array<const char *, 4> kAttributeOperators = {"", "=", "~=", "|="};

// One row of the attribute and class list as its editor shows it.
struct AttributeRow {
    bool isClass = false;
    QString className; // class box
    QString name;      // attribute name box
    QString op;        // one of kAttributeOperators
    QString value;     // value box, without quotes

    // Reads a stored row: a row without "[" is a class.
    static AttributeRow read(const QString &row);
    // The stored row, names and value with letters and digits only:
    // a class name, "[name]", or "[name" op "\"value\"]" when an operator is
    // chosen and the value is not empty. Nothing when the class or attribute
    // name is left without a letter or digit: "P." or "P[]" would not be a
    // selector.
    std::optional<QString> build() const;

    bool operator==(const AttributeRow &) const = default;
};

} // namespace velmora
