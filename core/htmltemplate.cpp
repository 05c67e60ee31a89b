/*
 * Builds a CSS template for a page: one empty rule for each id and class its tags use, with the
 * page's own style-block CSS copied among them in page order. TemplateWriter first gathers every
 * style block, parses it and records the selector names it defines in m_names. write then walks
 * the items once, and addRule emits a selector only when its name is new to m_names, so neither
 * the page's own selectors nor repeats are generated. cssIdentifier escapes each name into an
 * identifier, and templateFileName picks an unused file name for the result.
 */
#include "htmltemplate.h"

#include "cssparse.h"
#include "stylesheet.h"
#include "text.h"

#include <unordered_set>

namespace velmora {

namespace {

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Example: "1" (0x31) gives "\31 " and a TAB gives "\9 "; there is no leading zero, and the
// trailing space ends the escape so a following hex digit is not read into it.
void appendHexEscape(std::string &out, unsigned char c)
{
    static const char kHex[] = "0123456789abcdef";
    out += '\\';
    if (c >= 16)
        out += kHex[c >> 4];
    out += kHex[c & 15];
    out += ' ';
}

// Values written for the server to fill in name nothing yet.
bool holdsServerMarkup(std::string_view value)
{
    return value.find("<?") != std::string_view::npos || value.find("<%") != std::string_view::npos;
}

// A style block's CSS without the "<!--" and "-->" that hid it from old
// browsers.
std::string_view unwrappedCss(std::string_view css)
{
    // Example: "<!-- p{} -->" gives "p{}".
    std::string_view text = trimmed(css);
    if (text.substr(0, 4) == "<!--")
        text = trimmed(text.substr(4));
    if (text.size() >= 3 && text.substr(text.size() - 3) == "-->")
        text = trimmed(text.substr(0, text.size() - 3));
    return text;
}

bool isAttribute(const THtmlParameter &param, std::string_view name) { return equalsNoCase(param.Name, name); }

class TemplateWriter {
public:
    explicit TemplateWriter(const std::vector<THtmlInfo> &items)
    {
        // The selectors the page's own CSS defines are not generated again.
        std::string css;
        // The blocks are joined with line breaks and parsed as one sheet; each node's trimmed name
        // is later compared with the "#" and "." selectors addRule builds.
        forEachStyleBlock(items, [&](std::string_view block) {
            css.append(block);
            css += "\r\n";
        });
        if (!css.empty()) {
            Stylesheet sheet;
            Parse(sheet, css);
            for (const TSelectorData *node : sheet.nodesInTreeOrder())
                m_names.insert(std::string(trimmed(node->Name)));
        }
    }

    std::string write(const std::vector<THtmlInfo> &items)
    {
        bool inStyle = false;
        for (const THtmlInfo &item : items) {
            if (item.IsTag) {
                // Every tag resets inStyle, comments included, so only the raw content right after
                // a <style> tag is copied.
                inStyle = item.TagName == "STYLE";
                if (item.TagName == "!--")
                    continue; // a comment names nothing
                for (const THtmlParameter &param : item.Params) {
                    // An attribute holding server markup adds no rule, whether id or class.
                    if (holdsServerMarkup(param.Value))
                        continue;
                    if (isAttribute(param, "id"))
                        addRule('#', trimmed(param.Value));
                    else if (isAttribute(param, "class"))
                        addClasses(param.Value);
                }
            } else if (inStyle) {
                const std::string_view css = unwrappedCss(item.Text);
                if (!css.empty()) {
                    m_text.append(css);
                    m_text += "\r\n";
                }
            }
        }
        // m_text is moved out, so each writer serves one call of write.
        return std::move(m_text);
    }

    template <class Visit>
    static void forEachStyleBlock(const std::vector<THtmlInfo> &items, Visit visit)
    {
        bool inStyle = false;
        for (const THtmlInfo &item : items) {
            if (item.IsTag)
                inStyle = item.TagName == "STYLE";
            else if (inStyle)
                visit(unwrappedCss(item.Text));
        }
    }

private:
    void addClasses(std::string_view value)
    {
        // Example: "a  b " gives ".a" and ".b"; the empty piece after the trailing blank is
        // dropped by addRule.
        for (size_t i = 0; i < value.size();) {
            while (i < value.size() && isHtmlSpace(value[i]))
                ++i;
            const size_t start = i;
            while (i < value.size() && !isHtmlSpace(value[i]))
                ++i;
            addRule('.', value.substr(start, i - start));
        }
    }

    void addRule(char prefix, std::string_view name)
    {
        if (name.empty())
            return;
        std::string selector(1, prefix);
        selector += cssIdentifier(name);
        // insert both checks and records, so a name the page defines or one generated before is
        // skipped.
        if (!m_names.insert(selector).second)
            return;
        m_text += selector;
        m_text += "\r\n{\r\n}\r\n";
    }

    std::unordered_set<std::string> m_names;
    std::string m_text;
};

} // namespace

std::string cssIdentifier(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool digit = c >= '0' && c <= '9';
        // NUL becomes U+FFFD; other controls and DEL are hex-escaped, as is a digit at the start
        // or after a leading "-": "1col" gives "\31 col" and "-2" gives "-\32 ".
        if (c == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD
        } else if (c < 0x20 || c == 0x7F || (digit && (i == 0 || (i == 1 && name[0] == '-')))) {
            appendHexEscape(out, c);
        } else if (i == 0 && c == '-' && name.size() == 1) {
            // A name that is only "-" becomes "\-".
            out += "\\-";
        } else if (c >= 0x80 || c == '-' || c == '_' || digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Letters, digits, "-", "_" and every byte from 0x80 pass as they are; any other ASCII
            // character gets a backslash, so "a.b" gives "a\.b".
            out += char(c);
        } else {
            out += '\\';
            out += char(c);
        }
    }
    return out;
}

// The writer is built from the same items it then writes, since its constructor records the
// selectors the page already defines.
std::string buildTemplate(const std::vector<THtmlInfo> &items) { return TemplateWriter(items).write(items); }

std::string templateFromPage(std::string_view pageBytes, const PageProgress &progress)
{
    THyperParse page;
    // An empty result here means the progress callback stopped parsing, though a page without ids,
    // classes or style text gives an empty template too.
    if (!page.ParseText(pageTextAsUtf8(pageBytes), progress))
        return {};
    return buildTemplate(page.Items);
}

std::string templateFileName(std::string_view page, const std::function<bool(const std::string &)> &exists)
{
    // The extension is what follows the last "." of the file's own name.
    const size_t slash = page.find_last_of("/\\");
    const size_t dot = page.rfind('.');
    // The extension is cut only when the last dot lies after the last slash: in "v1.2/page" it
    // does not, so ".css" is simply appended.
    const std::string stem(
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash) ? page.substr(0, dot) : page);
    std::string name = stem + ".css";
    // Example: "site/index.html" gives "site/index.css", then "site/index[1].css",
    // "site/index[2].css" and so on while `exists` reports the name as taken.
    for (int n = 1; exists(name); ++n)
        name = stem + "[" + std::to_string(n) + "].css";
    return name;
}

} // namespace velmora
