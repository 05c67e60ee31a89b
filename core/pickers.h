#pragma once
// Reducing a declaration value to the part that fits an editor type.
// Values are cut into blank-separated words (a blank inside parentheses does
// not cut) and words are recognised by plain substring tests.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Editor types by their 1-based position in the editor-type list.
enum EditorIndex : int {
    EdMList = 1,
    EdColor,
    EdImg,
    EdSize,
    EdText,
    EdASize,
    EdRect,
    EdFont,
    EdBorder,
    EdScroll,
    EdPerc,
    EdFilter,
    EdXlist
};

// The 28 system colour names.
extern const std::vector<std::string_view> kSystemColors;

// The words of a value as the pickers see them (empty words dropped).
std::vector<std::string> splitValueWords(std::string_view value);

bool isSizeWord(std::string_view word);   // holds a size unit, or only number characters
bool isColorWord(std::string_view word);  // holds "#" or "rgb("
bool isNumberOnly(std::string_view word); // only digits, "-", "." and ","

std::string PickTyped(std::string_view value, std::string_view valueList, int editorIndex, bool exact);
std::string PickShorthandPart(std::string_view value, std::string_view keywords, int editorIndex, bool noFallback);

// Splits a size text: the number characters ("0"-"9", "-", ".", ",") and the rest.
std::string NumberPart(std::string_view text);
std::string UnitPart(std::string_view text);

} // namespace velmora
