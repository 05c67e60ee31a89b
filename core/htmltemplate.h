#pragma once
// A stylesheet template from an HTML page: an empty rule for every ID and
// every class the page's tags use, in the order they first appear, and the
// CSS of its <style> blocks taken over as written, each where the page has
// it. A name gets one rule: generated names and the selectors of the
// taken-over CSS are told apart whole, never by a part of a longer name.

#include "htmlpage.h"

#include <string>
#include <string_view>

namespace velmora {

// `name` as a CSS identifier: what CSS would read as something else is
// escaped ("1st" -> "\31 st", "a.b" -> "a\.b").
std::string cssIdentifier(std::string_view name);

// The template's text from the page's items (CR LF line breaks).
std::string buildTemplate(const std::vector<THtmlInfo> &items);

// The template of a page given as bytes in its own encoding; empty when
// `progress` stopped it.
std::string templateFromPage(std::string_view pageBytes, const PageProgress &progress = {});

// The file a template of `page` is named after: the page's name with ".css"
// for its extension, or "[1].css", "[2].css"... while `exists` says a file
// of that name is there.
std::string templateFileName(std::string_view page, const std::function<bool(const std::string &)> &exists);

} // namespace velmora
