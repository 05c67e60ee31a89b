#pragma once
// Reading and writing single declarations of a declarations text (one
// "name: value" per line, no ";"). Plain string surgery on a line list; the
// operations differ in which line they take, as noted on each.

#include "text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The lines of a declarations text as splitLines gives them, except that a
// comment's own line breaks stay inside its line: a multi-line comment, or a
// declaration holding one, is one line.
LineList declarationLines(std::string_view text);
void declarationLinesInto(std::string_view text, LineList &lines);
// The declarations a user typed in the declarations text: its lines as
// declarationLinesInto gives them, without a ";" of their own at the end
// (saving adds one) and without the empty and blank lines, which declare
// nothing (saved, each would become a lone ";").
void typedDeclarationLinesInto(std::string_view text, LineList &lines);

// True when the line, after its leading blanks and without its comments,
// begins with name + ":" (letter case ignored). Every operation here matches
// lines this way, and reads values without their comments.
bool declaresProperty(std::string_view line, std::string_view name);

// The value of `name` on the last declaring line, lower-cased and trimmed;
// empty when absent.
std::string GetValue(const LineList &lines, std::string_view name);

// Replaces every declaring line by "name: value" (name lower-cased), or by
// nothing when value is empty; appends the line when none declared it. Then
// removes every empty line.
void SetValue(LineList &lines, std::string_view name, std::string_view value);

// Puts "name: value" on the first declaring line (the one the grid shows),
// leaving any later declaring line as written (a fallback pair keeps its
// other half), or appends it when none declared it. An empty value removes
// every declaring line. Unlike SetValue, a line's comments stay: after the
// new value, or as a line of their own.
void setDeclaration(LineList &lines, std::string_view name, std::string_view value);

// The same on the last declaring line, the one that takes effect: what a
// wizard shows and edits. Earlier declaring lines (the first half of a
// fallback pair) stay as written.
void setEffectiveDeclaration(LineList &lines, std::string_view name, std::string_view value);

// One property set to a value (empty: removed).
struct PropertyEdit {
    std::string property;
    std::string value;
};
// Applies the edits in order, each with setEffectiveDeclaration. A value
// written over a line marked "!important" keeps the mark (unless it brings
// its own).
void applyPropertyEdits(LineList &lines, const std::vector<PropertyEdit> &edits);

// The comments of a line ("/* ... */", outside strings and parentheses), in
// order, separated by a blank; one left open is closed.
std::string commentsOf(std::string_view line);

// The value without a trailing "!important" (any letter case, blanks
// allowed after the "!") and the blanks before it.
std::string_view withoutImportant(std::string_view value);

// Deletes the first declaring line only.
void RemoveValue(LineList &lines, std::string_view name);

// The value of the first declaring line (letter case kept, trimmed, then a
// ";" that ends the declaration removed); nullopt when no line declares it.
std::optional<std::string> FirstDecl(const LineList &lines, std::string_view name);

// The same of the last declaring line, the one that takes effect.
std::optional<std::string> LastDecl(const LineList &lines, std::string_view name);

// FirstDecl reduced to what the property's editor can show.
std::string LoadVal(const LineList &lines, std::string_view name, bool exact, int editorIndex,
                    std::string_view valueList);

// The value of the last declaring line, letter case kept, trimmed.
std::string FindDecl(std::string_view name, const LineList &lines);
// Deletes the first declaring line; false when none did.
bool DropDecl(std::string_view name, LineList &lines);

// Trims leading and trailing blanks of every line.
void doPretty(LineList &lines);

} // namespace velmora
