#pragma once
// Splitting stylesheet text into rules and filing them under the three groups.

#include "stylesheet.h"
#include "text.h"
#include "twohalves.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One rule as split from the text.
struct TCssClass {
    std::string Name = "Unnamed";
    std::string Leading;          // the comments before the selector, byte for byte
    std::string NameWithComments; // the selector with its comments, when it holds any
    // The text of the rule's line list: one declaration or comment per line,
    // each line followed by CR LF.
    std::string ItemsText;
    bool Verbatim = false;
    std::string Raw; // verbatim blocks only: the bytes from prelude to "}"

    LineList ClassItems() const { return splitLines(ItemsText); }
};

class TCssParse {
public:
    std::vector<TCssClass> ClassList;
    std::vector<std::string> Prologue;
    std::string Epilogue;
    bool HasBom = false;
    // Texts from this size on are split by two threads.
    size_t ParallelThreshold = kParallelThreshold;

    void ParseFile(const std::string &fileName);
    void ParseText(std::string_view text);
    // Splits the text and hands each rule to `onRule` instead of ClassList.
    void ParseText(std::string_view text, const std::function<void(TCssClass &&)> &onRule);
    // Builds one rule from a selector text and a body text and appends it.
    void AddRule(std::string_view selector, std::string_view body);
};

// Rebuilds the model from stylesheet text (a UTF-8 byte-order mark is
// remembered, not parsed).
void Parse(Stylesheet &sheet, std::string_view text);
// The same, with a second thread splitting the second half of texts from
// `parallelThreshold` bytes on; the model does not depend on it.
void Parse(Stylesheet &sheet, std::string_view text, size_t parallelThreshold);
// A file that cannot be read leaves the model as it was; throws FileError
// (fileinput.h).
void ParseFile(Stylesheet &sheet, const std::string &fileName);
// The same, reading the file `blockSize` bytes at a time (never the whole
// file at once), with a second thread splitting the second half of files
// from `parallelThreshold` bytes on; the model depends on neither.
void ParseFile(Stylesheet &sheet, const std::string &fileName, size_t blockSize, size_t parallelThreshold);

// The group a selector is filed under, from the first character of its
// comment-free text: "." class, "#" unique ID, anything else tag.
int32_t kindOfSelector(std::string_view selectorName);

} // namespace velmora
