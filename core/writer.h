#pragma once
// Writing the model back as stylesheet text, in the editor's fixed layout:
// the selector on its own line, braces on lines of their own, one
// declaration per line ended by ";", lines ended by CR LF.

#include "atomicfile.h"
#include "stylesheet.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The stylesheet text for the source page, the preview and the online check:
// prologue, then the rules in writing order (each after the comments that
// lead it), then the text that followed the last block. Appends the missing final CR LF
// to every Definition it writes.
std::string getCss(Stylesheet &sheet);

// The same layout streamed in pieces to `sink` instead of one string.
using TextSink = std::function<void(std::string_view)>;
void writeCss(Stylesheet &sheet, const TextSink &sink);

// The file text that saving writes: byte-order mark when one was read,
// prologue, then the rules with box longhands compressed into shorthands,
// then the text after the last block
// (each compressed Definition is stored back in its node).
void writeSavedCss(Stylesheet &sheet, const TextSink &sink);
std::string savedCssText(Stylesheet &sheet);

// Writes the file atomically (writeFileAtomically) and clears the modified
// flag. On failure the target is untouched, the flag stays set, and
// FileError names the file and the reason.
void saveCssTree(Stylesheet &sheet, const std::string &fileName, NotRegularFile notRegular = NotRegularFile::Refuse);

// Every rule node in the order the writers emit them: grouped into tags,
// classes and IDs when that cannot change which declaration wins, else in
// file order followed by rules created in the editor.
std::vector<TSelectorData *> writingOrder(const Stylesheet &sheet);

} // namespace velmora

namespace velmora {
// Appends CR LF to a Definition that does not end with it, as both writers
// do to every Definition they write.
void ensureFinalCrLf(std::string &definition);
} // namespace velmora
