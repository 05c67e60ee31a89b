#include "atomicfile.h"

#include "fileinput.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <unistd.h>

namespace velmora {

namespace fs = std::filesystem;

namespace {

using Produce = std::function<void(const std::function<void(std::string_view)> &)>;

int errorNumber() { return errno ? errno : EIO; }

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

// Writes the file itself, for a folder that takes no new file: the file
// keeps its permissions and links. When writing fails the old bytes are put
// back, so the file is as it was.
void writeInPlace(const std::string &fileName, const Produce &produce)
{
    const std::string old = readFileBytes(fileName);
    std::FILE *f = std::fopen(fileName.c_str(), "r+b");
    if (!f)
        throw FileError(fileName, std::strerror(errno));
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
    if (error != 0)
        restore(f, old);
    if (std::fclose(f) != 0 && error == 0)
        error = errorNumber();
    if (error != 0)
        throw FileError(fileName, std::strerror(error));
}

} // namespace

void writeFileAtomically(const std::string &fileName, const Produce &produce)
{
    auto fail = [&](const std::string &reason) { throw FileError(fileName, reason); };

    // The rename below would replace a file the user may not write (its
    // folder's permission is what a rename asks for): such a file is refused.
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(fileName, ec));
    if (exists && ::access(fileName.c_str(), W_OK) != 0)
        fail(std::strerror(errno));

    std::FILE *f = nullptr;
    std::string tempName;
    std::random_device random;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        tempName = fileName + ".velmora-" + std::to_string(random() % 1000000000u) + ".tmp";
        f = std::fopen(tempName.c_str(), "wbx"); // exclusive: never reuse someone's file
        if (!f && (errno == EACCES || errno == EPERM) && exists)
            return writeInPlace(fileName, produce);
        if (!f && errno != EEXIST)
            fail(std::strerror(errno));
    }
    if (!f)
        fail(std::strerror(EEXIST)); // every name tried was taken

    uint64_t written = 0;
    int error = 0;
    try {
        error = writeAll(f, produce, written);
    } catch (...) {
        std::fclose(f);
        std::remove(tempName.c_str());
        throw;
    }
    if (std::fclose(f) != 0 && error == 0)
        error = errorNumber();
    if (error != 0) {
        std::remove(tempName.c_str());
        fail(std::strerror(error));
    }

    const auto status = fs::status(fileName, ec);
    if (!ec && fs::exists(status))
        fs::permissions(tempName, status.permissions(), fs::perm_options::replace, ec);
    fs::rename(tempName, fileName, ec);
    if (ec) {
        std::remove(tempName.c_str());
        fail(ec.message());
    }
}

} // namespace velmora
