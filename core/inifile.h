#pragma once
// A reader for profile (INI) files, the format of the editor's language files.
// It follows the rules of the Windows profile-string functions the files were
// first written for, so that any language file made for those reads the same:
//
// - "[Name]" starts a section; "key=value" lines hold the entries. Section and
//   key names compare ignoring the case of ASCII letters.
// - Blanks around section names, keys and values are trimmed.
// - When a key appears twice in a section the first one counts, as
//   GetPrivateProfileString finds it; a section header repeated later in the
//   file continues that section under the same rule.
// - A value is read up to 2047 bytes (the classic 2048-byte buffer less its
//   terminator); a cut never splits a UTF-8 character.
// - Lines without "=", lines starting with ";", and entries before the first
//   section are ignored. Lines end with CR LF, LF or CR. A UTF-8 byte-order
//   mark at the start is skipped.
// - The file's bytes are UTF-8 when they are valid UTF-8, else Windows-1252;
//   names and values are always returned as UTF-8.
//
// Quotes around a value are kept: messages may well start and end with one.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

class IniFile {
public:
    static constexpr std::size_t kMaxValueBytes = 2047;

    static IniFile parse(std::string_view bytes);
    // A file that is missing or cannot be read gives an empty IniFile: a
    // language file that is not there simply has no entries.
    static IniFile load(const std::string &path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // The keys of a section as first written, in file order.
    std::vector<std::string> keys(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> byLowerKey;
    };

    const Section *findSection(std::string_view name) const;
    Section &sectionNamed(std::string_view name);

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionByLowerName;
};

} // namespace velmora
