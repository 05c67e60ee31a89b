# cmake -DINPUT=<catalog.tsv> -DOUTPUT=<catalog_rows.cpp> -P EmbedCatalog.cmake
#
# Turns the property catalog (one row per line, TAB-separated fields) into a
# C++ array of string literals, so the rows are compiled into the program and
# nothing at run time (a language file, a missing data folder) can alter them.
# Every byte of a row is kept: trailing blanks inside fields matter to the
# value editors. The whole text is handled as one string rather than a CMake
# list, because list handling would split at ";" and treats "[" "]" specially.

if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "EmbedCatalog.cmake needs -DINPUT=<tsv> and -DOUTPUT=<cpp>")
endif()

file(READ "${INPUT}" text)

# Rows end with LF; a CR would end up inside the last field of every row.
string(FIND "${text}" "\r" cr_at)
if(NOT cr_at EQUAL -1)
  message(FATAL_ERROR "${INPUT}: CR found; the catalog must use LF line ends")
endif()

# One final line end closes the last row; it does not start another one.
string(REGEX REPLACE "\n$" "" text "${text}")
if(text STREQUAL "")
  message(FATAL_ERROR "${INPUT}: the catalog is empty")
endif()

# Backslashes first, so the escapes added after them stay single.
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\t" "\\t" text "${text}")
string(REPLACE "\n" "\",\n    \"" text "${text}")

file(WRITE "${OUTPUT}"
"// Generated from core/data/catalog.tsv by cmake/EmbedCatalog.cmake; edit the .tsv.

#include <cstddef>
#include <string_view>

namespace velmora::detail {

extern const std::string_view kCatalogRows[];
extern const std::size_t kCatalogRowCount;

const std::string_view kCatalogRows[] = {
    \"${text}\",
};
const std::size_t kCatalogRowCount = sizeof(kCatalogRows) / sizeof(kCatalogRows[0]);

} // namespace velmora::detail
")
