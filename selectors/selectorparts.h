#pragma once
// The text side of the new selector dialog (TfrmAddItem): the tag names of
// its tag box and their completion, the name filter, and a compound selector
// held as parts with the combinator that follows each one. No widgets here:
// the dialog forwards what the user does and shows the results.

#include "services/completion.h"

#include <QString>
#include <QStringList>

#include <array>

namespace velmora {

// Keeps only the ASCII letters and digits of a typed name, in order.
QString alnumOnly(const QString &text);

// The 86 HTML tag names the tag box offers, upper case, in their list order.
const QStringList &tagNames();

// Prefix completion of the tag box (see completePrefix), except that the
// typed part is put in upper case: an item that begins with the typed text
// gives it in capitals followed by the rest of the item, the rest selected.
Completion completeTagName(const QString &typed, const QStringList &items = tagNames());

// The dialog's modes, one page each.
enum SelectorDialogMode : int {
    kModeTag = 1,      // an HTML tag, from the tag box
    kModeName = 2,     // a class or unique ID name, without "." or "#"
    kModeAdvanced = 3, // a compound selector built from parts
};

// The text a confirmed dialog returns for a name the user typed: names and
// tags keep letters and digits only; an advanced selector is not filtered.
QString confirmedName(int mode, const QString &text);

// The combinator menu of the advanced page: its items, the text each stores
// in the combinator list, and the items' object names.
struct CombinatorChoice {
    const char *menuText;
    const char *combinator;
    const char *objectName;
};
inline constexpr std::array<CombinatorChoice, 4> kCombinatorChoices = {{
    {"Indirecto (Espacio)", " ", "itmIndirect"},
    {"Directo ( > )", " > ", "itmDirect"},
    {"Relativo ( + )", " + ", "itmRelative"},
    {"Ninguno/Nueva Regla ( , )", ", ", "itmNewRule"},
}};
// The grouping item, the only one a part with a pseudo-element allows.
inline constexpr int kGroupingChoice = 3;
inline constexpr const char *kDescendant = " ";

// A part holding a pseudo-element (":before", ":after", ":first-line",
// ":first-letter") must end its selector, so only grouping may follow it.
bool allowsOnlyGrouping(const QString &part);

// A compound selector as the advanced page shows it: two lists of equal
// length, part i followed by combinator i. The last combinator is not used.
class CompoundSelector {
public:
    // Splits a selector at blanks, ",", "+" and ">". Every run of blanks
    // counts as one; "," "+" ">" are stored with a blank on each side.
    // "UL LI > A:hover, P" gives UL, LI, A:hover, P with " ", " > ", " , ", " ".
    static CompoundSelector split(const QString &text);

    int count() const { return int(m_parts.size()); }
    bool isEmpty() const { return m_parts.isEmpty(); }
    const QStringList &parts() const { return m_parts; }
    const QStringList &combinators() const { return m_combinators; }

    void clear();
    void append(const QString &part, const QString &combinator = QString::fromLatin1(kDescendant));
    // Row operations; a row out of range changes nothing.
    void replacePart(int row, const QString &part);
    void setCombinator(int row, const QString &combinator);
    void remove(int row);

    // The selector text: every part without surrounding blanks, each but the
    // last followed by its combinator.
    QString rgen() const;

private:
    QStringList m_parts;
    QStringList m_combinators;
};

} // namespace velmora
