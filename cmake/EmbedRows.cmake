# cmake -DINPUT=<rows.tsv> -DOUTPUT=<rows.cpp> -DNAME=<Name> -P EmbedRows.cmake
#
# Turns a data table (one row per line, TAB-separated fields) into a C++ array
# of string literals, velmora::detail::k<Name>Rows with k<Name>RowCount, so
# the rows are compiled into the program and nothing at run time (a language
# file, a missing data folder) can alter them. Every byte of a row is kept:
# trailing blanks inside the catalog's fields matter to the value editors.
# The whole text is handled as one string rather than a CMake list, because
# list handling would split at ";" and treats "[" "]" specially.

if(NOT INPUT OR NOT OUTPUT OR NOT NAME)
  message(FATAL_ERROR "EmbedRows.cmake needs -DINPUT=<tsv>, -DOUTPUT=<cpp> and -DNAME=<Name>")
endif()

file(READ "${INPUT}" text)
get_filename_component(input_name "${INPUT}" NAME)

# Rows end with LF; a CR would end up inside the last field of every row.
string(FIND "${text}" "\r" cr_at)
if(NOT cr_at EQUAL -1)
  message(FATAL_ERROR "${INPUT}: CR found; the table must use LF line ends")
endif()

# One final line end closes the last row; it does not start another one.
string(REGEX REPLACE "\n$" "" text "${text}")
if(text STREQUAL "")
  message(FATAL_ERROR "${INPUT}: the table is empty")
endif()

# Backslashes first, so the escapes added after them stay single.
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\t" "\\t" text "${text}")
string(REPLACE "\n" "\",\n    \"" text "${text}")

file(WRITE "${OUTPUT}"
"// Generated from core/data/${input_name} by cmake/EmbedRows.cmake; edit the .tsv.

#include <cstddef>
#include <string_view>

namespace velmora::detail {

extern const std::string_view k${NAME}Rows[];
extern const std::size_t k${NAME}RowCount;

const std::string_view k${NAME}Rows[] = {
    \"${text}\",
};
const std::size_t k${NAME}RowCount = sizeof(k${NAME}Rows) / sizeof(k${NAME}Rows[0]);

} // namespace velmora::detail
")
