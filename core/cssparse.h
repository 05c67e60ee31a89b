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
