#pragma once
// Writing a file so that it is either wholly replaced or left untouched.

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// What saving onto something that is not a regular file (a device, a pipe)
// does: refuse (the editor), or write into it as a shell redirection does
// (velmora-cli: /dev/stdout, /dev/null, a pipe). It is never replaced.
enum class NotRegularFile { Refuse, WriteInto };

// Calls `produce` with a writer that appends bytes to a temporary file in
// the target's folder, flushes it to the disk and renames it over the
// target. On any failure the temporary file is removed, the target is
// untouched, and FileError names the target and the reason.
//
// - Through a symbolic link the file it names is written; the link stays.
// - The temporary file has the target's permissions (for a new file the
//   user's default) from its first byte; the target's owner and group are
//   kept where the system allows it. Its name is short whatever the
//   target's, and temporary files a killed save of the same target left are
//   removed.
// - A target the user may not write is refused.
// - A file with several names (hard links), or one whose folder takes no new
//   file, is written in place instead, its old bytes put back when that
//   fails.
void writeFileAtomically(const std::string &fileName,
                         const std::function<void(const std::function<void(std::string_view)> &)> &produce,
                         NotRegularFile notRegular = NotRegularFile::Refuse);

// The file `fileName` names once symbolic links are followed (it may not
// exist). Throws FileError for a loop of links.
std::string resolveLinks(const std::string &fileName);

// How the names of the temporary files of a save of `fileName` begin.
std::string temporaryNamePrefix(const std::string &fileName);

} // namespace velmora
