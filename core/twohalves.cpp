#include "twohalves.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace velmora {

void reserveThreadHeap(size_t bytes)
{
    // Blocks below the size that malloc serves from mapped memory of its
    // own (128 KiB), so that they come from the thread's heap; at most what
    // one such heap holds (64 MiB).
    constexpr size_t kBlock = size_t(64) << 10;
    constexpr size_t kMost = size_t(48) << 20;
    std::vector<void *> blocks;
    blocks.reserve(std::min(bytes, kMost) / kBlock);
    for (size_t k = 0; k < blocks.capacity(); ++k)
        if (void *block = std::malloc(kBlock))
            blocks.push_back(block);
    // In the order taken: the blocks merge as they go, and the heap is
    // trimmed once, at the end, without giving its size back.
    for (void *block : blocks)
        std::free(block);
}

} // namespace velmora
