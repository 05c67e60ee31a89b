#include "atomicfile.h"

#include "fileinput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace velmora {

namespace fs = std::filesystem;

void writeFileAtomically(const std::string &fileName,
                         const std::function<void(const std::function<void(std::string_view)> &)> &produce)
{
    auto fail = [&](const std::string &reason) { throw FileError(fileName + ": " + reason); };

    std::FILE *f = nullptr;
    std::string tempName;
    std::random_device random;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        tempName = fileName + ".velmora-" + std::to_string(random() % 1000000000u) + ".tmp";
        f = std::fopen(tempName.c_str(), "wbx"); // exclusive: never reuse someone's file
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

    std::error_code ec;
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
