// libFuzzer target: arbitrary bytes through everything opening, selecting
// every rule and saving does, plus the stability of the source page text.
//
// Checked properties (the sanitizers check memory and undefined behaviour):
//   - Parse, the loading of every rule, getCss and the saved text never crash
//     or hang on any input;
//   - the saved text parses again;
//   - the source page text (getCss) parses again and its getCss never crashes.

#include "core/cssparse.h"
#include "core/propertyrows.h"
#include "core/writer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    Stylesheet sheet;
    Parse(sheet, input);
    PropertyRows rows;
    loadEveryRule(sheet, rows);
    const std::string sourceText = getCss(sheet);
    const std::string savedText = savedCssText(sheet);

    Stylesheet reopened;
    Parse(reopened, savedText);

    Stylesheet fromSource;
    Parse(fromSource, sourceText);
    const std::string sourceAgain = getCss(fromSource);
    (void)sourceAgain;
    return 0;
}
