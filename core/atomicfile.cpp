#include "atomicfile.h"

#include "fileinput.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace fs = std::filesystem;

namespace {

using Produce = std::function<void(const std::function<void(std::string_view)> &)>;

// Symbolic links followed at most (as the system does).
constexpr int kMaxLinks = 40;

int errorNumber() { return errno ? errno : EIO; }

[[noreturn]] void fail(const std::string &fileName, int error) { throw FileError(fileName, std::strerror(error)); }

// Writes what `produce` gives into `f` and flushes it; returns 0 or the
// first error, and counts the bytes in `written`. An exception from
// `produce` goes on to the caller, which still owns `f`.
int writeAll(std::FILE *f, const Produce &produce, uint64_t &written)
{
    int error = 0;
    produce([&](std::string_view bytes) {
        if (error != 0 || bytes.empty())
            return;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            error = errorNumber();
        written += bytes.size();
    });
    if (std::fflush(f) != 0 && error == 0)
        error = errorNumber();
    return error;
}

// Puts the old bytes back over a file written in place. The file was
// overwritten, never truncated, so their room is still allocated.
void restore(std::FILE *f, const std::string &old)
{
    std::clearerr(f);
    std::rewind(f);
    std::fwrite(old.data(), 1, old.size(), f);
    std::fflush(f);
    [[maybe_unused]] const int ignored = ::ftruncate(::fileno(f), off_t(old.size()));
}

// Writes the file itself (a folder that takes no new file, a file with more
// than one name): the file keeps its permissions, owner and links. When
// writing fails the old bytes are put back, so the file is as it was.
void writeInPlace(const std::string &fileName, const Produce &produce)
{
    const std::string old = readFileBytes(fileName);
    std::FILE *f = std::fopen(fileName.c_str(), "r+be");
    if (!f)
        fail(fileName, errno);
    uint64_t written = 0;
    int error = 0;
    try {
        error = writeAll(f, produce, written);
    } catch (...) {
        restore(f, old);
        std::fclose(f);
        throw;
    }
    if (error == 0 && ::ftruncate(::fileno(f), off_t(written)) != 0)
        error = errorNumber();
    if (error == 0 && ::fsync(::fileno(f)) != 0)
        error = errorNumber();
    if (error != 0)
        restore(f, old);
    if (std::fclose(f) != 0 && error == 0)
        error = errorNumber();
    if (error != 0)
        fail(fileName, error);
}

// Writes what `produce` gives through a stream of its own on `fd`, which
// stays open; returns 0 or the first error. An exception from `produce` goes
// on to the caller, the stream closed.
int writeToDescriptor(int fd, const Produce &produce)
{
    std::FILE *f = ::fdopen(::dup(fd), "wb");
    if (!f)
        return errorNumber();
    uint64_t written = 0;
    int error = 0;
    try {
        error = writeAll(f, produce, written);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    if (std::fclose(f) != 0 && error == 0)
        error = errorNumber();
    return error;
}

// Writes into something that is not a regular file (a device, a pipe), as
// a shell redirection does.
void writeInto(const std::string &fileName, const Produce &produce)
{
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        fail(fileName, errno);
    int error = 0;
    try {
        error = writeToDescriptor(fd, produce);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (error != 0)
        fail(fileName, error);
}

// FNV-1a: a short, stable tag of the target's name for its temporary files.
uint32_t nameTag(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Removes the temporary files a killed save of the same target left. A save
// under way holds a lock on its file until it is renamed; the lock goes with
// the process, so a file that can be locked is left over.
void removeStaleTemporaries(const fs::path &folder, const std::string &prefix)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp"))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

} // namespace

std::string resolveLinks(const std::string &fileName)
{
    fs::path path = fileName;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec)
            return path.string();
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return path.string();
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    fail(fileName, ELOOP);
}

std::string temporaryNamePrefix(const std::string &fileName)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08" PRIx32, nameTag(fs::path(fileName).filename().string()));
    return std::string(".~velmora-") + tag + "-";
}

void writeFileAtomically(const std::string &fileName, const Produce &produce, NotRegularFile notRegular)
{
    // What the name stands for, links followed by the system (which also
    // knows where /dev/stdout and the like lead).
    struct stat st {};
    const bool exists = ::stat(fileName.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device, a pipe or a folder is never replaced by a file.
        if (notRegular == NotRegularFile::WriteInto && !S_ISDIR(st.st_mode))
            return writeInto(fileName, produce);
        throw FileError(fileName, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    // Through a symbolic link the file it names is written; the link stays.
    std::string target;
    if (char *real = exists ? ::realpath(fileName.c_str(), nullptr) : nullptr) {
        target = real;
        std::free(real);
    } else {
        target = resolveLinks(fileName); // a link to a file not there yet
    }
    // The rename below would replace a file the user may not write (its
    // folder's permission is what a rename asks for): such a file is refused.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        fail(fileName, errno);
    // A rename would part a file with several names from the others.
    if (exists && st.st_nlink > 1)
        return writeInPlace(target, produce);

    // The temporary file: beside the target, its name short whatever the
    // target's, its permissions the target's (for a new file the user's
    // default) from the first byte, locked while it is written.
    const fs::path folder = fs::path(target).parent_path();
    const std::string prefix = temporaryNamePrefix(target);
    removeStaleTemporaries(folder, prefix);
    const mode_t mode = exists ? (st.st_mode & 07777) : mode_t(0666);
    int fd = -1;
    std::string tempName;
    std::random_device random;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06u", unsigned(random() % 1000000u));
        tempName = (folder / (prefix + suffix + ".tmp")).string();
        fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS) && exists)
            return writeInPlace(target, produce);
        if (fd < 0 && errno != EEXIST)
            fail(fileName, errno);
    }
    if (fd < 0)
        fail(fileName, EEXIST); // every name tried was taken
    ::flock(fd, LOCK_EX);
    const auto discard = [&] {
        ::unlink(tempName.c_str());
        ::close(fd);
    };
    if (exists) {
        // Another user's file keeps its owner and group where the system
        // allows it; the mode is set again, as a change of owner clears some
        // of its bits.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
        }
        ::fchmod(fd, mode);
    }

    int error = 0;
    try {
        error = writeToDescriptor(fd, produce);
    } catch (...) {
        discard();
        throw;
    }
    // On the disk before it takes the target's name: a power loss leaves the
    // old file or the new one, never an empty one.
    if (error == 0 && ::fsync(fd) != 0)
        error = errorNumber();
    if (error != 0) {
        discard();
        fail(fileName, error);
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        error = errorNumber();
        discard();
        fail(fileName, error);
    }
    ::close(fd);
    // The new name itself on the disk too.
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace velmora
