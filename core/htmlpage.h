#pragma once
// A small HTML tokenizer: the tags of a page with their attributes, and the
// text between them, nothing of HTML's meaning beyond what reading them
// needs. Attributes are read as browsers read them (blanks, TABs and line
// breaks separate them; values quoted with " or ', unquoted, or absent;
// character references decoded); comments are one item each; the content of
// <style> and <script> is raw text up to the end tag. One pass over the
// page, linear in its size.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct THtmlParameter {
    std::string Raw;   // the attribute as written: class="a b"
    std::string Name;  // the part before its "=", as written
    std::string Value; // the value without its quotes, references decoded
};

struct THtmlInfo {
    uint8_t IsTag = 0;   // 1: a tag (or a comment), 0: a run of text
    std::string TagName; // the tag's name in upper case: "DIV", "/STYLE", "!--"
    std::vector<THtmlParameter> Params;
    std::string Text; // a tag's text between "<" and ">"; a run's text
};

// Told how far the tokenizer got (bytes of the page) now and then; false
// stops it.
using PageProgress = std::function<bool(size_t done, size_t total)>;

class THyperParse {
public:
    std::string FileName;
    std::vector<THtmlInfo> Items;
    size_t Count() const { return Items.size(); }

    // Reads the page FileName names (a FileError when it cannot be read),
    // in its own encoding, and fills Items.
    void ParsePage();
    // Fills Items from a page's text, UTF-8. False when `progress` stopped it
    // (Items then holds what was read so far).
    bool ParseText(std::string_view page, const PageProgress &progress = {});
};

// A page's bytes as UTF-8: the encoding its byte-order mark or its
// <meta charset> names, else UTF-8 when the bytes are valid UTF-8, else
// Windows-1252.
std::string pageTextAsUtf8(std::string_view bytes);

// Replaces character references: "&name;" for the 100 names of HTML 4's
// Latin-1 and markup characters, "&#65;" and "&#x41;" for any code point
// (UTF-8). Codes below 33 and 160 (no-break space) give a blank. What is no
// reference, or none that decodes, stays as written.
std::string decodeEntities(std::string_view text);

} // namespace velmora
