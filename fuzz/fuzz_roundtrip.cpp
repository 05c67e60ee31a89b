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
std::vector<TCssClass> splitRules(std::string_view text, size_t threshold, std::string &epilogue)
{
    TCssParse parser;
    parser.ParallelThreshold = threshold;
    parser.ParseText(text);
    epilogue = parser.Epilogue;
    return std::move(parser.ClassList);
}

// Open, select every rule, save (to memory).
std::string saved(std::string_view text)
{
    Stylesheet sheet;
    Parse(sheet, text);
    PropertyRows rows;
    loadEveryRule(sheet, rows);
    return savedCssText(sheet);
}

bool sameRules(const std::vector<TCssClass> &a, const std::vector<TCssClass> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].ItemsText != b[i].ItemsText || a[i].Verbatim != b[i].Verbatim ||
            a[i].Raw != b[i].Raw || a[i].Leading != b[i].Leading || a[i].NameWithComments != b[i].NameWithComments)
            return false;
    return true;
}

} // namespace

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

    const std::string savedText = saved(input);
    if (saved(savedText) != savedText)
        std::abort();

    std::string oneEpilogue, twoEpilogue;
    if (!sameRules(splitRules(input, 0, twoEpilogue), splitRules(input, SIZE_MAX, oneEpilogue)) ||
        oneEpilogue != twoEpilogue)
        std::abort();
    return 0;
}
