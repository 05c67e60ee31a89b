// libFuzzer target: arbitrary bytes through everything opening, selecting
// every rule and saving does, plus the stability of the source page text.
//
// Checked properties (the sanitizers check memory and undefined behaviour):
//   - Parse, the loading of every rule, getCss and the saved text never crash
//     or hang on any input;
//   - the saved text parses again;
//   - the source page text read back is shown as the same text;
//   - saving the saved file again (open, select every rule, save) gives the
//     same bytes;
//   - Parse with a second thread splitting builds exactly the model one
//     thread builds.

#include "core/cssparse.h"
#include "core/writer.h"
#include "tests/core/testutil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    Stylesheet shown;
    Parse(shown, input);
    const std::string sourceText = getCss(shown);
    Stylesheet fromSource;
    Parse(fromSource, sourceText);
    if (getCss(fromSource) != sourceText)
        std::abort();

    const std::string savedText = test::roundTripped(input);
    if (test::roundTripped(savedText) != savedText)
        std::abort();

    if (test::parsedWith(input, 0) != test::parsedWith(input, SIZE_MAX))
        std::abort();
    return 0;
}
