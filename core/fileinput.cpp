// Reading files as bytes (see fileinput.h).

#include "fileinput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace velmora {

namespace {

// Fills buffer[0, size) as far as the file goes; returns the bytes read.
size_t readInto(std::FILE *f, char *buffer, size_t size, const std::string &fileName)
{
    const size_t got = size ? std::fread(buffer, 1, size, f) : 0;
    if (got < size && std::ferror(f))
        throw FileError(fileName, std::strerror(errno));
    return got;
}

} // namespace

FilePtr openForReading(const std::string &fileName)
{
    // A folder opens for reading on some systems, and its "size" is no size.
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        throw FileError(fileName, std::strerror(EISDIR));
    FilePtr f(std::fopen(fileName.c_str(), "rb"));
    if (!f)
        throw FileError(fileName, std::strerror(errno));
    return f;
}

size_t fileSize(std::FILE *f)
{
    size_t size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > 0)
            size = static_cast<size_t>(end);
    }
    std::fseek(f, 0, SEEK_SET);
    return size;
}

std::string readFileBytes(const std::string &fileName)
{
    const FilePtr f = openForReading(fileName);
    std::string data;
    // Straight into the string, then whatever the file grew by meanwhile.
    data.resize(fileSize(f.get()));
    data.resize(readInto(f.get(), data.data(), data.size(), fileName));
    char buffer[1 << 14];
    while (size_t got = readInto(f.get(), buffer, sizeof buffer, fileName))
        data.append(buffer, got);
    return data;
}

size_t SharedFile::readAt(uint64_t offset, char *to, size_t size)
{
    std::lock_guard lock(m_mutex);
    if (offset != m_position) {
        if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
            throw FileError(m_name, std::strerror(errno));
        m_position = offset;
    }
    const size_t got = readInto(m_file, to, size, m_name);
    m_position += got;
    return got;
}

} // namespace velmora
