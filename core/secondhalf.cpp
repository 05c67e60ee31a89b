// Where the second thread of a two-thread split starts (see secondhalf.h).

#include "secondhalf.h"

#include <cstring>

namespace velmora {

// Searches `half` bytes starting at from + half for the first "}" and returns the offset just past
// it. For example, with text of 10 bytes and from 0, it searches bytes 5 to 9.
size_t secondHalfStart(std::string_view text, size_t from)
{
    const size_t half = (text.size() - from) / 2;
    const void *brace = std::memchr(text.data() + from + half, '}', half);
    return brace ? static_cast<size_t>(static_cast<const char *>(brace) - text.data()) + 1 : 0;
}

uint64_t secondHalfStart(SharedFile &file, uint64_t size)
{
    // Scans from the middle of the file in chunks of up to 16 KiB and stops at the first "}".
    char chunk[1 << 14];
    for (uint64_t at = size / 2; at < size;) {
        const size_t got = file.readAt(at, chunk, static_cast<size_t>(std::min<uint64_t>(sizeof chunk, size - at)));
        // A read that returns nothing ends the search with the same 0 as finding no brace.
        if (got == 0)
            break;
        if (const void *brace = std::memchr(chunk, '}', got))
            return at + static_cast<uint64_t>(static_cast<const char *>(brace) - chunk) + 1;
        at += got;
    }
    return 0;
}

} // namespace velmora
