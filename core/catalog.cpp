/*
 * Exposes the compiled-in catalog rows as a vector built on the first call, and maps an editor
 * type name to its 1-based index in tlist, an editor index to the icon number after the TAB in the
 * aligned rtype entry, and a vendor code to a group icon.
 */
#include "catalog.h"

#include "text.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace velmora {

namespace detail {
// Defined in catalog_rows.cpp, which the build generates from data/catalog.tsv.
extern const std::string_view kCatalogRows[];
extern const std::size_t kCatalogRowCount;
} // namespace detail

const std::vector<std::string_view> &catalogRows()
{
    static const std::vector<std::string_view> rows(detail::kCatalogRows,
                                                    detail::kCatalogRows + detail::kCatalogRowCount);
    return rows;
}

int editorIndexOf(std::string_view typeName)
{
    for (size_t i = 0; i < tlist.size(); ++i)
        if (equalsNoCase(tlist[i], typeName))
            return int(i) + 1;
    return 0;
}

int editorIconOf(int editorIndex)
{
    if (editorIndex < 1 || editorIndex > int(rtype.size()))
        return 0;
    // Editor index 2 reads rtype[1], "Color\t2", whose field 2 is "2", so the icon is 2;
    // from_chars leaves number at 0 when the field does not start with digits.
    const std::string icon = FieldOf(rtype[size_t(editorIndex - 1)], 2, '\t');
    int number = 0;
    std::from_chars(icon.data(), icon.data() + icon.size(), number);
    return number;
}

int groupIconOfVendor(std::string_view vendorCode)
{
    if (vendorCode == "3")
        return 19;
    if (vendorCode == "2")
        return 14;
    if (vendorCode == "1")
        return 13;
    return 11;
}

} // namespace velmora
