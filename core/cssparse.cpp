// Splitting stylesheet text and files into rules (see cssparse.h).

#include "cssparse.h"

#include "cssscan.h"
#include "encoding.h"
#include "fileinput.h"
#include "secondhalf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace velmora {

namespace {

// Bytes at which the structure scanners have to stop and look.
struct ByteClass {
    std::array<bool, 256> outside{}; // between rules: braces, opaque openers and "@"
    std::array<bool, 256> body{};    // inside a plain body: braces, opaque openers and ";"
    constexpr ByteClass()
    {
        for (unsigned char c : std::string_view("{}\"'\\(/")) {
            outside[c] = true;
            body[c] = true;
        }
        body[';'] = true;
        outside['@'] = true;
    }
};
constexpr ByteClass kBytes;

// Appends the lines of a declaration piece (the text between two ";") that
// holds comments: each comment before the declaration on a line of its own,
// then the declaration on one line with the comments inside it. Comments keep
// their bytes; nothing is left out but the blanks around the pieces.
void appendCommentedPiece(std::string &items, std::string_view piece)
{
    const size_t n = piece.size();
    size_t i = 0;
    for (;;) {
        while (i < n && isBlank(piece[i]))
            ++i;
        if (!opensComment(piece, i))
            break;
        const size_t end = skipComment(piece, i);
        items.append(piece.substr(i, end - i));
        if (!isClosedComment(piece, i, end))
            closeComment(items);
        items += kCrLf;
        i = end;
    }
    if (i >= n)
        return;
    appendKeepingComments(items, piece.substr(i));
    items += kCrLf;
}

// True when, after the line break at text[i], a declaration follows before
// the ";" or brace that ends the piece.
bool declarationFollows(std::string_view text, size_t i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i < text.size() && text[i] != ';' && text[i] != '}' && text[i] != '{';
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
    // A piece (up to ";" or a brace) is copied whole once its end is found,
    // line breaks and TABs becoming blanks; a piece holding a comment is cut
    // at its comments instead.
    const size_t n = text.size();
    size_t pieceStart = start;
    size_t copyStart = start;        // bytes of the piece before it are in `items` already
    size_t lineStart = items.size(); // the piece's line in `items`
    bool hasComment = false;         // or a string left open inside parentheses
    auto finishPiece = [&](size_t end, bool atEnd) {
        const std::string_view piece = text.substr(pieceStart, end - pieceStart);
        if (!hasComment && !allBlank(piece)) {
            appendAsOneLine(items, text.substr(copyStart, end - copyStart));
            if (atEnd && blankAtEnd)
                items.push_back(' ');
            items += kCrLf;
        } else {
            // Blanks stay blanks as one line: a blank piece is dropped.
            items.resize(lineStart);
            if (hasComment) {
                std::string copy(piece);
                if (atEnd && blankAtEnd)
                    copy.push_back(' ');
                appendCommentedPiece(items, copy);
            }
        }
        hasComment = false;
        pieceStart = copyStart = end + 1;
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
        case ';':
            finishPiece(i, false);
            ++i;
            break;
        case '{':
        case '}':
            finishPiece(i, false);
            how = c == '}' ? BodyEnd::Close : BodyEnd::Nested;
            return i;
        default: {
            size_t end;
            if (c == '"' || c == '\'') {
                bool closed = false;
                end = skipString(text, i, closed);
                if (!closed && end < n && declarationFollows(text, end)) {
                    // A string left open ends at its line's end, and so does
                    // its declaration when another follows on the next line:
                    // written on one line, the string would run into it.
                    finishPiece(end, false);
                    i = end + 1;
                    break;
                }
                hasComment = hasComment || holdsEscapedBreak(text.substr(i, end - i));
            } else if (c == '(') {
                bool needsCare = false;
                end = skipParens(text, i, needsCare);
                hasComment = hasComment || needsCare; // a piece whose one line needs care
            } else {
                hasComment = hasComment || (c == '/' && i + 1 < n && text[i + 1] == '*');
                end = skipOpaque(text, i);
            }
            if (text[end - 1] == '\r' && end < n && text[end] == '\n') {
                // An escaped CR: it and the LF after it are two line breaks,
                // each one blank, not one CR LF.
                appendAsOneLine(items, text.substr(copyStart, end - copyStart));
                copyStart = end;
            }
            i = end;
            break;
        }
        }
    }
}

// Appends the name of a rule: its selector text without comments, as one line.
void appendSelectorName(std::string &name, std::string_view selector)
{
    if (!holdsComment(selector)) {
        name.reserve(name.size() + selector.size());
        appendAsOneLine(name, selector);
    } else {
        appendAsOneLine(name, StripComments(selector));
    }
}

// Splits the text before a rule's "{" into the run of comments that leads it
// (kept byte for byte) and the selector: Name without comments, as one line,
// leading blanks removed; NameWithComments the same with its comments kept,
// only when it holds any.
void fillSelector(std::string &leading, std::string &nameWithComments, std::string &name, std::string_view prelude)
{
    prelude = trimmedLeft(prelude);
    const bool quoted = prelude.find('"') != std::string_view::npos || prelude.find('\'') != std::string_view::npos;
    if (!holdsComment(prelude) && !(quoted && holdsBrokenString(prelude))) {
        name.reserve(name.size() + prelude.size());
        appendAsOneLine(name, prelude);
        return;
    }
    const size_t n = prelude.size();
    size_t i = 0;
    while (opensComment(prelude, i)) {
        const size_t end = skipComment(prelude, i);
        leading.assign(prelude.substr(0, end));
        if (!isClosedComment(prelude, i, end))
            closeComment(leading);
        i = end;
        while (i < n && isBlank(prelude[i]))
            ++i;
    }
    const std::string_view selector = prelude.substr(i);
    if (holdsComment(selector) || (quoted && holdsBrokenString(selector))) {
        appendKeepingComments(nameWithComments, selector);
        appendAsOneLine(name, StripComments(selector));
        name.erase(0, name.size() - trimmedLeft(name).size()); // blanks after a stray "*/"
    } else {
        appendAsOneLine(name, selector);
    }
}

// A rule as split off the text, its pieces still pointing into the text.
struct SplitRule {
    std::string_view prelude;           // from the end of the previous rule to "{" (or a stray "}")
    const std::string *items = nullptr; // a plain block: its declaration and comment lines
    bool verbatim = false;
    std::string_view raw; // a verbatim block: its bytes as kept
};

// The scanners look at most this many bytes past the closing brace of a
// rule (a CR LF pair, a comment opener): a rule ending that far from the end
// of a text that is only the first part of a file splits as it would in the
// whole file.
constexpr size_t kLookahead = 4;

// Given text[i] == '@', the position of the ";", "{" or "}" that ends the
// at-rule's prelude (outside strings, comments and parentheses), or the end.
size_t atRuleEnd(std::string_view text, size_t i)
{
    const size_t n = text.size();
    size_t j = i + 1;
    while (j < n && text[j] != ';' && text[j] != '{' && text[j] != '}')
        j = opensOpaque(text, j) ? skipOpaque(text, j) : j + 1;
    return j;
}

// Splits rules off the text from `pos` on, starting between rules, and hands
// each to emit(const SplitRule &). After each rule it calls atBoundary
// (position of the next rule's first byte); false stops the scan there.
// A statement at-rule ("@import ...;") between rules is a verbatim rule of
// its own. With `partial` the text is only the start of what is read: a rule
// whose scan comes near its end is left for a later call with more text.
// Returns where the scan stopped: the first byte after the last rule (where
// the text after the last block begins), or the first byte of the rule not
// split.
template <typename Emit, typename AtBoundary>
size_t scanRules(std::string_view text, size_t pos, bool endsWithBreak, bool partial, Emit &&emit,
                 AtBoundary &&atBoundary)
{
    const size_t n = text.size();
    // The first position a rule of a partial text may not reach.
    const size_t limit = !partial ? n + 1 : n > kLookahead ? n - kLookahead : 0;
    std::string items; // reused: each rule gets a string of its exact size
    size_t i = pos;
    size_t selStart = i;
    while (i < n) {
        i = skipToStop(text, i, kBytes.outside);
        if (i >= n)
            break;
        const char c = text[i];
        SplitRule rule;
        if (c == '{') {
            rule.prelude = text.substr(selStart, i - selStart);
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
                if (j >= limit)
                    return selStart;
                const size_t rawStart = selStart + (rule.prelude.size() - trimmedLeft(rule.prelude).size());
                rule.verbatim = true;
                const std::string_view raw = text.substr(rawStart, (j < n ? j + 1 : n) - rawStart);
                // A block left open runs to the end of the text; the blanks
                // there are not its own (the writer ends it with a line break).
                rule.raw = j < n ? raw : trimmedRight(raw);
            } else {
                if (j >= limit)
                    return selStart;
                rule.items = &items;
            }
            emit(rule);
            i = j < n ? j + 1 : n;
        } else if (c == '}') {
            if (i >= limit)
                return selStart;
            rule.prelude = text.substr(selStart, i - selStart);
            emit(rule);
            ++i;
        } else if (c == '@') {
            if (!onlyBlanksAndComments(text.substr(selStart, i - selStart))) {
                ++i;
                continue;
            }
            const size_t j = atRuleEnd(text, i);
            if (j >= limit)
                return selStart;
            if (j >= n)
                break; // no ";" and no block: text after the last block
            if (text[j] != ';') {
                i = j; // the prelude of a block
                continue;
            }
            // A statement is kept as written, with the comments before it.
            rule.prelude = text.substr(selStart, j - selStart);
            rule.verbatim = true;
            const size_t rawStart = selStart + (rule.prelude.size() - trimmedLeft(rule.prelude).size());
            rule.raw = text.substr(rawStart, j + 1 - rawStart);
            emit(rule);
            i = j + 1;
        } else {
            i = skipOpaque(text, i);
            continue;
        }
        selStart = i;
        if (!atBoundary(i))
            return i;
    }
    return selStart;
}

// Reads the file's header into `prologue` and returns the position after
// it: the statement at-rules before the first block with the comments among
// them, or, without at-rules, the file's first comment. The comments after
// those lead the first rule. `reach` is set past the last byte the scan
// looked at.
size_t scanPrologue(std::string_view text, std::vector<std::string> &prologue, size_t &reach)
{
    const size_t n = text.size();
    std::vector<size_t> starts; // where each item begins
    size_t statements = 0;      // items up to the last statement
    size_t i = 0;
    reach = 0;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        reach = std::max(reach, i + 2);
        if (opensComment(text, i)) {
            const size_t end = skipComment(text, i);
            if (!isClosedComment(text, i, end)) {
                reach = n + 2; // left to the text after the last block, written last
                break;
            }
            starts.push_back(i);
            prologue.emplace_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (i < n && text[i] == '@') {
            const size_t j = atRuleEnd(text, i);
            reach = std::max(reach, j + 1);
            if (j < n && text[j] == ';') {
                starts.push_back(i);
                prologue.emplace_back(text.substr(i, j + 1 - i));
                statements = prologue.size();
                i = j + 1;
                continue;
            }
        }
        break;
    }
    const size_t keep = statements ? statements : std::min<size_t>(prologue.size(), 1);
    if (keep < prologue.size()) {
        i = starts[keep];
        prologue.resize(keep);
    }
    return i;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Files are split as they are read, a block of this size at a time.
constexpr size_t kReadBlock = size_t(1) << 20;

// A file read line by line ends its last line with a line break even when
// the bytes do not: a block left open at the end keeps that blank.
bool endsWithLineBreak(std::string_view text) { return text.empty() || isLineBreak(text.back()); }

// Splits the rules of a whole text (after its prologue, from `i`). Large
// texts are split by two threads. make(const SplitRule &) turns a rule into
// a Rule (on either thread), and take(Rule &&) receives them in text order.
// Returns where the text after the last rule begins.
template <typename Rule, typename Make, typename Take>
size_t splitRules(std::string_view text, size_t i, size_t parallelThreshold, Make &&make, Take &&take)
{
    const size_t n = text.size();
    const bool endsWithBreak = endsWithLineBreak(text);
    auto always = [](size_t) { return true; };
    const size_t split = n - i >= parallelThreshold ? secondHalfStart(text, i) : 0;
    if (!split)
        return scanRules(
            text, i, endsWithBreak, false, [&](const SplitRule &rule) { take(make(rule)); }, always);
    SecondHalf<Rule> second(split, (n - split) / kBytesPerRuleGuess);
    size_t secondTail = n; // written by the second thread, read once it has ended
    second.start(
        [&](auto &&emit, auto &&atBoundary) {
            secondTail = scanRules(
                text, split, endsWithBreak, false, [&](const SplitRule &rule) { emit(make(rule)); }, atBoundary);
        },
        kModelBytesPerTextByte * (n - split));
    const size_t firstTail = scanRules(
        text, i, endsWithBreak, false, [&](const SplitRule &rule) { take(make(rule)); },
        [&](size_t next) { return second.goOn(next); });
    second.finish(take);
    return second.adopted() ? secondTail : firstTail;
}

// What is kept of the text after the last block: from its first non-blank
// byte on; nothing when it is all blanks.
std::string epilogueOf(std::string_view tail) { return std::string(trimmedLeft(tail)); }

void fillSelectorOf(TSelectorData &node, std::string_view prelude)
{
    std::string leading, nameWithComments;
    fillSelector(leading, nameWithComments, node.Name, prelude);
    if (!leading.empty() || !nameWithComments.empty())
        node.setSelectorComments(std::move(leading), std::move(nameWithComments));
}

// A verbatim block's name: its prelude without comments, as one line; the
// comments before it are part of its raw text.
void fillVerbatimName(std::string &name, std::string_view prelude)
{
    appendSelectorName(name, trimmedLeft(prelude));
    if (!name.empty() && isBlank(name[0])) // blanks after a comment that was removed
        name.erase(0, name.size() - trimmedLeft(name).size());
}

std::unique_ptr<TSelectorData> nodeOf(const SplitRule &split)
{
    auto node = std::make_unique<TSelectorData>();
    if (split.verbatim)
        fillVerbatimName(node->Name, split.prelude);
    else
        fillSelectorOf(*node, split.prelude);
    node->Kind = kindOfSelector(node->Name);
    if (split.items)
        node->Definition = *split.items;
    node->Verbatim = split.verbatim;
    node->Raw = split.raw;
    return node;
}

// The rules and prologue of a text, gathered before they replace a model.
struct ParsedSheet {
    // Filed as the model files them, each node touched once, while it is
    // still in the cache of the thread that takes it.
    std::vector<SelectorNode> children[3];
    std::vector<TSelectorData *> fileOrder;
    std::vector<std::string> prologue;
    std::string epilogue;
    bool hasBom = false;

    void take(SelectorNode node)
    {
        node->RuleIndex = static_cast<int32_t>(fileOrder.size());
        fileOrder.push_back(node.get());
        children[groupIndexOfKind(node->Kind)].push_back(std::move(node));
    }
    void moveInto(Stylesheet &sheet)
    {
        sheet.Updating = true;
        sheet.replaceNodes(children, std::move(fileOrder));
        sheet.HasBom = hasBom;
        sheet.Prologue = std::move(prologue);
        sheet.Epilogue = std::move(epilogue);
        sheet.Updating = false;
    }
};

// Splits the rules of a file a block at a time, from the cursor (which
// stands between rules) to the end, so that the file is never held whole:
// only the rules not yet complete are kept from one block to the next.
// take(const SplitRule &) gets each rule; atBoundary(file offset of the next
// rule) false stops the split. With `head`, the cursor stands at the start of
// the file, whose byte-order mark and prologue go to `head` first. `sizeLeft`
// (0 when unknown) sizes the buffer. A split that reaches the end of the
// file stores the text after the last rule in `tail`.
template <typename Take, typename AtBoundary>
void splitFileRules(FileCursor cursor, size_t blockSize, size_t sizeLeft, ParsedSheet *head, Take &&take,
                    AtBoundary &&atBoundary, std::string &tail)
{
    // One more byte than the file holds, so that a single read meets its end
    // (a file whose size cannot be told is read in whole blocks).
    size_t capacity = std::max<size_t>(1, sizeLeft ? std::min(sizeLeft + 1, blockSize) : blockSize);
    std::unique_ptr<char[]> buffer(new char[capacity]);
    uint64_t bufferAt = cursor.position; // the file offset of buffer[0]
    size_t filled = cursor.read(buffer.get(), capacity);
    bool atEnd = filled < capacity;

    size_t from = 0;                   // the first byte of the text in the buffer
    bool inPrologue = head != nullptr; // the prologue is read from one block
    size_t pos = 0;                    // where splitting goes on, in the text
    bool stopped = false;              // atBoundary said so
    for (;;) {
        std::string_view text(buffer.get() + from, filled - from);
        bool needMore = false;
        if (inPrologue) {
            // The prologue is read again from the start until a block holds it.
            head->prologue.clear();
            head->hasBom = text.starts_with(kBom);
            const size_t bom = head->hasBom ? kBom.size() : 0;
            size_t reach = 0;
            pos = scanPrologue(text.substr(bom), head->prologue, reach);
            if (!atEnd && bom + reach + kLookahead > text.size()) {
                needMore = true;
            } else {
                inPrologue = false;
                from = bom;
                text.remove_prefix(bom);
            }
        }
        if (!needMore) {
            const uint64_t textAt = bufferAt + from;
            pos = scanRules(text, pos, endsWithLineBreak(text), !atEnd, take, [&](size_t next) {
                stopped = !atBoundary(textAt + next);
                return !stopped;
            });
            if (atEnd && !stopped)
                tail = text.substr(pos);
            if (atEnd || stopped)
                return;
        }
        // Keep what is not split yet at the start of the buffer (in a larger
        // one when it fills half of it) and read on behind it.
        const size_t keepFrom = inPrologue ? 0 : from + pos;
        const size_t kept = filled - keepFrom;
        if (kept > capacity / 2) {
            const size_t larger = capacity * 2;
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), buffer.get() + keepFrom, kept);
            buffer = std::move(grown);
            capacity = larger;
        } else {
            std::memmove(buffer.get(), buffer.get() + keepFrom, kept);
        }
        bufferAt += keepFrom;
        filled = kept + cursor.read(buffer.get() + kept, capacity - kept);
        atEnd = filled < capacity;
        from = 0;
        pos = 0;
    }
}

} // namespace

int32_t kindOfSelector(std::string_view selectorName)
{
    std::string stripped;
    std::string_view classifying = selectorName;
    if (holdsComment(selectorName)) {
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

void Parse(Stylesheet &sheet, std::string_view text) { Parse(sheet, text, kParallelThreshold); }

void Parse(Stylesheet &sheet, std::string_view text, size_t parallelThreshold)
{
    ParsedSheet parsed;
    if (text.starts_with(kBom)) {
        parsed.hasBom = true;
        text.remove_prefix(kBom.size());
    }
    size_t reach = 0;
    const size_t i = scanPrologue(text, parsed.prologue, reach);
    const size_t tail = splitRules<std::unique_ptr<TSelectorData>>(
        text, i, parallelThreshold, nodeOf,
        [&](std::unique_ptr<TSelectorData> &&node) { parsed.take(std::move(node)); });
    parsed.epilogue = epilogueOf(text.substr(tail));
    parsed.moveInto(sheet);
}

void ParseFile(Stylesheet &sheet, const std::string &fileName)
{
    ParseFile(sheet, fileName, kReadBlock, kParallelThreshold);
}

void ParseFile(Stylesheet &sheet, const std::string &fileName, size_t blockSize, size_t parallelThreshold)
{
    // The model is replaced only once the whole file has been read.
    const FilePtr f = openForReading(fileName);
    // A UTF-16 or UTF-32 file (told by its byte-order mark) is read whole and
    // parsed as UTF-8; it is written back in its own form.
    char start[4];
    const size_t got = std::fread(start, 1, sizeof start, f.get());
    std::rewind(f.get());
    if (got >= 2 && (start[0] == '\xFF' || start[0] == '\xFE' || (got == 4 && start[0] == 0 && start[1] == 0))) {
        const std::string bytes = readFileBytes(fileName);
        const UnicodeForm form = unicodeFormOf(bytes);
        if (form != UnicodeForm::Utf8) {
            Parse(sheet, utf8FromUnicodeForm(bytes, form), parallelThreshold);
            sheet.Form = form;
            return;
        }
    }
    const size_t size = fileSize(f.get());
    SharedFile file(f.get(), fileName);
    ParsedSheet parsed;
    auto take = [&](const SplitRule &rule) { parsed.take(nodeOf(rule)); };
    const uint64_t split = size && size >= parallelThreshold ? secondHalfStart(file, size) : 0;
    std::string tail;
    if (!split) {
        splitFileRules(
            FileCursor{file, 0}, blockSize, size, &parsed, take, [](uint64_t) { return true; }, tail);
    } else {
        using Node = std::unique_ptr<TSelectorData>;
        SecondHalf<Node> second(split, (size - split) / kBytesPerRuleGuess);
        std::string secondTail; // written by the second thread, read once it has ended
        second.start(
            [&](auto &&emit, auto &&atBoundary) {
                splitFileRules(
                    FileCursor{file, split}, blockSize, size - split, nullptr,
                    [&](const SplitRule &rule) { emit(nodeOf(rule)); }, atBoundary, secondTail);
            },
            kModelBytesPerTextByte * (size - split));
        std::string firstTail;
        splitFileRules(
            FileCursor{file, 0}, blockSize, size, &parsed, take, [&](uint64_t next) { return second.goOn(next); },
            firstTail);
        second.finish([&](Node &&node) { parsed.take(std::move(node)); });
        tail = second.adopted() ? std::move(secondTail) : std::move(firstTail);
    }
    parsed.epilogue = epilogueOf(tail);
    parsed.moveInto(sheet);
}

} // namespace velmora
