#pragma once
// Work over many rules shared by two threads: the machines this editor runs
// on have at least two cores, and a large stylesheet keeps both busy.

#include "stylesheet.h"

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace velmora {

// Texts, files and rule lists from this many bytes on are worked on by two threads.
inline constexpr size_t kParallelThreshold = size_t(1) << 20;

// Readies the calling thread's share of the heap for about `bytes` of small
// allocations. A new thread allocates from a heap of its own, which glibc
// grows a page at a time, each step a system call that also stalls the
// other thread's page faults: thousands of them for a large sheet. Taking
// the room once, in large steps, and handing it back leaves the heap that
// large. Elsewhere it only costs a few allocations.
void reserveThreadHeap(size_t bytes);

// Calls work(begin, end) for [0, split) on the calling thread and for
// [split, count) on a second thread, and returns once both are done. The
// two calls must not touch the same data. An exception thrown by either is
// rethrown here once both have ended (the calling thread's first).
template <typename Work>
void inTwoHalves(size_t count, size_t split, Work &&work)
{
    if (split == 0 || split >= count) {
        work(size_t(0), count);
        return;
    }
    std::exception_ptr secondFailure;
    std::thread second([&] {
        try {
            work(split, count);
        } catch (...) {
            secondFailure = std::current_exception();
        }
    });
    try {
        work(size_t(0), split);
    } catch (...) {
        second.join();
        throw;
    }
    second.join();
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

// The Definition bytes of all the nodes.
inline size_t definitionBytes(const std::vector<TSelectorData *> &nodes)
{
    size_t total = 0;
    for (const TSelectorData *node : nodes)
        total += node->Definition.size();
    return total;
}

// Where to cut `nodes` so that both parts hold about as many Definition
// bytes; 0 (no cut) when all of them hold fewer than `threshold`.
inline size_t halfwayByDefinitions(const std::vector<TSelectorData *> &nodes, size_t threshold)
{
    const size_t total = definitionBytes(nodes);
    if (total < threshold)
        return 0;
    size_t bytes = 0;
    for (size_t k = 0; k < nodes.size(); ++k) {
        bytes += nodes[k]->Definition.size();
        if (bytes >= total / 2)
            return k + 1;
    }
    return 0;
}

} // namespace velmora
