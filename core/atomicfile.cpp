#include "atomicfile.h"

#include "fileinput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <unistd.h>

namespace velmora {

namespace fs = std::filesystem;

namespace {

using Produce = std::function<void(const std::function<void(std::string_view)> &)>;

// Writes the file itself, for a folder that takes no new file: the file
// keeps its permissions and links, but a failure halfway leaves it cut.
void writeInPlace(const std::string &fileName, const Produce &produce)
{
    std::FILE *f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        throw FileError(fileName + ": " + std::strerror(errno));
    int error = 0;
    auto write = [&](std::string_view bytes) {
        if (error == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            error = errno ? errno : EIO;
    };
    try {
        produce(write);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    if (std::fflush(f) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (std::fclose(f) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (error != 0)
        throw FileError(fileName + ": " + std::strerror(error));
}

} // namespace

void writeFileAtomically(const std::string &fileName, const Produce &produce)
{
    auto fail = [&](const std::string &reason) { throw FileError(fileName + ": " + reason); };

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

    int error = 0;
    auto write = [&](std::string_view bytes) {
        if (error == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            error = errno ? errno : EIO;
    };
    try {
        produce(write);
    } catch (...) {
        std::fclose(f);
        std::remove(tempName.c_str());
        throw;
    }
    if (std::fflush(f) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (std::fclose(f) != 0 && error == 0)
        error = errno ? errno : EIO;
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
