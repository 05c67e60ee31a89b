#pragma once
// Writing a file so that it is either wholly replaced or left untouched.

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// Calls `produce` with a writer that appends bytes to a temporary file in
// the target's folder, then renames it over the target (keeping the
// target's permissions). On any failure the temporary file is removed, the
// target is untouched, and FileError names the target and the reason.
// A target the user may not write is refused the same way. When the folder
// takes no new file but the target may be written, the target is written in
// place instead, and its old bytes are put back when that fails.
void writeFileAtomically(const std::string &fileName,
                         const std::function<void(const std::function<void(std::string_view)> &)> &produce);

} // namespace velmora
