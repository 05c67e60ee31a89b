// Benchmarks of the preview page texts on real framework stylesheets: the
// host page (the user's page prepared and completed with the stylesheet
// link, the scroll script and the screen marker) and the sample page (the
// declarations turned into the style of one sample element). Only the text
// is built; nothing is written or shown. Each is reported beside getCss of
// the same sheet, which the preview asks for on every rebuild, and beside a
// memchr scan of the same bytes measured in the same run.
//
// The files: bootstrap.css, and a 5 MB stylesheet cut from all.css at the
// end of a rule (or bootstrap.css repeated when all.css is not cached).
// The host page carries the sheet in a style element of its head, so that
// the page is as large as the sheet and every search runs over all of it;
// the sample page takes the whole sheet as the declarations.

#include "benchcache.h"
#include "ratioreporter.h"

#include "preview/previewpage.h"

#include "core/cssparse.h"
#include "core/fileinput.h"
#include "core/writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using namespace velmora;
using velmora::bench::CachedStylesheet;

using velmora::bench::setThroughput;

namespace {

constexpr size_t kLargeBytes = 5 * 1000 * 1000;
constexpr const char *kLargeName = "css-5mb.css";

struct Input {
    std::string name;
    std::string sheet;
    std::string hostPage; // a page holding the sheet inline
};

// The first `size` bytes of `source`, ended after the last rule that fits.
std::string cutAtRuleEnd(const std::string &source, size_t size)
{
    if (source.size() <= size)
        return source;
    const size_t close = source.rfind('}', size - 1);
    return source.substr(0, close == std::string::npos ? size : close + 1) + "\n";
}

std::string largeSheet(const std::vector<CachedStylesheet> &cached)
{
    for (const CachedStylesheet &sheet : cached)
        if (sheet.name == "all.css" && sheet.bytes.size() >= kLargeBytes)
            return cutAtRuleEnd(sheet.bytes, kLargeBytes);
    for (const CachedStylesheet &sheet : cached) {
        if (sheet.name != "bootstrap.css" || sheet.bytes.empty())
            continue;
        std::string repeated;
        while (repeated.size() < kLargeBytes)
            repeated += sheet.bytes + "\n";
        return cutAtRuleEnd(repeated, kLargeBytes);
    }
    return {};
}

std::string hostPageFor(const std::string &sheet)
{
    return "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>Bench</title>\r\n"
           "<link href=\"site.css\" type=\"text/css\" rel=\"StyleSheet\">\r\n<style type=\"text/css\">\r\n" +
           sheet + "</style>\r\n</head>\r\n<body>\r\n<p>Lorem ipsum.</p>\r\n</body>\r\n</html>\r\n";
}

void memchrNewlines(benchmark::State &state, const Input *input) { velmora::bench::scanNewlines(state, input->sheet); }

// What every preview rebuild asks for first: the sheet's text from the model.
void getCssText(benchmark::State &state, const Input *input)
{
    Stylesheet sheet;
    Parse(sheet, input->sheet);
    getCss(sheet); // completes every Definition once, as the editor's first call does
    for (auto _ : state) {
        std::string text = getCss(sheet);
        benchmark::DoNotOptimize(text.data());
    }
    setThroughput(state, input->sheet);
}

// loadhtml's preparation and the page of one rebuild, of a page holding the
// sheet (the figures count the sheet's bytes).
void hostPage(benchmark::State &state, const Input *input)
{
    for (auto _ : state) {
        const std::string prepared = preview::prepareHostPage(input->hostPage, "site.css");
        std::string page =
            preview::buildHostPage(prepared, preview::LinkForm::Relative, "/home/user/site/", 0, 1200, 1920, 1080);
        benchmark::DoNotOptimize(page.data());
    }
    setThroughput(state, input->sheet);
}

// The Button sample styled with the whole sheet as its declarations.
void samplePage(benchmark::State &state, const Input *input)
{
    const auto &button = preview::sampleElements().at(size_t(preview::defaultSampleIndex()));
    for (auto _ : state) {
        std::string page = preview::buildSamplePage(button.before, button.after, input->sheet, 0, 1200);
        benchmark::DoNotOptimize(page.data());
    }
    setThroughput(state, input->sheet);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::string folder = velmora::bench::benchCacheFolder();
    std::vector<CachedStylesheet> cached;
    try {
        cached = velmora::bench::loadCachedStylesheets(folder);
    } catch (const FileError &e) {
        std::fprintf(stderr, "velmora-bench-preview: %s\n", e.what());
        return 1;
    }

    // Kept alive for the whole run: the benchmarks point into it.
    static std::vector<Input> inputs;
    for (const CachedStylesheet &sheet : cached)
        if (sheet.name == "bootstrap.css")
            inputs.push_back({sheet.name, sheet.bytes, hostPageFor(sheet.bytes)});
    if (std::string large = largeSheet(cached); !large.empty()) {
        std::string page = hostPageFor(large);
        inputs.push_back({kLargeName, std::move(large), std::move(page)});
    }
    cached.clear();
    if (inputs.empty()) {
        std::printf("velmora-bench-preview: no bootstrap.css or all.css in %s; run tools/fetch-bench-css.sh first "
                    "(or set VELMORA_BENCH_CACHE). Skipping.\n",
                    folder.c_str());
        return 0;
    }

    std::vector<std::string> files;
    for (const Input &input : inputs) {
        files.push_back(input.name);
        auto add = [&](const char *operation, void (*fn)(benchmark::State &, const Input *)) {
            velmora::bench::registerOperation(operation, input.name, fn, &input);
        };
        add(velmora::bench::kReferenceOperation, memchrNewlines);
        add("getcss", getCssText);
        add("hostpage", hostPage);
        add("samplepage", samplePage);
    }

    const auto options =
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
    velmora::bench::RatioReporter reporter({"getcss", "hostpage", "samplepage"}, files, "bootstrap.css", options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
