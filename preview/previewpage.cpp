#include "preview/previewpage.h"

#include "core/cssscan.h"
#include "core/text.h"

#include <charconv>
#include <string>

namespace velmora::preview {

namespace {

// The hidden memos hold their text as a line list: every line, the last one
// included, is followed by CR LF.
std::string memoText(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text.append(kCrLf);
    }
    return text;
}

// findNoCase for the texts the pages are searched for, which all start with
// "<" or "%": no case folding changes that byte, so memchr finds the
// candidates and a large page costs little more than one scan.
size_t findMarkup(std::string_view hay, std::string_view needle, size_t from = 0)
{
    if (needle.empty() || lowerAscii(needle[0]) != upperAscii(needle[0]))
        return findNoCase(hay, needle, from);
    for (size_t at = hay.find(needle[0], from); at != std::string_view::npos; at = hay.find(needle[0], at + 1))
        if (startsWithNoCase(hay.substr(at), needle))
            return at;
    return std::string_view::npos;
}

bool containsMarkup(std::string_view hay, std::string_view needle)
{
    return findMarkup(hay, needle) != std::string_view::npos;
}

// The first occurrence of `from` (exact bytes) becomes `to`; false when
// there is none.
bool replaceFirst(std::string &text, std::string_view from, std::string_view to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

// The same with ASCII letter case ignored.
bool replaceFirstNoCase(std::string &text, std::string_view from, std::string_view to)
{
    const size_t at = findMarkup(text, from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

// Where the start tag `<name` begins, case ignored, but only as a whole tag
// name: "<head" followed by ">", "/" or a blank, so "<header>" is no head.
size_t findStartTag(std::string_view page, std::string_view name)
{
    std::string opener(1, '<');
    opener.append(name);
    for (size_t at = findMarkup(page, opener); at != std::string_view::npos; at = findMarkup(page, opener, at + 1)) {
        const size_t next = at + opener.size();
        if (next < page.size() && (page[next] == '>' || page[next] == '/' || isBlank(page[next])))
            return at;
    }
    return std::string_view::npos;
}

// Puts `head` (the head's opening with the stylesheet placeholder) right
// after the page's html tag. A plain "<HTML>" tag is written "<HTML>"; a tag
// with attributes such as «<html lang="es">» is kept as it is, so that such
// pages get their stylesheet too.
void insertAfterHtmlTag(std::string &page, std::string_view head)
{
    if (replaceFirstNoCase(page, "<HTML>", "<HTML>" + std::string(head)))
        return;
    const size_t tag = findStartTag(page, "html");
    if (tag == std::string::npos)
        return;
    const size_t end = page.find('>', tag);
    if (end != std::string::npos)
        page.insert(end + 1, head);
}

// A whole decimal integer, with an optional minus sign and nothing else.
bool parseInteger(std::string_view text, int &value)
{
    const char *first = text.data();
    const char *last = first + text.size();
    int parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (first == last || error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out.push_back(char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A file address for `fileName` in `folder`: "file://" and the path, with
// the bytes that would end or change the path in an address ("%", "#", "?")
// and blanks written as escapes; a folder given with a drive letter
// ("c:/x/") gets the third slash of "file:///".
std::string fileAddress(std::string_view folder, std::string_view fileName)
{
    std::string address = "file://";
    if (folder.empty() || folder.front() != '/')
        address.push_back('/');
    auto append = [&address](std::string_view part) {
        for (char c : part) {
            switch (c) {
            case ' ':
                address.append("%20");
                break;
            case '%':
                address.append("%25");
                break;
            case '#':
                address.append("%23");
                break;
            case '?':
                address.append("%3F");
                break;
            case '"': // would end the attribute the address is written in
                address.append("%22");
                break;
            default:
                address.push_back(c);
            }
        }
    };
    append(folder);
    append(fileName);
    return address;
}

// The scroll script with the reader's position written in.
std::string scriptAt(int px, int py)
{
    std::string script = scrollScript();
    replaceFirst(script, "%PX%", std::to_string(px));
    replaceFirst(script, "%PY%", std::to_string(py));
    return script;
}

constexpr std::string_view kLorem = "Lorem ipsum dolor sit amet, consectetuer adipiscing elit. ";

std::vector<SampleElement> makeSampleElements()
{
    const std::string lorem(kLorem);
    const std::string textarea =
        std::string("\">") + lorem +
        "Sed ac elit. Cras tellus leo, sollicitudin a, sagittis eu, vulputate quis, arcu. Proin at diam. " +
        "Pellentesque sodales rhoncus purus. Donec dignissim libero in justo. Nulla malesuada ultricies felis. "
        "Donec nec tellus eget massa semper dictum.\r\n\r\n" +
        "Pellentesque tincidunt. Sed justo massa, auctor non, venenatis id, molestie vitae, lectus. Aenean ligula "
        "nibh, condimentum eget, condimentum eu, semper sed, sapien. " +
        "Suspendisse egestas ante a turpis. Vivamus vel est eget orci consequat hendrerit. Nunc ac justo.</Textarea>";
    return {
        {"btnBody", "Body", "<BODY style=\"", "\">Some text on the body.</body>"},
        {"btnLink", "Link", "<a href=\"#\" style=\"", "\">" + lorem + "</a>"},
        {"btnButton", "Button", "<input type=\"Button\" style=\"", "\" value=\"Button\">"},
        {"btnInput", "Input", "<input type=\"text\" style=\"", "\" value=\"Some text for edit\">"},
        {"btnForm", "Form", "<form style=\"",
         "\"><input type=\"text\" value=\"Some text for edit\"><input type=\"Button\" value=\"Send\">"},
        {"btnSelect", "Select", "<Select style=\"", "\"><option> Option Demo 1<option> Option Demo 2</Select>"},
        {"btnRadio", "Radio", "<input type=\"radio\" name=\"formradio1\" style=\"", "\"> " + lorem},
        {"btnCheckBox", "CheckBox", "<input type=\"checkbox\" name=\"formcheck1\" style=\"", "\"> " + lorem},
        {"btnImage", "Image", "<img height=\"40\" height=\"90\" name=\"formradio1\" style=\"",
         "\" alt=\"Demo Image\">"},
        {"btnTextarea", "Textarea", "<Textarea cols=\"20\" rows=\"5\" style=\"", textarea},
        {"btndiv", "DIV", "<div style=\"", "\">" + lorem + "</div>"},
        {"btnSpan", "Span", "<span style=\"", "\">" + lorem + "</span>"},
        {"btnPa", "<P>", "<P style=\"", "\">" + lorem + "</P>"},
        {"btnTable", "Table", "<table border=\"1\" cellspacing=\"2\" style=\"",
         "\"><tr><td>" + lorem + "</td></tr></table>"},
        {"btnCell", "Table Cell", "<table border=\"1\" cellspacing=\"2\"><tr><td style=\"",
         "\">" + lorem + "</td></tr></table>"},
    };
}

} // namespace

const std::vector<SampleElement> &sampleElements()
{
    static const std::vector<SampleElement> samples = makeSampleElements();
    return samples;
}

int defaultSampleIndex()
{
    static const int index = [] {
        const auto &samples = sampleElements();
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i].name == "btnButton")
                return int(i);
        return 0;
    }();
    return index;
}

// The page scrolls back to where the reader was 10 ms after it loaded, then
// checks every 800 ms whether the reader scrolled; each new position is sent
// to the editor as a navigation to "|STOPPOS|px|py|", which the editor
// records and cancels, so the page stays. Setting the position goes through
// window.scrollTo where there is one: assigning window.pageYOffset would only
// hide the real value from every later read.
const std::string &scrollScript()
{
    static const std::string script = memoText({
        "<script language=\"JavaScript\">",
        "<!--",
        "var px = %PX%;",
        "var py = %PY%;",
        "var opx = 0;",
        "var opy = 0;",
        "var starttimerid = 0;",
        "var checktimerid = 0;",
        "var checktimeron = false;",
        "",
        "function setpxy() {",
        "  clearTimeout(starttimerid);",
        "  if (window.scrollTo) {",
        "    window.scrollTo(px, py);",
        "  } else {",
        "    if (document.documentElement) {",
        "      document.documentElement.scrollTop = py;",
        "      document.documentElement.scrollLeft = px;",
        "    }",
        "    if (document.body) {",
        "      document.body.scrollTop = py;",
        "      document.body.scrollLeft = px;",
        "    }",
        "  }",
        "  opx = px;",
        "  opy = py;",
        "}",
        "",
        "function scrollpos() {",
        "  var de = document.documentElement;",
        "  var b = document.body;",
        "  if (window.pageYOffset) py = window.pageYOffset;",
        "  else if (de && de.scrollTop) py = de.scrollTop;",
        "  else if (b) py = b.scrollTop;",
        "  else py = 0;",
        "  if (window.pageXOffset) px = window.pageXOffset;",
        "  else if (de && de.scrollLeft) px = de.scrollLeft;",
        "  else if (b) px = b.scrollLeft;",
        "  else px = 0;",
        "  px = Math.round(px);",
        "  py = Math.round(py);",
        "}",
        "",
        "function checkpos() {",
        "  stoptimer();",
        "  scrollpos();",
        "  if (px != opx || py != opy) {",
        "    opx = px;",
        "    opy = py;",
        "    self.location = '|STOPPOS|'+px+'|'+py+'|';",
        "  }",
        "  starttimer();",
        "}",
        "",
        "function starttimer() {",
        "  checktimerid = setTimeout(checkpos, 800);",
        "  checktimeron = true;",
        "}",
        "",
        "function stoptimer() {",
        "  if (checktimeron) clearTimeout(checktimerid);",
        "  checktimeron = false;",
        "}",
        "",
        "function startpxy() {",
        "  starttimerid = setTimeout(setpxy, 10);",
        "  starttimer();",
        "}",
        "",
        "if (document.readyState == 'complete') startpxy();",
        "else window.addEventListener('load', startpxy, false);",
        "//-->",
        "</script>",
    });
    return script;
}

const std::string &samplePageTemplate()
{
    static const std::string page = memoText({
        "<head>",
        "<style type=\"text/css\">",
        "BODY{",
        "overflow: auto;",
        "}",
        "",
        "#clase {",
        "%STL%",
        "}",
        "</style>",
        "<SCRIPT LANGUAGE = \"JavaScript\">",
        "<!--",
        "",
        "function myErrorHandler(errorMessage,url,line) {",
        " return true",
        "}",
        "",
        "onerror = myErrorHandler;",
        "",
        "document.onmousedown=click;",
        "document.oncontextmenu = function(){return false}",
        "",
        "//-->",
        "</script>",
        "</head>",
        "<body>",
        "%CNT%",
        "</body>",
    });
    return page;
}

std::string styleText(std::string_view declarations) { return StripComments(replaceAll(declarations, kCrLf, "; ")); }

std::string buildSamplePage(std::string_view before, std::string_view after, std::string_view declarations, int px,
                            int py)
{
    const std::string style = styleText(declarations);
    const std::string script = scriptAt(px, py);
    if (containsMarkup(before, "<body"))
        return "<html>" + script + std::string(before) + style + std::string(after);

    // The element takes the id "clase" and its style from the rule "#clase"
    // in the head; its style attribute, left empty, goes. The placeholders
    // are filled where the template has them, so a declaration holding
    // "%CNT%" or 'style="" ' stays as the author wrote it.
    std::string element = std::string(before) + "\" id=\"clase" + std::string(after);
    replaceFirst(element, "style=\"\" ", "");

    const std::string &page = samplePageTemplate();
    const size_t stl = page.find("%STL%");
    const size_t cnt = page.find("%CNT%", stl);
    std::string out;
    out.reserve(page.size() + style.size() + script.size() + element.size());
    out.append(page, 0, stl);
    out.append(style);
    out.push_back(';');
    out.append(page, stl + 5, cnt - stl - 5);
    out.append(script);
    out.append(element);
    out.append(page, cnt + 5);
    return out;
}

std::string prepareHostPage(std::string page, std::string_view openedCssName)
{
    constexpr std::string_view kPlaceholder = "\r\n%CSSFILE%\r\n";
    page.reserve(page.size() + 64);
    if (!containsMarkup(page, "<HTML"))
        page.insert(0, "<HTML>");

    if (containsMarkup(page, "<HEAD>"))
        replaceFirstNoCase(page, "<HEAD>", "<HEAD>" + std::string(kPlaceholder));
    else if (containsMarkup(page, "</HEAD>"))
        insertAfterHtmlTag(page, "<HEAD>" + std::string(kPlaceholder));
    else
        insertAfterHtmlTag(page, "<HEAD>" + std::string(kPlaceholder) + "</HEAD>");

    if (!containsMarkup(page, "<BODY"))
        replaceFirstNoCase(page, "</HEAD>", "</HEAD><BODY>");
    if (!containsMarkup(page, "</BODY"))
        page.append("</BODY>");

    // The page's own stylesheet would fight the one being edited.
    replaceFirstNoCase(page, "<link ", "<removed_link ");
    if (!openedCssName.empty())
        replaceFirst(page, "<link href=\"" + std::string(openedCssName) + "\" type=\"text/css\" rel=\"StyleSheet\">",
                     "");
    return page;
}

std::string buildHostPage(std::string_view prepared, LinkForm form, std::string_view previewFolder, int px, int py,
                          int screenWidth, int screenHeight)
{
    const std::string script = scriptAt(px, py);
    // Room for everything added, so that the page is copied once.
    std::string page;
    page.reserve(prepared.size() + script.size() + previewFolder.size() * 3 + 256);
    page.assign(prepared);

    std::string href = "~tmp.css";
    if (form == LinkForm::FileAddress)
        href = fileAddress(replaceAll(previewFolder, "\\", "/"), "~tmp.css");
    replaceFirst(page, "%CSSFILE%", "<link href=\"" + href + "\" type=\"text/css\" rel=\"StyleSheet\">");

    replaceFirstNoCase(page, "</HEAD>", script + "\r\n</HEAD>");

    // At least one screen wide and high, so that a remembered scroll
    // position can always be reached.
    const std::string marker =
        "<div style=\"width: 1px; height: 1px; position: absolute; left: " + std::to_string(screenWidth) +
        "px; top: " + std::to_string(screenHeight) + "px; \"></div> ";
    if (!replaceFirstNoCase(page, "</body>", marker + "</body>"))
        page.append(marker);
    return page;
}

ScrollMessage parseScrollMessage(std::string_view address)
{
    // The script navigates to a relative address, so the message is the last
    // part of the path; the folder before it may hold "|" itself.
    const std::string decoded = percentDecoded(address);
    const size_t slash = decoded.find_last_of("/\\");
    const std::string_view last =
        slash == std::string::npos ? std::string_view(decoded) : std::string_view(decoded).substr(slash + 1);

    ScrollMessage message;
    if (FieldOf(last, 2, '|') != "STOPPOS")
        return message;
    message.isScroll = true;
    if (!parseInteger(FieldOf(last, 3, '|'), message.px))
        message.px = 0;
    if (!parseInteger(FieldOf(last, 4, '|'), message.py))
        message.py = 0;
    return message;
}

std::vector<ExternalBrowser> parseBrowsers(std::string_view navs)
{
    std::vector<ExternalBrowser> browsers;
    for (const std::string &line : splitLines(navs)) {
        ExternalBrowser browser;
        if (!parseInteger(FieldOf(line, 3, '\t'), browser.icon))
            continue;
        browser.caption = FieldOf(line, 1, '\t');
        browser.command = FieldOf(line, 2, '\t');
        browsers.push_back(std::move(browser));
    }
    return browsers;
}

std::string browserPageAddress(std::string_view previewFolder) { return fileAddress(previewFolder, "~tmp.htm"); }

std::string withBaseAddress(std::string page, std::string_view folder)
{
    const std::string base = "<base href=\"" + fileAddress(folder, "") + "\">";
    for (std::string_view tag : {"head", "html"}) {
        const size_t at = findStartTag(page, tag);
        const size_t end = at == std::string::npos ? std::string::npos : page.find('>', at);
        if (end != std::string::npos) {
            page.insert(end + 1, base);
            return page;
        }
    }
    return base + page;
}

} // namespace velmora::preview
