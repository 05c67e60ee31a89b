#include "declarations.h"

#include "pickers.h"

#include <algorithm>

namespace velmora {

bool declaresProperty(std::string_view line, std::string_view name)
{
    const std::string_view rest = trimmedLeft(line);
    return rest.size() > name.size() && rest[name.size()] == ':' && startsWithNoCase(rest, name);
}

// The text after "name:" on a declaring line, trimmed.
static std::string_view valueOf(std::string_view line, std::string_view name)
{
    return trimmed(trimmedLeft(line).substr(name.size() + 1));
}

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

void RemoveValue(LineList &lines, std::string_view name)
{
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string &l) { return declaresProperty(l, name); });
    if (it != lines.end())
        lines.erase(it);
}

std::string LoadVal(const LineList &lines, std::string_view name, bool exact, int editorIndex,
                    std::string_view valueList)
{
    for (const auto &line : lines) {
        if (!declaresProperty(line, name))
            continue;
        std::string raw(valueOf(line, name));
        if (const size_t semicolon = raw.find(';'); semicolon != std::string::npos)
            raw.erase(semicolon, 1);
        return PickTyped(raw, valueList, editorIndex, exact);
    }
    return {};
}

std::string FindDecl(std::string_view name, const LineList &lines)
{
    const std::string *last = nullptr;
    for (const auto &line : lines)
        if (declaresProperty(line, name))
            last = &line;
    return last ? std::string(valueOf(*last, name)) : std::string();
}

bool DropDecl(std::string_view name, LineList &lines)
{
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string &l) { return declaresProperty(l, name); });
    if (it == lines.end())
        return false;
    lines.erase(it);
    return true;
}

void doPretty(LineList &lines)
{
    for (auto &line : lines) {
        line.resize(trimmedRight(line).size());
        line.erase(0, line.size() - trimmedLeft(line).size());
    }
}

} // namespace velmora
