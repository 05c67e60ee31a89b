// Benchmarks of the stylesheet core on real framework stylesheets, each beside
// a memchr scan of the same bytes measured in the same run.
//
// The stylesheets come from the benchmark cache folder (see benchcache.h);
// tools/fetch-bench-css.sh fills it. Without them the program says so and
// exits successfully, so a build without network still works.

#include "benchcache.h"
#include "ratioreporter.h"

#include "core/catalog.h"
#include "core/cssparse.h"
#include "core/fileinput.h"
#include "core/propertyrows.h"
#include "core/text.h"
#include "core/writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace velmora;
using velmora::bench::CachedStylesheet;
using velmora::bench::memchrNewlines;
using velmora::bench::setThroughput;

namespace {

// Frees the model outside the timed part: velmora-cli leaves it to the end
// of the process, as the operations measured here do not include it.
void freeUntimed(benchmark::State &state, Stylesheet &sheet)
{
    state.PauseTiming();
    sheet.clear();
    state.ResumeTiming();
}

// What "velmora-cli format" does: parse, then stream the source page text
// out in pieces (here into a buffer that keeps its capacity between runs).
void formatCss(benchmark::State &state, const std::string *bytes)
{
    std::string out;
    const TextSink sink = [&out](std::string_view piece) { out.append(piece); };
    for (auto _ : state) {
        out.clear();
        Stylesheet sheet;
        Parse(sheet, *bytes);
        writeCss(sheet, sink);
        benchmark::DoNotOptimize(out.data());
        freeUntimed(state, sheet);
    }
    setThroughput(state, *bytes);
}

// What "velmora-cli roundtrip" does: parse, select every rule once, save.
void roundTrip(benchmark::State &state, const std::string *bytes)
{
    std::string out;
    const TextSink sink = [&out](std::string_view piece) { out.append(piece); };
    for (auto _ : state) {
        out.clear();
        Stylesheet sheet;
        Parse(sheet, *bytes);
        PropertyRows rows;
        loadEveryRule(sheet, rows);
        writeSavedCss(sheet, sink);
        benchmark::DoNotOptimize(out.data());
        freeUntimed(state, sheet);
    }
    setThroughput(state, *bytes);
}

// One rule of `count` declarations, margin and padding (shorthands and
// longhands) among them, the others cycling through the catalog's
// properties: what loading and saving expand and compress.
std::string oneHugeRule(size_t count)
{
    std::vector<std::string> names;
    for (std::string_view row : catalogRows()) {
        const std::string name = toLower(FieldOf(row, 2, '\t'));
        if (!name.empty() && name.find("margin") == std::string::npos && name.find("padding") == std::string::npos)
            names.push_back(name);
    }
    std::string text = ".huge {\n  margin: 1px 2px;\n  padding: 3px;\n";
    for (size_t i = 0; i < count; ++i) {
        text += "  " + names[i % names.size()] + ": v" + std::to_string(i) + ";\n";
        if (i == count / 2)
            text += "  margin-left: 4px;\n  padding-top: 5px;\n";
    }
    return text + "}\n";
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::string folder = velmora::bench::benchCacheFolder();
    // Kept alive for the whole run: the benchmarks point into it.
    static std::vector<CachedStylesheet> sheets;
    try {
        sheets = velmora::bench::loadCachedStylesheets(folder);
    } catch (const FileError &e) {
        std::fprintf(stderr, "velmora-bench: %s\n", e.what());
        return 1;
    }
    if (sheets.empty()) {
        std::printf("velmora-bench: no stylesheets in %s; run tools/fetch-bench-css.sh first "
                    "(or set VELMORA_BENCH_CACHE). Skipping.\n",
                    folder.c_str());
        return 0;
    }

    sheets.push_back({"one-rule-200k.css", oneHugeRule(200000)});

    std::vector<std::string> files;
    for (const CachedStylesheet &sheet : sheets) {
        files.push_back(sheet.name);
        // One pass over the large file takes a sizeable part of the default
        // minimum time: a longer one gives it several rounds to measure.
        const bool large = sheet.bytes.size() > (4u << 20);
        auto add = [&](const char *operation, void (*fn)(benchmark::State &, const std::string *)) {
            auto *b = velmora::bench::registerOperation(operation, sheet.name, fn, &sheet.bytes);
            if (large)
                b->MinTime(2.0);
        };
        add(velmora::bench::kReferenceOperation, memchrNewlines);
        add("format", formatCss);
        add("roundtrip", roundTrip);
    }

    // Colours only on a terminal: the script's log stays plain text.
    const auto options =
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
    velmora::bench::RatioReporter reporter({"format", "roundtrip"}, files, "bootstrap.css", options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
