#include "benchcache.h"

#include "core/fileinput.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::bench {

namespace {

// The same names tools/fetch-bench-css.sh writes.
constexpr const char *kCachedNames[] = {
    "bootstrap.css", "bulma.css", "foundation.css", "semantic.css", "uikit.css", "all.css",
};

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string benchCacheFolder()
{
    if (auto folder = environment("VELMORA_BENCH_CACHE"); !folder.empty())
        return folder;
    if (auto cache = environment("XDG_CACHE_HOME"); !cache.empty())
        return cache + "/velmora-bench";
    return environment("HOME") + "/.cache/velmora-bench";
}

std::vector<CachedStylesheet> loadCachedStylesheets(const std::string &folder)
{
    std::vector<CachedStylesheet> sheets;
    for (const char *name : kCachedNames) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        sheets.push_back({name, readFileBytes(path.string())});
    }
    return sheets;
}

} // namespace velmora::bench
