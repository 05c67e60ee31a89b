#include "writer.h"

#include "atomicfile.h"
#include "cssscan.h"
#include "ruleorder.h"
#include "shorthands.h"
#include "text.h"
#include "twohalves.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace velmora {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Collects small pieces and hands them to the sink in large blocks.
class BufferedSink {
public:
    // The owner flushes at the end: a sink may throw, which a destructor must not pass on.
    explicit BufferedSink(const TextSink &sink)
        : m_sink(sink)
    {
        m_buffer.reserve(kBlock + 4096);
    }
    std::string &buffer() { return m_buffer; }
    void maybeFlush()
    {
        if (m_buffer.size() >= kBlock)
            flush();
    }
    void flush()
    {
        if (!m_buffer.empty())
            m_sink(m_buffer);
        m_buffer.clear();
    }
    // A large piece goes to the sink as it is, not through the buffer.
    void put(std::string_view piece)
    {
        if (piece.size() < kBlock) {
            m_buffer += piece;
            maybeFlush();
            return;
        }
        flush();
        m_sink(piece);
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    const TextSink &m_sink;
    std::string m_buffer;
};

// Collects text in one string sized up front, for a slice of the sheet
// written on either thread.
class TextCollector {
public:
    explicit TextCollector(size_t expected) { m_text.reserve(expected); }
    std::string &buffer() { return m_text; }
    void maybeFlush() {}
    void put(std::string_view piece) { m_text += piece; }

private:
    std::string m_text;
};

// True when a string of the text runs to its line's end. Without comments
// and escapes, every quote outside a string opens one.
bool holdsOpenString(std::string_view text)
{
    const char *d = text.data();
    const size_t n = text.size();
    // The next quote of either kind, in text order.
    const char *nextDouble = static_cast<const char *>(std::memchr(d, '"', n));
    const char *nextSingle = static_cast<const char *>(std::memchr(d, '\'', n));
    for (;;) {
        const char *q = !nextDouble ? nextSingle : !nextSingle ? nextDouble : std::min(nextDouble, nextSingle);
        if (!q)
            return false;
        bool closed = false;
        const size_t end = skipString(text, static_cast<size_t>(q - d), closed);
        if (!closed)
            return true;
        if (nextDouble && nextDouble < d + end)
            nextDouble = static_cast<const char *>(std::memchr(d + end, '"', n - end));
        if (nextSingle && nextSingle < d + end)
            nextSingle = static_cast<const char *>(std::memchr(d + end, '\'', n - end));
    }
}

// True when a "(" of the text may lack its ")" on its line. Any "(" in a
// string found here only sends the text to the careful writer, which looks
// closer.
bool holdsOpenParenthesis(std::string_view text)
{
    const char *d = text.data();
    const size_t n = text.size();
    for (size_t i = 0;;) {
        const void *p = i < n ? std::memchr(d + i, '(', n - i) : nullptr;
        if (!p)
            return false;
        const size_t open = static_cast<const char *>(p) - d;
        i = skipOpaque(text, open);
        // A group closed on a later line is open at the end of its own.
        if (i >= n || std::memchr(d + open, '\r', i - open))
            return true;
    }
}

// True when a Definition needs the careful writer: a comment may span lines
// and takes no ";", a string, comment or parenthesis left open would swallow
// what follows it. Most Definitions hold none, and are written line by line
// at once.
bool needsCarefulLines(const std::string &def)
{
    if (def.find("/*") != std::string::npos)
        return true;
    const size_t n = def.size();
    // An escaped quote or parenthesis opens nothing: escapes are left to the careful writer.
    const bool quotes = std::memchr(def.data(), '"', n) || std::memchr(def.data(), '\'', n);
    const bool parens = std::memchr(def.data(), '(', n);
    if ((quotes || parens) && std::memchr(def.data(), '\\', n))
        return true;
    return (quotes && holdsOpenString(def)) || (parens && holdsOpenParenthesis(def));
}

// True when the text ends with a backslash that escapes what follows it.
bool endsWithEscape(std::string_view text)
{
    size_t count = 0;
    while (count < text.size() && text[text.size() - 1 - count] == '\\')
        ++count;
    return count % 2 == 1;
}

// A backslash at the end of a line would take the ";" or closer written
// after it (or the line break) as its own: a blank goes between.
void keepOutOfEscape(std::string &out)
{
    if (endsWithEscape(out))
        out += ' ';
}

// The lines of `def` written as a body, for Definitions that may hold
// comments or strings. Empty lines are handled as in appendRule.
void appendCarefulBody(std::string &out, std::string_view def, bool clean)
{
    const size_t n = def.size();
    bool droppedLast = false; // the line before was an empty line left out
    size_t from = 0;
    for (;;) {
        while (from < n && isBlank(def[from]) && def[from] != '\r')
            ++from;
        LineEnding open;
        const size_t eol = declarationLineEnd(def, from, true, &open);
        const std::string_view line = def.substr(from, eol - from);
        if (eol >= n && line.empty())
            break; // after the final CR LF
        if (line.empty()) {
            // The source text leaves empty lines out (every other one of a
            // run, as replacing CR LF ";" CR LF by CR LF does).
            if (clean && !droppedLast) {
                droppedLast = true;
            } else {
                out += ";\r\n";
                droppedLast = false;
            }
        } else {
            droppedLast = false;
            if (open.openQuote && !open.openParens) {
                // The string runs to the line's end: a ";" after it would be
                // read as part of it, so it goes on the next line, and the
                // blanks at the end (inside the string) would grow with
                // every save.
                out += trimmedRight(line);
                keepOutOfEscape(out);
                out += "\r\n;\r\n";
            } else {
                // What is left open would swallow the rest of the sheet; only
                // a line at the end of a file can leave it so, and the end of
                // the file closes it all the same.
                if (open.openComment) {
                    // The comment ran to the end of the Definition: its final
                    // CR LF, and blanks before it, are no part of it.
                    out += trimmedRight(line);
                    closeComment(out);
                } else {
                    out += line;
                    keepOutOfEscape(out);
                }
                if (open.openParens) {
                    if (open.openQuote)
                        out += open.openQuote;
                    out.append(size_t(open.openParens), ')');
                }
                out += isCommentLine(line) ? "\r\n" : ";\r\n"; // a comment alone takes no ";"
            }
        }
        if (eol >= n)
            break;
        from = eol + 2;
    }
}

// Appends the rule text of a plain node followed by CR LF: the comments that
// lead it (from `leadingFrom` on), the selector, and the body. With `clean`
// (the source text), empty lines are left out.
void appendRule(std::string &out, const TSelectorData &node, bool clean, size_t leadingFrom = 0)
{
    if (leadingFrom < node.leading().size()) {
        out += std::string_view(node.leading()).substr(leadingFrom);
        out += kCrLf;
    }
    const size_t start = out.size();
    const std::string_view name = trimmedRight(node.nameWithComments().empty() ? node.Name : node.nameWithComments());
    const std::string &def = node.Definition;
    const size_t n = def.size();
    if (needsCarefulLines(def)) {
        out.reserve(start + name.size() + n + n / 2 + 16);
        out += name;
        out += "\r\n{\r\n";
        appendCarefulBody(out, def, clean);
        out += "\r\n}\r\n";
        return;
    }
    const char *d = def.data();
    // Written in place: a line gains at most its ";", and a line of the
    // Definition takes at least its CR LF.
    out.resize(start + name.size() + n + n / 2 + 10);
    char *const begin = out.data();
    char *w = begin + start;
    auto put = [&w](const char *bytes, size_t count) {
        std::memcpy(w, bytes, count);
        w += count;
    };
    put(name.data(), name.size());
    put("\r\n{\r\n", 5);
    bool droppedLast = false; // see appendCarefulBody
    size_t from = 0;
    for (;;) {
        // Leading blanks are left out: reading the file back turns the line
        // break before a declaration into one more blank.
        while (from < n && isBlank(d[from]) && d[from] != '\r')
            ++from;
        size_t eol = from;
        for (;;) {
            const void *cr = eol < n ? std::memchr(d + eol, '\r', n - eol) : nullptr;
            eol = cr ? static_cast<const char *>(cr) - d : n;
            if (eol + 1 >= n || d[eol + 1] == '\n')
                break;
            ++eol;
        }
        if (eol + 1 >= n) {
            put(d + from, n - from);
            break;
        }
        if (eol == from && clean && !droppedLast) {
            droppedLast = true;
        } else {
            droppedLast = false;
            put(d + from, eol - from);
            if (endsWithEscape(std::string_view(d + from, eol - from)))
                put(" ", 1); // see keepOutOfEscape
            put(";\r\n", 3);
        }
        from = eol + 2;
    }
    put("\r\n}\r\n", 5);
    out.resize(static_cast<size_t>(w - begin));
}

// What saving stores in a plain node before writing it: box longhands
// compressed into shorthands.
void prepareForSaving(TSelectorData &node) { compressBordersIn(node.Definition); }

// Appends the text of nodes[begin, end) to `out` (a BufferedSink or a
// TextCollector); saving stores each plain node's compressed Definition first.
// The leading comments of nodes[0] are written from `firstLeadingFrom` on.
template <typename Out>
void writeNodes(const std::vector<TSelectorData *> &nodes, size_t begin, size_t end, bool forSaving, Out &out,
                size_t firstLeadingFrom)
{
    for (size_t k = begin; k < end; ++k) {
        TSelectorData &node = *nodes[k];
        if (node.Verbatim) {
            out.put(node.Raw);
            out.buffer() += kCrLf;
            continue;
        }
        ensureFinalCrLf(node.Definition);
        if (forSaving)
            prepareForSaving(node);
        appendRule(out.buffer(), node, !forSaving, k == 0 ? firstLeadingFrom : 0);
        out.maybeFlush();
    }
}

// The most bytes the text of nodes[begin, end) takes (see appendRule).
size_t writtenSizeBound(const std::vector<TSelectorData *> &nodes, size_t begin, size_t end)
{
    size_t bytes = 0;
    for (size_t k = begin; k < end; ++k) {
        const TSelectorData &node = *nodes[k];
        bytes += node.Verbatim ? node.Raw.size() + 2
                               : node.leading().size() + node.nameWithComments().size() + node.Name.size() +
                                     node.Definition.size() * 3 / 2 + 16;
    }
    return bytes;
}

// Slices of about this many bytes of Definitions are what two threads share
// when a large sheet is saved.
constexpr size_t kSliceBytes = size_t(256) << 10;

// Where the slices of `nodes` begin, and the end.
std::vector<size_t> sliceBounds(const std::vector<TSelectorData *> &nodes)
{
    std::vector<size_t> bounds{0};
    size_t bytes = 0;
    for (size_t k = 0; k < nodes.size(); ++k) {
        bytes += nodes[k]->Verbatim ? nodes[k]->Raw.size() : nodes[k]->Definition.size();
        if (bytes >= kSliceBytes) {
            bounds.push_back(k + 1);
            bytes = 0;
        }
    }
    if (bounds.back() != nodes.size())
        bounds.push_back(nodes.size());
    return bounds;
}

// Saves the nodes in slices shared by two threads. Each thread takes the
// next slice, compresses it and writes its text into a string of its own;
// the calling thread also hands the finished slices to the sink in order, so
// that writing out goes on while the second thread is still compressing.
// Should the second thread fail, the calling thread writes what it left.
void saveNodesInSlices(const std::vector<TSelectorData *> &nodes, BufferedSink &out, size_t firstLeadingFrom)
{
    const std::vector<size_t> bounds = sliceBounds(nodes);
    const size_t slices = bounds.size() - 1;
    std::vector<std::string> texts(slices);
    std::vector<char> done(slices, 0); // guarded by `mutex`, as `texts` and `helperEnded`
    bool helperEnded = false;
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};

    auto render = [&](size_t k) {
        TextCollector text(writtenSizeBound(nodes, bounds[k], bounds[k + 1]));
        writeNodes(nodes, bounds[k], bounds[k + 1], true, text, firstLeadingFrom);
        std::lock_guard lock(mutex);
        texts[k] = std::move(text.buffer());
        done[k] = 1;
    };
    std::thread helper([&] {
        try {
            for (size_t k; !stop && (k = next++) < slices;) {
                render(k);
                finished.notify_one();
            }
        } catch (...) {
            // The calling thread writes the slice this one was on.
        }
        {
            std::lock_guard lock(mutex);
            helperEnded = true;
        }
        finished.notify_one();
    });
    size_t written = 0;
    // Hands the finished slices to the sink in order; with `wait`, all of them.
    auto handOver = [&](bool wait) {
        while (written < slices) {
            std::unique_lock lock(mutex);
            if (!done[written]) {
                if (!wait)
                    return;
                finished.wait(lock, [&] { return done[written] || helperEnded; });
                if (!done[written]) {
                    lock.unlock();
                    render(written); // left by a second thread that failed
                    continue;
                }
            }
            const std::string text = std::move(texts[written]);
            lock.unlock();
            out.put(text);
            ++written;
        }
    };
    try {
        for (size_t k; (k = next++) < slices;) {
            render(k);
            handOver(false);
        }
        handOver(true);
    } catch (...) {
        stop = true;
        helper.join();
        throw;
    }
    helper.join();
}

// A file's first comment is read as its header. When regrouping puts first
// a rule led by several comments and there is no header, the first of them
// becomes the header when the file is read back, and is written on a line
// of its own: it is written so at once, so that the next save changes
// nothing. Returns where the rest of the rule's comments begin.
size_t writeHeaderOfFirstRule(const Stylesheet &sheet, const std::vector<TSelectorData *> &nodes, std::string &out)
{
    if (!sheet.Prologue.empty() || nodes.empty() || nodes[0]->Verbatim)
        return 0;
    const std::string_view leading = nodes[0]->leading();
    if (!leading.starts_with("/*"))
        return 0;
    const size_t end = skipComment(leading, 0);
    const size_t next = end + (leading.size() - end - trimmedLeft(leading.substr(end)).size());
    if (next >= leading.size())
        return 0; // one comment: read back as the header, it is written the same
    out += leading.substr(0, end);
    out += kCrLf;
    return next;
}

void writeText(Stylesheet &sheet, const TextSink &sink, bool forSaving)
{
    BufferedSink out(sink);
    if (forSaving && sheet.HasBom)
        out.buffer() += kBom;
    for (const auto &item : sheet.Prologue) {
        out.buffer() += item;
        out.buffer() += kCrLf;
    }
    const std::vector<TSelectorData *> nodes = writingOrder(sheet);
    const size_t firstLeadingFrom = writeHeaderOfFirstRule(sheet, nodes, out.buffer());
    // Saving compresses: a large sheet is worth a second thread. The source
    // text is streamed by one thread as fast as two would write it.
    if (forSaving && definitionBytes(nodes) >= kParallelThreshold)
        saveNodesInSlices(nodes, out, firstLeadingFrom);
    else
        writeNodes(nodes, 0, nodes.size(), forSaving, out, firstLeadingFrom);
    out.put(sheet.Epilogue);
    out.flush();
}

void writeSheet(Stylesheet &sheet, const TextSink &sink, bool forSaving)
{
    if (!(forSaving && sheet.HasBom)) {
        // Text that begins with the bytes of a byte-order mark (one that
        // stood inside the file) would lose them when read back, as a mark
        // is: one more goes first. The first piece holds more than 3 bytes.
        bool first = true;
        const TextSink guarded = [&](std::string_view piece) {
            if (first && piece.starts_with(kBom))
                sink(kBom);
            first = first && piece.empty();
            sink(piece);
        };
        writeText(sheet, guarded, forSaving);
    } else {
        writeText(sheet, sink, forSaving);
    }
}

} // namespace

void ensureFinalCrLf(std::string &definition)
{
    if (definition.size() < 2 || definition.compare(definition.size() - 2, 2, kCrLf) != 0)
        definition += kCrLf;
}

std::vector<TSelectorData *> writingOrder(const Stylesheet &sheet)
{
    return canRegroup(sheet) ? sheet.nodesInTreeOrder() : sheet.nodesInFileOrder();
}

namespace {

// About the size of the sheet's text: a large text grown by doubling would
// be copied several times over.
size_t textBytesEstimate(const Stylesheet &sheet)
{
    size_t total = sheet.Epilogue.size();
    for (const auto &item : sheet.Prologue)
        total += item.size() + 2;
    for (const TSelectorData *node : writingOrder(sheet))
        total += node->Name.size() + node->Definition.size() + node->Raw.size() + node->leading().size() + 8;
    return total;
}

} // namespace

void writeCss(Stylesheet &sheet, const TextSink &sink) { writeSheet(sheet, sink, false); }

void writeSavedCss(Stylesheet &sheet, const TextSink &sink)
{
    if (sheet.Form == UnicodeForm::Utf8)
        return writeSheet(sheet, sink, true);
    // A UTF-16 or UTF-32 file is written back in its own form.
    std::string text;
    text.reserve(textBytesEstimate(sheet));
    writeSheet(
        sheet, [&](std::string_view piece) { text += piece; }, true);
    sink(unicodeFormFromUtf8(text, sheet.Form));
}

std::string getCss(Stylesheet &sheet)
{
    std::string text;
    text.reserve(textBytesEstimate(sheet));
    writeCss(sheet, [&](std::string_view piece) { text += piece; });
    return text;
}

std::string savedCssText(Stylesheet &sheet)
{
    std::string text;
    writeSavedCss(sheet, [&](std::string_view piece) { text += piece; });
    return text;
}

void saveCssTree(Stylesheet &sheet, const std::string &fileName, NotRegularFile notRegular)
{
    writeFileAtomically(
        fileName, [&](const auto &write) { writeSavedCss(sheet, write); }, notRegular);
    sheet.Modified = false;
}

} // namespace velmora
