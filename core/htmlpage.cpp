/*
 * Turns a page's bytes into a flat list of items. pageTextAsUtf8 picks the encoding, then
 * ParseText walks the text from one "<" to the next, closing the pending run of text before each
 * tag, comment or raw block it records. Tag text is bounded by tagEnd and split into a name and
 * attributes by tagItem and readAttributes. Runs of text and attribute values pass through
 * decodeEntities, which hands each "&" to decodeReference. After a STYLE or SCRIPT tag the scan
 * jumps to the end tag rawTextEnd finds, so nothing in between is read as a tag or reference.
 */
#include "htmlpage.h"

#include "encoding.h"
#include "fileinput.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora {

namespace {

// The named references: HTML 4's markup characters and the names of the
// codes 160 to 255.
constexpr std::array<std::pair<std::string_view, uint32_t>, 100> kEntities{{
    {"quot", 34},    {"amp", 38},     {"lt", 60},      {"gt", 62},      {"nbsp", 160},   {"iexcl", 161},
    {"cent", 162},   {"pound", 163},  {"curren", 164}, {"yen", 165},    {"brvbar", 166}, {"sect", 167},
    {"uml", 168},    {"copy", 169},   {"ordf", 170},   {"laquo", 171},  {"not", 172},    {"shy", 173},
    {"reg", 174},    {"macr", 175},   {"deg", 176},    {"plusmn", 177}, {"sup2", 178},   {"sup3", 179},
    {"acute", 180},  {"micro", 181},  {"para", 182},   {"middot", 183}, {"cedil", 184},  {"sup1", 185},
    {"ordm", 186},   {"raquo", 187},  {"frac14", 188}, {"frac12", 189}, {"frac34", 190}, {"iquest", 191},
    {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},  {"Atilde", 195}, {"Auml", 196},   {"Aring", 197},
    {"AElig", 198},  {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202},  {"Euml", 203},
    {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206},  {"Iuml", 207},   {"ETH", 208},    {"Ntilde", 209},
    {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212},  {"Otilde", 213}, {"Ouml", 214},   {"times", 215},
    {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},  {"Uuml", 220},   {"Yacute", 221},
    {"THORN", 222},  {"szlig", 223},  {"agrave", 224}, {"aacute", 225}, {"acirc", 226},  {"atilde", 227},
    {"auml", 228},   {"aring", 229},  {"aelig", 230},  {"ccedil", 231}, {"egrave", 232}, {"eacute", 233},
    {"ecirc", 234},  {"euml", 235},   {"igrave", 236}, {"iacute", 237}, {"icirc", 238},  {"iuml", 239},
    {"eth", 240},    {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244},  {"otilde", 245},
    {"ouml", 246},   {"divide", 247}, {"oslash", 248}, {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251},
    {"uuml", 252},   {"yacute", 253}, {"thorn", 254},  {"yuml", 255},
}};

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends the character of a code point as a reference gives it; false for
// what no character stands for (a surrogate, beyond U+10FFFF).
bool appendReferenced(std::string &out, uint32_t code)
{
    // Codes 0 to 32 and the no-break space all give one plain blank, so "&#10;" or "&nbsp;" in a
    // value reads as a space; 0x7F and up are encoded as themselves.
    if (code < 33 || code == 160) {
        out += ' ';
        return true;
    }
    // This check comes before anything is appended, so a refused code leaves `out` as it was.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return false;
    // UTF-8 by the code's size: 233 takes the two-byte branch, giving 0xC0 | (233 >> 6) = 0xC3 and
    // 0x80 | (233 & 0x3F) = 0xA9.
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return true;
}

// -1 ends a run of digits; the letters a to f count only in a hexadecimal reference.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the reference at text[i] ("&"); the position after it, or i when
// there is none to decode.
size_t decodeReference(std::string_view text, size_t i, std::string &out)
{
    size_t k = i + 1;
    // The numeric form is "&#", an optional x or X, then digits; its ";" is optional.
    if (k < text.size() && text[k] == '#') {
        ++k;
        const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
        if (hex)
            ++k;
        uint64_t code = 0;
        const size_t first = k;
        // The value is capped at 0x110000 after each digit, so a long run of digits cannot wrap
        // round to a valid code; the cap itself is out of range and is refused below.
        for (int d; k < text.size() && (d = digitValue(text[k], hex)) >= 0; ++k)
            code = std::min<uint64_t>(code * (hex ? 16 : 10) + uint64_t(d), 0x110000);
        // "&#;" or "&#x" with no digits decodes nothing.
        if (k == first)
            return i;
        std::string decoded;
        if (!appendReferenced(decoded, uint32_t(code)))
            return i;
        out += decoded;
        // Example: "&#x41;" sums 4*16+1 = 65, appends "A" and returns the position after the ";";
        // "&#65 b" returns the position of the blank.
        return k < text.size() && text[k] == ';' ? k + 1 : k;
    }
    const size_t semicolon = text.find(';', k);
    // A named reference needs its ";" with at most six characters before it, the length of the
    // longest names in the table such as "frac14".
    if (semicolon == std::string_view::npos || semicolon - k > 6)
        return i;
    const std::string_view name = text.substr(k, semicolon - k);
    // Compared case-sensitively over the 100 entries, so "&AMP;" stays as written.
    for (const auto &[entity, code] : kEntities) {
        if (entity == name) {
            appendReferenced(out, code);
            return semicolon + 1;
        }
    }
    return i;
}

// The attributes of a tag's text after its name.
void readAttributes(std::string_view text, size_t i, std::vector<THtmlParameter> &params)
{
    const size_t n = text.size();
    while (i < n) {
        // Blanks and a stray "/" separate attributes, so the "/" of "<br />" yields no attribute.
        while (i < n && (isHtmlSpace(text[i]) || text[i] == '/'))
            ++i;
        if (i >= n)
            break;
        const size_t start = i;
        // A name runs to a blank, "=", or "/" (its first character may be "=").
        ++i;
        while (i < n && !isHtmlSpace(text[i]) && text[i] != '=' && text[i] != '/')
            ++i;
        THtmlParameter param;
        param.Name = std::string(text.substr(start, i - start));
        // A separate index looks past blanks for "="; when none comes, i stays at the name's end
        // and the blanks stay out of Raw.
        size_t k = i;
        while (k < n && isHtmlSpace(text[k]))
            ++k;
        if (k < n && text[k] == '=') {
            ++k;
            while (k < n && isHtmlSpace(text[k]))
                ++k;
            std::string_view value;
            // A quoted value ends at the same quote mark; without one it runs to the end of the
            // tag text.
            if (k < n && (text[k] == '"' || text[k] == '\'')) {
                const size_t close = text.find(text[k], k + 1);
                const size_t end = close == std::string_view::npos ? n : close;
                value = text.substr(k + 1, end - k - 1);
                k = close == std::string_view::npos ? n : close + 1;
            } else {
                // An unquoted value runs to the next blank, so a "/" belongs to it, as in
                // href=a/b.
                const size_t valueStart = k;
                while (k < n && !isHtmlSpace(text[k]))
                    ++k;
                value = text.substr(valueStart, k - valueStart);
            }
            param.Value = decodeEntities(value);
            i = k;
        }
        // Example: ` class = "a b"` gives Name "class", Value "a b" and Raw `class = "a b"`; a
        // bare `checked` gives an empty Value and Raw "checked".
        param.Raw = std::string(text.substr(start, i - start));
        params.push_back(std::move(param));
    }
}

THtmlInfo tagItem(std::string_view text)
{
    THtmlInfo item;
    item.IsTag = 1;
    item.Text = std::string(text);
    size_t i = 0;
    // The name stops at a blank or "/", except a "/" in first place: "/div" gives "/DIV" and "br/"
    // gives "BR".
    while (i < text.size() && !isHtmlSpace(text[i]) && (text[i] != '/' || i == 0))
        ++i;
    item.TagName = toUpper(text.substr(0, i));
    readAttributes(text, i, item.Params);
    return item;
}

// The end of a tag that starts at page[i] ("<"): the position of its ">",
// quoted attribute values skipped; npos when it has none.
size_t tagEnd(std::string_view page, size_t i)
{
    // A quote opens a value only after "=" (blanks between allowed); elsewhere " and ' are
    // ordinary, so a stray apostrophe does not hide the ">".
    char quote = 0;
    bool afterEquals = false;
    for (size_t k = i + 1; k < page.size(); ++k) {
        const char c = page[k];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '>')
            return k;
        if ((c == '"' || c == '\'') && afterEquals) {
            quote = c;
            afterEquals = false;
        } else if (c == '=') {
            afterEquals = true;
        } else if (!isHtmlSpace(c)) {
            afterEquals = false;
        }
    }
    // An unclosed quote or a missing ">" gives npos; the caller then runs the tag to the page's
    // end.
    return std::string_view::npos;
}

// Where the raw text of a <style> or <script> ends: at "</name" (any letter
// case) followed by a blank, "/" or ">"; the page's end without one.
size_t rawTextEnd(std::string_view page, size_t from, std::string_view name)
{
    // Each "</" is tested in turn; the name must follow in any letter case and then a boundary, so
    // "</styles>" inside a style block does not end it.
    for (size_t k = page.find("</", from); k != std::string_view::npos; k = page.find("</", k + 2)) {
        const size_t after = k + 2 + name.size();
        // Checking `after` first keeps the compared substring inside the page.
        if (after <= page.size() && equalsNoCase(page.substr(k + 2, name.size()), name) &&
            (after == page.size() || isHtmlSpace(page[after]) || page[after] == '/' || page[after] == '>'))
            return k;
    }
    return page.size();
}

std::string_view charsetLabel(std::string_view bytes)
{
    // The label browsers look for, in the page's first kilobyte.
    const std::string_view head = bytes.substr(0, 1024);
    const size_t at = findNoCase(head, "charset=");
    if (at == std::string_view::npos)
        return {};
    size_t i = at + 8;
    // Opening quotes and blanks are skipped: `<meta charset="utf-8">` gives "utf-8", and a page
    // without the label gives an empty view.
    while (i < head.size() && (head[i] == '"' || head[i] == '\'' || isHtmlSpace(head[i])))
        ++i;
    const size_t start = i;
    while (i < head.size() &&
           (isAsciiLetter(head[i]) || (head[i] >= '0' && head[i] <= '9') || head[i] == '-' || head[i] == '_'))
        ++i;
    return head.substr(start, i - start);
}

} // namespace

std::string decodeEntities(std::string_view text)
{
    std::string out;
    // A text without "&" is copied in one go.
    size_t i = text.find('&');
    if (i == std::string_view::npos)
        return std::string(text);
    out.reserve(text.size());
    out.append(text.substr(0, i));
    while (i < text.size()) {
        if (text[i] == '&') {
            // A decoded reference moves i past itself; otherwise control falls through and the "&"
            // is copied as written.
            const size_t next = decodeReference(text, i, out);
            if (next != i) {
                i = next;
                continue;
            }
        }
        // Searching from i + 1 copies an undecodable "&" together with the text up to the next
        // "&", so each pass advances.
        const size_t amp = text.find('&', i + 1);
        const size_t end = amp == std::string_view::npos ? text.size() : amp;
        out.append(text.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string pageTextAsUtf8(std::string_view bytes)
{
    // A UTF-8 mark is dropped and the rest is taken as it is, without validation.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    // Other marks come next: UTF-16 or UTF-32 text is converted whatever charset the page names.
    if (const UnicodeForm form = unicodeFormOf(bytes); form != UnicodeForm::Utf8)
        return utf8FromUnicodeForm(bytes, form);
    const std::string_view label = charsetLabel(bytes);
    // Each Latin or ASCII label is read as Windows-1252, which decodes every byte; any other
    // label, utf-8 included, goes to detection, so invalid UTF-8 still falls back to Windows-1252.
    for (std::string_view latin : {"windows-1252", "cp1252", "iso-8859-1", "latin1", "l1", "us-ascii", "ascii"}) {
        if (equalsNoCase(label, latin))
            return windows1252ToUtf8(bytes);
    }
    return utf8FromDetected(bytes);
}

bool THyperParse::ParseText(std::string_view page, const PageProgress &progress)
{
    Items.clear();
    // A tag and the run of text after it, for each "<": grown once.
    Items.reserve(2 * size_t(std::count(page.begin(), page.end(), '<')) + 1);
    const size_t n = page.size();
    // Progress is checked only when a "<" is reached and then at most once per 65536 bytes, so a
    // page without tags gets only the final report.
    constexpr size_t kProgressStep = size_t(1) << 16;
    size_t nextReport = kProgressStep;
    size_t text = 0; // where the current run of text began
    // The pending run is decoded into one item; an empty run adds none.
    const auto finishText = [&](size_t end) {
        if (end > text) {
            THtmlInfo item;
            item.Text = decodeEntities(page.substr(text, end - text));
            Items.push_back(std::move(item));
        }
    };
    size_t i = page.find('<');
    while (i != std::string_view::npos && i < n) {
        if (progress && i >= nextReport) {
            nextReport = i + kProgressStep;
            if (!progress(i, n))
                return false;
        }
        const char next = i + 1 < n ? page[i + 1] : '\0';
        // Example: in "a < b" or "<3" the "<" stays inside the current run, since `text` is not
        // moved.
        if (!(isAsciiLetter(next) || next == '/' || next == '!' || next == '?')) {
            i = page.find('<', i + 1); // a "<" that opens no tag is text
            continue;
        }
        finishText(i);
        // A comment ends at the first "-->", or at the page's end without one; its Text keeps the
        // "!--" but not the "-->", so "<!-- x -->" gives "!-- x ".
        if (page.substr(i, 4) == "<!--") {
            const size_t close = page.find("-->", i + 4);
            const size_t end = close == std::string_view::npos ? n : close;
            THtmlInfo comment;
            comment.IsTag = 1;
            comment.TagName = "!--";
            comment.Text = std::string(page.substr(i + 1, end - i - 1));
            Items.push_back(std::move(comment));
            text = i = close == std::string_view::npos ? n : close + 3;
            i = page.find('<', i);
            continue;
        }
        // An unclosed tag runs to the page's end, which also ends the loop.
        const size_t close = tagEnd(page, i);
        const size_t end = close == std::string_view::npos ? n : close;
        Items.push_back(tagItem(page.substr(i + 1, end - i - 1)));
        text = i = close == std::string_view::npos ? n : close + 1;
        const THtmlInfo &tag = Items.back();
        // The name is already upper-cased, so <Style> and <script> both switch to raw text, while
        // "/STYLE" does not.
        if (tag.TagName == "STYLE" || tag.TagName == "SCRIPT") {
            // Raw text: no references, no tags, up to the end tag.
            const std::string_view name = tag.TagName == "STYLE" ? "style" : "script";
            const size_t rawEnd = rawTextEnd(page, i, name);
            // Only non-empty content gets an item; i is left at the "</" of the end tag, which the
            // next pass reads as an ordinary tag.
            if (rawEnd > i) {
                THtmlInfo raw;
                raw.Text = std::string(page.substr(i, rawEnd - i));
                Items.push_back(std::move(raw));
            }
            text = i = rawEnd;
        }
        i = page.find('<', i);
    }
    // The text after the last tag is closed here, then a final report whose answer is ignored,
    // since nothing remains to stop.
    finishText(n);
    if (progress)
        progress(n, n);
    return true;
}

// No progress is passed, so parsing always runs to the end; a FileError from reading propagates to
// the caller.
void THyperParse::ParsePage() { ParseText(pageTextAsUtf8(readFileBytes(FileName))); }

} // namespace velmora
