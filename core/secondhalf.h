#pragma once
// Splitting a large text or file into rules with two threads: a second
// thread splits the second half while the first splits from the start, and
// the first takes the second's rules over from the first rule both split
// alike. The rules themselves are found by the parser; this is the sharing.

#include "fileinput.h"
#include "twohalves.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

// Room for a rule every this many bytes when a second thread splits.
inline constexpr size_t kBytesPerRuleGuess = 32;
// The heap a model takes for each byte of stylesheet text, about.
inline constexpr size_t kModelBytesPerTextByte = 2;

// Where a second thread may start splitting text[from, end): just after the
// first "}" of its second half; 0 when there is none.
size_t secondHalfStart(std::string_view text, size_t from);
// The same for a file of `size` bytes, read through `file`.
uint64_t secondHalfStart(SharedFile &file, uint64_t size);

// The rules of a text from `split` on, split by a second thread while the
// first thread splits from the start. The second thread starts after a "}"
// as if a rule ended there. Where the first thread reaches a rule boundary
// that the second one also started a rule at, both would split the rest
// alike (the split depends only on the text from there on), so the second
// thread's rules are taken from there. Were the guess wrong (the "}" sat in
// a comment, a string or a nested block), the boundaries meet again later,
// or the first thread simply goes on to the end.
template <typename Rule>
class SecondHalf {
public:
    // `expectedRules` is room reserved up front: memory reserved but never
    // written costs nothing, while growing would copy every rule again.
    SecondHalf(size_t split, size_t expectedRules)
        : m_split(split)
        , m_starts{split}
    {
        m_rules.reserve(expectedRules);
        m_starts.reserve(expectedRules + 1);
    }
    ~SecondHalf()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    // Runs scan(emit, atBoundary) on the second thread: emit(Rule &&) for
    // each rule, atBoundary(next) with the position of the rule after it.
    // `heapBytes`: about what the rules will take.
    template <typename Scan>
    void start(Scan scan, size_t heapBytes)
    {
        m_worker = std::thread([this, scan, heapBytes] {
            try {
                reserveThreadHeap(heapBytes);
                scan([this](Rule &&rule) { m_rules.push_back(std::move(rule)); },
                     [this](size_t next) {
                         m_starts.push_back(next);
                         return true;
                     });
            } catch (...) {
                m_failed = true; // the first thread does all the work then
            }
        });
    }

    // The first thread's boundary test: false once `next` is where the
    // second thread started a rule, and the first thread stops there.
    bool goOn(size_t next)
    {
        if (next < m_split)
            return true; // the second thread's work is still ahead
        if (m_worker.joinable())
            m_worker.join();
        if (m_failed)
            return true;
        const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), next);
        if (it == m_starts.end() || *it != next)
            return true;
        m_adopted = static_cast<size_t>(it - m_starts.begin());
        m_adopt = true;
        return false;
    }

    // True once finish() has handed over the second thread's rules.
    bool adopted() const { return m_adopt; }

    // Once the first thread has stopped: hands the second thread's rules
    // from the meeting point on to take(Rule &&).
    template <typename Take>
    void finish(Take &&take)
    {
        if (m_worker.joinable())
            m_worker.join();
        if (m_adopt)
            for (size_t k = m_adopted; k < m_rules.size(); ++k)
                take(std::move(m_rules[k]));
    }

private:
    const size_t m_split;
    std::vector<size_t> m_starts; // m_starts[k]: first byte of m_rules[k]
    std::vector<Rule> m_rules;
    std::thread m_worker;
    bool m_failed = false;
    size_t m_adopted = 0;
    bool m_adopt = false;
};

} // namespace velmora
