#pragma once
// What a declaration of each CSS property sets, as the longhands it stands
// for: "font" sets line-height, "inset" sets top, "margin-inline-start" sets
// every physical margin (the writing mode is not known from the sheet). Two
// declarations can override each other exactly when they set a common
// longhand. The table is core/data/propertysets.tsv, written from mdn-data by
// tools/gen-property-sets and compiled in.
//
// Names compare without ASCII letter case, except custom properties ("--x"),
// which are case-sensitive and set only themselves. `all` shares with every
// property. A vendor name the table lacks ("-webkit-box-shadow") stands for
// its standard name; any other name the table lacks sets only itself.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// True when a declaration of `a` and one of `b` can override each other.
bool propertiesShare(std::string_view a, std::string_view b);

// The longhands a declaration of `name` sets, lower-case and sorted; a name
// the table lacks gives itself (or, for a vendor name, its standard name).
// `all` gives {"all"}.
std::vector<std::string> longhandsSetBy(std::string_view name);

// Integer ids of the longhands names set, for comparing many declarations
// cheaply: two names share when their ids meet. Ids of names the table lacks
// are handed out by this object, so compare only ids from the same one.
class PropertyIds {
public:
    // The id `all` gives; it shares with every id.
    static constexpr int kAll = 0;

    // Appends the ids of the longhands `name` sets (possibly repeated).
    void appendLonghands(std::string_view name, std::vector<int> &out);

private:
    std::unordered_map<std::string, int> m_own; // names the table lacks
    std::string m_key;                          // reused for looking them up
};

} // namespace velmora
