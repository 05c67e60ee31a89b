/*
 * Reads profile-file bytes into sections that keep their entries in file order, each with a
 * lower-cased key map pointing at an entry's index. parse removes a byte-order mark and chooses
 * UTF-8 or Windows-1252 once for the whole file, then walks the lines with forEachLine. A header
 * line selects its section through sectionNamed, which creates a section only the first time its
 * lower-cased name appears, so a repeated header reopens the same section. load reads a file and
 * hands its bytes to parse, and value, hasSection and keys all look sections up through
 * findSection.
 */
#include "inifile.h"

#include "encoding.h"
#include "text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace velmora {

namespace {

// Calls `onLine` for every line of `text`, split at CR LF, LF or CR.
template <typename F>
void forEachLine(std::string_view text, F onLine)
{
    // Example "a\r\nb": the CR at 1 ends "a", start moves past the CR and then past the LF to 3,
    // and "b" is the last line. A break at the very end yields no empty last line, and two LFs in
    // a row yield an empty one.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

} // namespace

IniFile IniFile::parse(std::string_view bytes)
{
    // The mark is removed before the UTF-8 test and the line split, so the first line can still be
    // a header.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        bytes.remove_prefix(kUtf8Bom.size());
    // A single invalid byte anywhere makes every name and value in the file decode as
    // Windows-1252.
    const bool utf8 = isValidUtf8(bytes);
    auto decoded = [utf8](std::string_view s) { return utf8 ? std::string(s) : windows1252ToUtf8(s); };
    auto cappedValue = [utf8](std::string_view s) {
        // In Windows-1252 a byte is a character, so the cut is safe before decoding.
        return utf8 ? std::string(utf8Prefix(s, kMaxValueBytes))
                    : windows1252ToUtf8(s.substr(0, std::min(s.size(), kMaxValueBytes)));
    };

    IniFile ini;
    Section *current = nullptr; // only a header adds sections, and each header sets this afresh
    forEachLine(bytes, [&](std::string_view rawLine) {
        const std::string_view line = trimmed(rawLine);
        // Only a leading ';' makes a comment; a ';' later in a line stays in its value.
        if (line.empty() || line.front() == ';')
            return;
        if (line.front() == '[') {
            // rfind lets the name run to the last ']': "[a]b]" names section "a]b", and text after
            // it is dropped. A '[' line with no ']' falls through and is read as a key line.
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                current = &ini.sectionNamed(decoded(trimmed(line.substr(1, close - 1))));
                return;
            }
        }
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || current == nullptr)
            return;
        // The line is already trimmed at both ends, so only the inner sides of the key and the
        // value need trimming.
        const std::string_view key = trimmedRight(line.substr(0, eq));
        if (key.empty())
            return;
        std::string utf8Key = decoded(key);
        // The index recorded is the one the entry is about to take at push_back.
        auto [it, added] = current->byLowerKey.try_emplace(toLower(utf8Key), current->entries.size());
        if (!added)
            return; // the first occurrence counts
        // For Windows-1252 the 2047-byte cap counts source bytes, so the decoded UTF-8 value can
        // be longer than that.
        current->entries.push_back({std::move(utf8Key), cappedValue(trimmedLeft(line.substr(eq + 1)))});
    });
    return ini;
}

IniFile IniFile::load(const std::string &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {}; // reading a folder throws, and a missing file is simply empty
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // The whole file is read into memory before parsing.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(bytes);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section *s = findSection(section);
    if (s == nullptr)
        return std::nullopt;
    const auto it = s->byLowerKey.find(toLower(key));
    if (it == s->byLowerKey.end())
        return std::nullopt;
    return s->entries[it->second].value;
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> result;
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            result.push_back(e.key);
    }
    return result;
}

const IniFile::Section *IniFile::findSection(std::string_view name) const
{
    const auto it = m_sectionByLowerName.find(toLower(name));
    return it == m_sectionByLowerName.end() ? nullptr : &m_sections[it->second];
}

IniFile::Section &IniFile::sectionNamed(std::string_view name)
{
    // The first spelling seen becomes the section's name; later headers differing only in case
    // reuse it. push_back may move the sections, so parse takes its pointer again from each call's
    // return value.
    auto [it, added] = m_sectionByLowerName.try_emplace(toLower(name), m_sections.size());
    if (added)
        m_sections.push_back({std::string(name), {}, {}});
    return m_sections[it->second];
}

} // namespace velmora
