/*
 * Reads and rewrites single "name: value" declarations held as a line list. declarationLinesInto
 * builds the list, keeping a comment's own line breaks inside its line. Every reader and writer
 * finds its lines through declaresProperty, and reads values with valueOf, which drops comments.
 * The readers differ in whether they take the first or the last declaring line and whether they
 * lower-case the value. The writers differ in which declaring lines they replace and whether
 * comments survive, and each writer ends by erasing every empty line of the list.
 */
#include "declarations.h"

#include "cssscan.h"
#include "pickers.h"

#include <algorithm>

namespace velmora {

void declarationLinesInto(std::string_view text, LineList &lines)
{
    // Only a comment, or a string left open inside parentheses, holds a line break of its line.
    const bool quotes = text.find('"') != std::string_view::npos || text.find('\'') != std::string_view::npos;
    if (text.find("/*") == std::string_view::npos && !(quotes && text.find('(') != std::string_view::npos)) {
        splitLinesInto(text, lines);
        return;
    }
    // Lines are handed to the filler one by one through add, and finish is called once after the
    // last one.
    LineFiller filler(lines);
    const size_t n = text.size();
    // A text that ends with a line break adds no empty last line: "a\n" gives "a", then start
    // becomes 2 and the loop stops.
    for (size_t start = 0; start < n;) {
        size_t i = declarationLineEnd(text, start, false);
        filler.add(text.substr(start, i - start));
        // A CR LF pair is one break: stepping over the LF here keeps it from starting an empty
        // line of its own.
        if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    filler.finish();
}

namespace {

// A typed line's own final ";"s go (the writer ends every declaration with
// one), but only those outside strings, comments and parentheses.
void dropFinalSemicolons(std::string &line)
{
    // Each round removes at most one final ";", so "a: b;;" becomes "a: b;" and then "a: b"; erase
    // also drops the blanks after it.
    for (;;) {
        const size_t end = trimmedRight(line).size();
        if (end == 0 || line[end - 1] != ';')
            return;
        // Scanning on from a ";" outside them starts outside them again.
        size_t last = std::string::npos;
        // Restarting the search just after each hit finds the last ";" outside strings, comments
        // and parentheses. The view stops at `end`, so trailing blanks are not searched.
        for (size_t from = 0;;) {
            const size_t at = findOutsideOpaque(std::string_view(line).substr(from, end - from), ';');
            if (at == std::string_view::npos)
                break;
            last = from + at;
            from = last + 1;
        }
        // The final ";" lies inside an opaque region, as in an unclosed string such as `content:
        // "a;`, so it is part of the value and the line is left unchanged.
        if (last != end - 1)
            return;
        line.erase(end - 1);
    }
}

} // namespace

void typedDeclarationLinesInto(std::string_view text, LineList &lines)
{
    declarationLinesInto(text, lines);
    // The blank test runs after the ";"s are dropped, so a line holding only ";" is removed too.
    for (std::string &line : lines)
        dropFinalSemicolons(line);
    std::erase_if(lines, [](const std::string &line) { return allBlank(line); });
}

LineList declarationLines(std::string_view text)
{
    LineList lines;
    declarationLinesInto(text, lines);
    return lines;
}

namespace {

// The ":" must follow the name at once: "color:red" and "Color: red" declare "color", while "color
// :red" and "colors: red" do not. The size test keeps the index in range.
bool declaresPlainly(std::string_view rest, std::string_view name)
{
    return rest.size() > name.size() && rest[name.size()] == ':' && startsWithNoCase(rest, name);
}

} // namespace

bool declaresProperty(std::string_view line, std::string_view name)
{
    const std::string_view rest = trimmedLeft(line);
    if (declaresPlainly(rest, name))
        return true;
    // A comment between the name and its colon ("font-size/**/: big") hides
    // neither; a comment line declares nothing.
    if (rest.size() <= name.size() || !startsWithNoCase(rest, name) || !holdsComment(rest))
        return false;
    return declaresPlainly(trimmedLeft(StripComments(rest)), name);
}

// The text after "name:" on a declaring line, trimmed, without its comments.
static std::string valueOf(std::string_view line, std::string_view name)
{
    const std::string_view rest = trimmedLeft(line);
    if (declaresPlainly(rest, name) && !holdsComment(rest))
        return std::string(trimmed(rest.substr(name.size() + 1)));
    const std::string plain = StripComments(rest);
    return std::string(trimmed(std::string_view(plain).substr(name.size() + 1)));
}

// The last declaring line wins, as it is the one that takes effect; the result is lower-cased.
std::string GetValue(const LineList &lines, std::string_view name)
{
    const std::string *last = nullptr;
    for (const auto &line : lines)
        if (declaresProperty(line, name))
            last = &line;
    return last ? toLower(valueOf(*last, name)) : std::string();
}

void SetValue(LineList &lines, std::string_view name, std::string_view value)
{
    std::string replacement;
    if (!value.empty()) {
        replacement = toLower(name);
        replacement += ": ";
        replacement += value;
    }
    bool found = false;
    // Every declaring line is replaced and its comments are lost. With an empty value each becomes
    // empty and is erased below, together with any empty line that was already there.
    for (auto &line : lines) {
        if (declaresProperty(line, name)) {
            line = replacement;
            found = true;
        }
    }
    if (!found && !value.empty())
        lines.push_back(replacement);
    std::erase_if(lines, [](const std::string &l) { return l.empty(); });
}

std::string commentsOf(std::string_view line)
{
    std::string comments;
    if (!holdsComment(line))
        return comments;
    for (size_t i = 0; i < line.size();) {
        if (opensComment(line, i)) {
            const size_t end = skipComment(line, i);
            if (!comments.empty())
                comments += ' ';
            comments.append(line.substr(i, end - i));
            if (!isClosedComment(line, i, end))
                closeComment(comments);
            i = end;
        } else if (opensOpaque(line, i)) {
            i = skipOpaque(line, i);
        } else {
            ++i;
        }
    }
    return comments;
}

namespace {

// Puts "name: value" on one declaring line (the first or the last), keeping
// that line's comments; the others stay as written. An empty value removes
// every declaring line (keeping their comments as lines of their own).
void setDeclarationOn(LineList &lines, std::string_view name, std::string_view value, bool lastLine)
{
    auto rewrite = [&](std::string &line) {
        std::string kept = commentsOf(line);
        line.clear();
        if (!value.empty()) {
            line = toLower(name) + ": " + std::string(value);
            if (!kept.empty())
                line += ' ';
        }
        line += kept;
    };
    bool found = false;
    // An empty value clears every declaring line; a non-empty one rewrites just one line, the
    // first or the last.
    if (value.empty()) {
        for (auto &line : lines)
            if (declaresProperty(line, name)) {
                rewrite(line);
                found = true;
            }
    } else {
        const auto declares = [&](const std::string &l) { return declaresProperty(l, name); };
        if (lastLine) {
            const auto it = std::find_if(lines.rbegin(), lines.rend(), declares);
            if (it != lines.rend()) {
                rewrite(*it);
                found = true;
            }
        } else if (const auto it = std::find_if(lines.begin(), lines.end(), declares); it != lines.end()) {
            rewrite(*it);
            found = true;
        }
    }
    if (!found && !value.empty())
        lines.push_back(toLower(name) + ": " + std::string(value));
    std::erase_if(lines, [](const std::string &l) { return l.empty(); });
}

} // namespace

void setDeclaration(LineList &lines, std::string_view name, std::string_view value)
{
    setDeclarationOn(lines, name, value, false);
}

void setEffectiveDeclaration(LineList &lines, std::string_view name, std::string_view value)
{
    setDeclarationOn(lines, name, value, true);
}

void applyPropertyEdits(LineList &lines, const std::vector<PropertyEdit> &edits)
{
    // The current value is read with LastDecl before setEffectiveDeclaration rewrites that line.
    // Over "color: red !important", the edit "blue" therefore writes "color: blue !important".
    // Empty values skip the check and remove the lines.
    for (const PropertyEdit &edit : edits) {
        std::string value = edit.value;
        if (!value.empty() && withoutImportant(value).size() == value.size()) {
            const std::optional<std::string> before = LastDecl(lines, edit.property);
            if (before && withoutImportant(*before).size() != before->size())
                value += " !important";
        }
        setEffectiveDeclaration(lines, edit.property, value);
    }
}

// "red ! IMPORTANT " trims to "red ! IMPORTANT". The tail matches, "red !" ends in "!", and "red"
// is returned. Text shorter than ten bytes, or a lone "!important", comes back unchanged, which is
// why callers compare sizes to detect the mark.
std::string_view withoutImportant(std::string_view value)
{
    const std::string_view text = trimmedRight(value);
    constexpr std::string_view word = "important";
    if (text.size() < word.size() + 1)
        return value;
    const std::string_view tail = text.substr(text.size() - word.size());
    if (!equalsNoCase(tail, word))
        return value;
    const std::string_view before = trimmedRight(text.substr(0, text.size() - word.size()));
    if (before.empty() || before.back() != '!')
        return value;
    const std::string_view alone = trimmedRight(before.substr(0, before.size() - 1));
    return alone.empty() ? value : alone;
}

void RemoveValue(LineList &lines, std::string_view name)
{
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return declaresProperty(l, name); });
    if (it != lines.end())
        lines.erase(it);
}

namespace {

// A declaring line's value as written (case kept, trimmed), without a ";"
// that ends the declaration; one in a string or in parentheses ("a;b", a
// data URL) is part of the value.
std::string declaredValueOf(const std::string &line, std::string_view name)
{
    // Only the first ";" outside strings and parentheses is removed: "url(a;b);" gives "url(a;b)".
    std::string raw = valueOf(line, name);
    if (const size_t semicolon = findOutsideOpaque(raw, ';'); semicolon != std::string::npos)
        raw.erase(semicolon, 1);
    return raw;
}

} // namespace

std::optional<std::string> FirstDecl(const LineList &lines, std::string_view name)
{
    for (const auto &line : lines)
        if (declaresProperty(line, name))
            return declaredValueOf(line, name);
    return std::nullopt;
}

std::optional<std::string> LastDecl(const LineList &lines, std::string_view name)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (declaresProperty(*it, name))
            return declaredValueOf(*it, name);
    return std::nullopt;
}

std::string LoadVal(const LineList &lines, std::string_view name, bool exact, int editorIndex,
                    std::string_view valueList)
{
    // A missing declaration gives an empty string without calling PickTyped.
    const std::optional<std::string> raw = FirstDecl(lines, name);
    return raw ? PickTyped(*raw, valueList, editorIndex, exact) : std::string();
}

std::string FindDecl(std::string_view name, const LineList &lines)
{
    const std::string *last = nullptr;
    // Like GetValue, the last declaring line wins, but the value keeps its letter case.
    for (const auto &line : lines)
        if (declaresProperty(line, name))
            last = &line;
    return last ? valueOf(*last, name) : std::string();
}

bool DropDecl(std::string_view name, LineList &lines)
{
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return declaresProperty(l, name); });
    if (it == lines.end())
        return false;
    lines.erase(it);
    return true;
}

void doPretty(LineList &lines)
{
    for (auto &line : lines) {
        // The right side is trimmed first, then as many bytes are erased from the front as there
        // are leading blanks.
        line.resize(trimmedRight(line).size());
        line.erase(0, line.size() - trimmedLeft(line).size());
    }
}

} // namespace velmora
