#pragma once
// The text of the preview pages, built without any browser: the sample page
// that shows the selected rule on one HTML element, the user's own page with
// the whole stylesheet linked in, the scroll script that reports the
// reader's place, and the scroll messages that script sends back.
//
// Page texts are bytes, like the stylesheet: a host page is taken in whatever
// encoding it was written in and handed to the browser unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::preview {

// One entry of the sample menu: the element's HTML up to and including
// `style="`, and the rest after the style attribute's value.
struct SampleElement {
    std::string_view name;    // component name ("btnButton")
    std::string_view caption; // menu caption ("Button")
    std::string before;
    std::string after;
};

// The fifteen samples in menu order, "Body" first.
const std::vector<SampleElement> &sampleElements();
// Index of the "Button" sample, the one shown at start.
int defaultSampleIndex();

// The scroll script block with its "%PX%" and "%PY%" placeholders.
const std::string &scrollScript();
// The page a sample is shown in, with "%STL%" and "%CNT%" placeholders.
const std::string &samplePageTemplate();

// The memo's declarations as one style attribute value: every CR LF becomes
// "; " and comments are removed ("color: red\r\nmargin: 0\r\n" gives
// "color: red; margin: 0; ").
std::string styleText(std::string_view declarations);

// The whole sample page for a sample's texts, the declarations and the
// scroll position.
std::string buildSamplePage(std::string_view before, std::string_view after, std::string_view declarations, int px,
                            int py);

// A user's page made ready to host the stylesheet: a "%CSSFILE%" placeholder
// in its head, html, head and body tags where they were missing, its own
// first stylesheet link disabled, and the link to the opened stylesheet
// (`openedCssName`, file name without folder; empty: none) removed. An html
// tag with attributes («<html lang="es">») is kept and the head follows it.
std::string prepareHostPage(std::string page, std::string_view openedCssName);

// The link that replaces "%CSSFILE%": relative ("~tmp.css") or, for an
// engine that needs it, the file address of "~tmp.css" in `previewFolder`
// (written as browserPageAddress writes the page's).
enum class LinkForm { Relative, FileAddress };

// The prepared host page with the stylesheet link, the scroll script and
// position, and the marker that makes it at least one screen large.
std::string buildHostPage(std::string_view prepared, LinkForm form, std::string_view previewFolder, int px, int py,
                          int screenWidth, int screenHeight);

// What a navigation of the preview page means. The page script asks for
// the address "|STOPPOS|px|py|" to report its scroll position; such a
// navigation is cancelled and only records the position. `address` is the
// navigation's address, percent-encoded or not; the message is its last
// path part, and a field that is not a whole number counts as 0.
struct ScrollMessage {
    bool isScroll = false; // false: an ordinary navigation, let it proceed
    int px = 0;
    int py = 0;
};
ScrollMessage parseScrollMessage(std::string_view address);

// One configured external browser.
struct ExternalBrowser {
    std::string caption;
    std::string command; // the program and its fixed arguments
    int icon = 0;
};
// The "navs" setting: one browser per line (CR LF, LF or CR), caption TAB
// command TAB icon number. A line whose icon is not a number is skipped.
std::vector<ExternalBrowser> parseBrowsers(std::string_view navs);

// The page address handed to an external browser: "file://" and the preview
// page's full path with every blank written "%20" ("/home/a b/" gives
// "file:///home/a%20b/~tmp.htm"), and "%", "#" and "?" escaped too, so that
// the address names that file whatever the folder is called.
std::string browserPageAddress(std::string_view previewFolder);

// The page with a base address: relative addresses in it (its links, the
// url()s of its styles) resolve in `folder` (ending in "/"), not where the
// page file was written. The base goes right after the head tag, else after
// the html tag, else first.
std::string withBaseAddress(std::string page, std::string_view folder);

} // namespace velmora::preview
