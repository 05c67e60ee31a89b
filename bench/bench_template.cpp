// Benchmark of the template from an HTML page (what "Crear Plantilla desde
// HTML" and "velmora-cli template" build) on real UI-kit demo pages and a
// 5 MB page made of them, each beside a memchr scan of the same bytes.
//
// The pages come from the benchmark cache folder (tools/fetch-bench-css.sh
// fills it). Without them the program says so and exits successfully.

#include "benchcache.h"
#include "ratioreporter.h"

#include "core/fileinput.h"
#include "core/htmltemplate.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using velmora::bench::CachedStylesheet;
using velmora::bench::memchrNewlines;
using velmora::bench::setThroughput;

namespace {

// The template's text: the page decoded, tokenized and built.
void buildTemplate(benchmark::State &state, const std::string *bytes)
{
    for (auto _ : state) {
        std::string css = velmora::templateFromPage(*bytes);
        benchmark::DoNotOptimize(css.data());
    }
    setThroughput(state, *bytes);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string folder = velmora::bench::benchCacheFolder();
    static std::vector<CachedStylesheet> pages;
    try {
        pages = velmora::bench::loadCachedPages(folder);
    } catch (const velmora::FileError &e) {
        std::fprintf(stderr, "velmora-bench-template: %s\n", e.what());
        return 1;
    }
    if (pages.empty()) {
        std::printf("velmora-bench-template: no pages in %s; run tools/fetch-bench-css.sh first. Skipping.\n",
                    folder.c_str());
        return 0;
    }
    std::vector<std::string> files;
    for (const CachedStylesheet &page : pages) {
        files.push_back(page.name);
        velmora::bench::registerOperation(velmora::bench::kReferenceOperation, page.name, memchrNewlines, &page.bytes);
        velmora::bench::registerOperation("template", page.name, buildTemplate, &page.bytes);
    }
    const auto options =
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
    velmora::bench::RatioReporter reporter({"template"}, files, files.front(), options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
