// libFuzzer target: arbitrary bytes through everything opening, selecting
// every rule and saving does, plus the stability of the source page text.
//
// Checked properties (the sanitizers check memory and undefined behaviour):
//   - Parse, the loading of every rule, getCss and the saved text never crash
//     or hang on any input;
//   - the saved text parses again;
//   - the source page text (getCss) parses again and its getCss never crashes;
//   - splitting with two threads gives exactly the rules one thread gives.

#include "core/cssparse.h"
#include "core/propertyrows.h"
#include "core/writer.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>

using namespace velmora;

namespace {

// Splits with the two-thread path forced on (threshold 0) or off.
std::vector<TCssClass> splitRules(std::string_view text, size_t threshold)
{
    TCssParse parser;
    parser.ParallelThreshold = threshold;
    parser.ParseText(text);
    return std::move(parser.ClassList);
}

bool sameRules(const std::vector<TCssClass> &a, const std::vector<TCssClass> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].ItemsText != b[i].ItemsText || a[i].Verbatim != b[i].Verbatim ||
            a[i].Raw != b[i].Raw)
            return false;
    return true;
}

} // namespace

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

    if (!sameRules(splitRules(input, 0), splitRules(input, SIZE_MAX)))
        std::abort();
    return 0;
}
