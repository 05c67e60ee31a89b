#include "cssparse.h"

#include "cssscan.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace velmora {

namespace {

// Bytes at which the structure scanners have to stop and look.
struct ByteClass {
    std::array<bool, 256> outside{}; // between rules: braces and opaque openers
    std::array<bool, 256> body{};    // inside a plain body: also ";", "*" and line breaks
    std::array<bool, 256> comment{}; // comment markers and opaque openers
    constexpr ByteClass()
    {
        for (unsigned char c : std::string_view("{}\"'\\(/")) {
            outside[c] = true;
            body[c] = true;
        }
        for (unsigned char c : std::string_view("/*\"'\\("))
            comment[c] = true;
        body[';'] = true;
        body['*'] = true;
        body['\r'] = true;
        body['\n'] = true;
        body['\t'] = true;
    }
};
constexpr ByteClass kBytes;

inline bool allBlank(std::string_view s)
{
    for (char c : s)
        if (!isBlank(c))
            return false;
    return true;
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// One line of comment normalisation, with the markers it holds.
struct CommentLine {
    std::string text;
    bool opener = false;
    bool closer = false;
};

// Cuts text so that every comment opener starts a line and every closer ends
// one. With `oneLine`, line breaks of the text are blanks (the text is one
// line of a file read as one line); otherwise they separate lines too.
std::vector<CommentLine> cutAtComments(std::string_view text, bool oneLine)
{
    std::vector<CommentLine> lines(1);
    auto appendPlain = [&](std::string_view piece) {
        if (oneLine) {
            appendAsOneLine(lines.back().text, piece);
            return;
        }
        size_t start = 0;
        for (size_t k = 0; k < piece.size(); ++k) {
            if (isLineEnd(piece[k])) {
                lines.back().text.append(piece.substr(start, k - start));
                if (piece[k] == '\r' && k + 1 < piece.size() && piece[k + 1] == '\n')
                    ++k;
                lines.emplace_back();
                start = k + 1;
            }
        }
        lines.back().text.append(piece.substr(start));
    };

    const size_t n = text.size();
    size_t plainStart = 0;
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            appendPlain(text.substr(plainStart, i - plainStart));
            lines.emplace_back();
            lines.back().opener = true;
            const size_t end = skipComment(text, i);
            const bool closed = end >= i + 4 && text.compare(end - 2, 2, "*/") == 0 &&
                                text.find("*/", i + 2) == end - 2;
            appendPlain(text.substr(i, end - i));
            if (closed) {
                lines.back().closer = true;
                lines.emplace_back();
            }
            i = end;
            plainStart = i;
        } else if (c == '*' && i + 1 < n && text[i + 1] == '/') {
            appendPlain(text.substr(plainStart, i + 2 - plainStart));
            lines.back().closer = true;
            lines.emplace_back();
            i += 2;
            plainStart = i;
        } else if (opensOpaque(text, i)) {
            i = skipOpaque(text, i);
        } else {
            ++i;
        }
    }
    appendPlain(text.substr(plainStart));
    if (lines.back().text.empty() && !lines.back().opener)
        lines.pop_back(); // the text after the last line break is no line

    // Every line of an open comment becomes a comment of its own.
    bool open = false;
    for (auto &line : lines) {
        open = open ? !line.closer : (line.opener && !line.closer);
        if (open) {
            if (line.opener)
                line.text += " */";
            else
                line.text = "/* " + line.text + " */";
        }
        if (line.closer && !line.opener)
            line.text.insert(0, "/*");
    }
    std::erase_if(lines, [](const CommentLine &l) { return l.text == "/**/"; });
    return lines;
}

// How a scan of a rule body ended.
enum class BodyEnd { Close, Nested, End };

// Appends the declaration and comment lines of the body that starts at
// text[start] to `items`, up to the "}" that closes it, a "{" that opens a
// nested block, or the end of the text. Returns the position of that brace
// (or the end). With `blankAtEnd`, a body running to the end of the text ends
// with one more blank (the line break a file read line by line ends with).
size_t scanBody(std::string_view text, size_t start, std::string &items, BodyEnd &how, bool blankAtEnd)
{
    // The bytes of a piece are copied to `items` run by run as the scan
    // passes them, line breaks and TABs becoming blanks; a piece holding a
    // comment is cut at its comments once it is complete.
    const size_t n = text.size();
    size_t pieceStart = start; // in text
    size_t lineStart = items.size(); // the piece's line in items
    size_t runStart = start;
    bool hasComment = false;
    auto finishPiece = [&](size_t end, bool atEnd) {
        if (!hasComment) {
            items.append(text.data() + runStart, end - runStart);
            if (atEnd && blankAtEnd)
                items.push_back(' ');
            if (allBlank(std::string_view(items).substr(lineStart)))
                items.resize(lineStart);
            else
                items += kCrLf;
        } else {
            items.resize(lineStart);
            std::string piece(text.substr(pieceStart, end - pieceStart));
            if (atEnd && blankAtEnd)
                piece.push_back(' ');
            for (const auto &line : cutAtComments(piece, true)) {
                if (!allBlank(line.text)) {
                    items += line.text;
                    items += kCrLf;
                }
            }
        }
        hasComment = false;
        pieceStart = runStart = end + 1;
        lineStart = items.size();
    };

    size_t i = start;
    for (;;) {
        i = skipToStop(text, i, kBytes.body);
        if (i >= n) {
            finishPiece(n, true);
            how = BodyEnd::End;
            return n;
        }
        const char c = text[i];
        switch (c) {
        case '\r':
        case '\n':
        case '\t':
            items.append(text.data() + runStart, i - runStart);
            items.push_back(' ');
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            runStart = i;
            break;
        case ';':
            finishPiece(i, false);
            ++i;
            break;
        case '{':
        case '}':
            finishPiece(i, false);
            how = c == '}' ? BodyEnd::Close : BodyEnd::Nested;
            return i;
        case '*':
            if (i + 1 < n && text[i + 1] == '/') {
                hasComment = true; // a closer without an opener
                ++i;
            }
            ++i;
            break;
        default: {
            if (c == '/' && i + 1 < n && text[i + 1] == '*')
                hasComment = true;
            const size_t end = skipOpaque(text, i);
            items.append(text.data() + runStart, i - runStart);
            appendAsOneLine(items, text.substr(i, end - i));
            i = runStart = end;
            break;
        }
        }
    }
}

// Appends the lines of a body handed over on its own: braces in it are text.
void appendBodyLines(std::string &items, std::string_view body)
{
    size_t pos = 0;
    BodyEnd how = BodyEnd::End;
    for (;;) {
        pos = scanBody(body, pos, items, how, false);
        if (how == BodyEnd::End)
            return;
        ++pos; // a stray brace only separates pieces
    }
}

std::string selectorName(std::string_view selector)
{
    std::string name;
    if (selector.find('*') == std::string_view::npos) { // no comment marker
        name.reserve(selector.size());
        appendAsOneLine(name, selector);
    } else {
        appendAsOneLine(name, StripComments(selector));
    }
    return name;
}

} // namespace

std::string readFileBytes(const std::string &fileName)
{
    // A folder opens for reading on some systems, and its "size" is no size.
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        throw FileError(fileName + ": " + std::strerror(EISDIR));
    std::FILE *f = std::fopen(fileName.c_str(), "rb");
    if (!f)
        throw FileError(fileName + ": " + std::strerror(errno));
    std::string data;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0)
            data.reserve(static_cast<size_t>(size));
        std::fseek(f, 0, SEEK_SET);
    }
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        data.append(buffer, got);
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed)
        throw FileError(fileName + ": " + std::strerror(err));
    return data;
}

void TCssParse::AddRule(std::string_view selector, std::string_view body)
{
    TCssClass rule;
    rule.Name = selectorName(selector);
    appendBodyLines(rule.ItemsText, body);
    ClassList.push_back(std::move(rule));
}

void TCssParse::ParseFile(const std::string &fileName) { ParseText(readFileBytes(fileName)); }

void TCssParse::ParseText(std::string_view text)
{
    ParseText(text, [this](TCssClass &&rule) { ClassList.push_back(std::move(rule)); });
}

namespace {

// Splits rules off the text from `pos` on, starting between rules. After
// each rule it calls atBoundary(position of the next rule's first byte);
// false stops the scan there. Returns where the scan stopped.
template <typename Emit, typename AtBoundary>
size_t scanRules(std::string_view text, size_t pos, bool endsWithBreak, Emit &&emit, AtBoundary &&atBoundary)
{
    const size_t n = text.size();
    std::string items; // reused: each rule gets a string of its exact size
    size_t i = pos;
    size_t selStart = i;
    while (i < n) {
        i = skipToStop(text, i, kBytes.outside);
        if (i >= n)
            break;
        const char c = text[i];
        if (c == '{') {
            const std::string_view prelude = text.substr(selStart, i - selStart);
            TCssClass rule;
            rule.Name = selectorName(prelude);
            items.clear();
            BodyEnd how = BodyEnd::End;
            size_t j = scanBody(text, i + 1, items, how, !endsWithBreak);
            if (how == BodyEnd::Nested) {
                // A block holding blocks is kept as it is, up to its closing brace.
                int depth = 1;
                while ((j = skipToStop(text, j, kBytes.outside)) < n) {
                    const char d = text[j];
                    if (d == '{') {
                        ++depth;
                        ++j;
                    } else if (d == '}') {
                        if (--depth == 0)
                            break;
                        ++j;
                    } else {
                        j = skipOpaque(text, j);
                    }
                }
                const size_t rawStart = selStart + (prelude.size() - trimmedLeft(prelude).size());
                rule.Verbatim = true;
                std::string_view raw = text.substr(rawStart, (j < n ? j + 1 : n) - rawStart);
                // A block left open runs to the end of the text; the blanks
                // there are not its own (the writer ends it with a line break).
                rule.Raw = std::string(j < n ? raw : trimmedRight(raw));
            } else {
                rule.ItemsText = items;
            }
            emit(std::move(rule));
            i = j < n ? j + 1 : n;
        } else if (c == '}') {
            TCssClass rule;
            rule.Name = selectorName(text.substr(selStart, i - selStart));
            emit(std::move(rule));
            ++i;
        } else {
            i = skipOpaque(text, i);
            continue;
        }
        selStart = i;
        if (!atBoundary(i))
            return i;
    }
    // Text after the last block is not a rule.
    return n;
}

} // namespace

void TCssParse::ParseText(std::string_view text, const std::function<void(TCssClass &&)> &onRule)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        HasBom = true;
        text.remove_prefix(3);
    }
    const size_t n = text.size();
    // A file read line by line ends its last line with a line break even
    // when the bytes do not: a block left open at the end keeps that blank.
    const bool endsWithBreak = n == 0 || isLineEnd(text[n - 1]);

    // Comments and statement at-rules before the first block.
    size_t i = 0;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i + 1 < n && text[i] == '/' && text[i + 1] == '*') {
            const size_t end = skipComment(text, i);
            Prologue.emplace_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (i < n && text[i] == '@') {
            size_t j = i + 1;
            while (j < n && text[j] != ';' && text[j] != '{' && text[j] != '}')
                j = opensOpaque(text, j) ? skipOpaque(text, j) : j + 1;
            if (j < n && text[j] == ';') {
                Prologue.emplace_back(text.substr(i, j + 1 - i));
                i = j + 1;
                continue;
            }
        }
        break;
    }

    const void *brace = n - i >= ParallelThreshold ? std::memchr(text.data() + i + (n - i) / 2, '}', (n - i) / 2) : nullptr;
    if (!brace) {
        scanRules(text, i, endsWithBreak, onRule, [](size_t) { return true; });
        return;
    }

    // Large texts: a second thread splits the second half, starting after a
    // "}" near the middle as if a rule ended there. Where the first thread
    // reaches a rule boundary that the second one also started a rule at,
    // both would split the rest alike (the split depends only on the text
    // from there on), so the second thread's rules are taken from there.
    // Were the guess wrong (the "}" sat in a comment, a string or a nested
    // block), the boundaries meet again later, or the first thread simply
    // goes on to the end.
    const size_t split = static_cast<const char *>(brace) - text.data() + 1;
    std::vector<size_t> starts{split}; // starts[k]: first byte of rules[k]
    std::vector<TCssClass> rules;
    // Room for a rule every 32 bytes: memory reserved but never written
    // costs nothing, while growing would copy every rule again and again.
    rules.reserve((n - split) / 32);
    starts.reserve((n - split) / 32 + 1);
    bool workerFailed = false;
    std::thread worker([&] {
        try {
            scanRules(text, split, endsWithBreak, [&](TCssClass &&rule) { rules.push_back(std::move(rule)); },
                      [&](size_t next) {
                          starts.push_back(next);
                          return true;
                      });
        } catch (...) {
            workerFailed = true; // the first thread does all the work then
        }
    });
    bool joined = false;
    size_t adopted = 0;
    bool adopt = false;
    try {
        scanRules(text, i, endsWithBreak, onRule, [&](size_t next) {
            if (next < split)
                return true;
            if (!joined) {
                worker.join();
                joined = true;
            }
            if (workerFailed)
                return true;
            const auto it = std::lower_bound(starts.begin(), starts.end(), next);
            if (it == starts.end() || *it != next)
                return true;
            adopted = static_cast<size_t>(it - starts.begin());
            adopt = true;
            return false;
        });
    } catch (...) {
        if (!joined)
            worker.join();
        throw;
    }
    if (!joined)
        worker.join();
    if (adopt)
        for (size_t k = adopted; k < rules.size(); ++k)
            onRule(std::move(rules[k]));
}

std::string StripComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t copyStart = 0;
    size_t i = 0;
    while (i < n) {
        i = skipToStop(text, i, kBytes.comment);
        if (i >= n)
            break;
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            out.append(text.substr(copyStart, i - copyStart));
            i = skipComment(text, i);
            copyStart = i;
        } else if (c == '*' && i + 1 < n && text[i + 1] == '/') {
            out.append(text.substr(copyStart, i - copyStart));
            i += 2;
            copyStart = i;
        } else if (opensOpaque(text, i)) {
            i = skipOpaque(text, i);
        } else {
            ++i;
        }
    }
    out.append(text.substr(copyStart));
    return out;
}

std::string SplitComments(std::string_view text)
{
    std::string out;
    for (const auto &line : cutAtComments(text, false)) {
        out += line.text;
        out += kCrLf;
    }
    return out;
}

int32_t kindOfSelector(std::string_view selectorName)
{
    std::string stripped;
    std::string_view classifying = selectorName;
    if (selectorName.find('*') != std::string_view::npos) { // may hold a comment marker
        stripped = StripComments(selectorName);
        classifying = stripped;
    }
    classifying = trimmedLeft(classifying);
    if (!classifying.empty() && classifying[0] == '.')
        return KindClass;
    if (!classifying.empty() && classifying[0] == '#')
        return KindId;
    return KindTag;
}

void Parse(Stylesheet &sheet, std::string_view text)
{
    sheet.Updating = true;
    sheet.clear();
    // Each rule becomes a node as soon as it is split off, so the text is
    // held once, in the nodes.
    int32_t index = 0;
    TCssParse parser;
    parser.ParseText(text, [&](TCssClass &&rule) {
        auto node = std::make_unique<TSelectorData>();
        node->Kind = kindOfSelector(rule.Name);
        node->Name = std::move(rule.Name);
        node->Name.erase(0, node->Name.size() - trimmedLeft(node->Name).size());
        node->Definition = std::move(rule.ItemsText);
        node->RuleIndex = index++;
        node->Verbatim = rule.Verbatim;
        node->Raw = std::move(rule.Raw);
        sheet.addNode(std::move(node));
    });
    sheet.HasBom = parser.HasBom;
    sheet.Prologue = std::move(parser.Prologue);
    sheet.Updating = false;
}

void ParseFile(Stylesheet &sheet, const std::string &fileName) { Parse(sheet, readFileBytes(fileName)); }

} // namespace velmora
