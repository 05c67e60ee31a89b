#pragma once
// Reading files as bytes: whole, or a block at a time by one or two threads,
// each from its own position in one open file. FileError is what reading and
// writing files throw.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace velmora {

// A file that cannot be read or written. what() names the file and the
// reason ("/tmp/a.css: Permission denied"); file() and reason() give them
// apart, for reports that word the two separately.
class FileError : public std::runtime_error {
public:
    FileError(const std::string &file, const std::string &reason)
        : std::runtime_error(file + ": " + reason)
        , m_file(file)
        , m_reason(reason)
    {
    }

    const std::string &file() const { return m_file; }
    const std::string &reason() const { return m_reason; }

private:
    std::string m_file;
    std::string m_reason;
};

// Reads a whole file as bytes; throws FileError.
std::string readFileBytes(const std::string &fileName);

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading in binary mode; a folder is refused. Throws FileError.
FilePtr openForReading(const std::string &fileName);

// The size of an open file, or 0 when it cannot be told; leaves the file at its start.
size_t fileSize(std::FILE *f);

// One open file read by one or two threads, each from its own position:
// a read seeks first unless the file already stands there, so a file that
// is read in order (a pipe) is never asked to seek.
class SharedFile {
public:
    SharedFile(std::FILE *f, const std::string &fileName)
        : m_file(f)
        , m_name(fileName)
    {
    }

    // Fills to[0, size) from `offset` on as far as the file goes; returns
    // the bytes read. Throws FileError.
    size_t readAt(uint64_t offset, char *to, size_t size);

private:
    std::FILE *m_file;
    const std::string &m_name;
    std::mutex m_mutex;
    uint64_t m_position = 0;
};

// A reader's way through a SharedFile, from a start offset on.
struct FileCursor {
    SharedFile &file;
    uint64_t position;
    size_t read(char *to, size_t size)
    {
        const size_t got = file.readAt(position, to, size);
        position += got;
        return got;
    }
};

} // namespace velmora
