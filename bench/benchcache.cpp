/*
 * Finds the benchmark cache folder from the environment and reads the known stylesheets and HTML
 * pages present in it. loadFiles walks a fixed name list in order, joins each name to the folder
 * and keeps only regular files, each read whole into a CachedStylesheet. The two public loaders
 * differ only in the name list they pass.
 */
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

// Read by loadCachedPages in this order; a missing page is skipped, not an error.
constexpr const char *kCachedPages[] = {
    "adminlte-index.html",
    "sb-admin-2-index.html",
    "h5bp-index.html",
    "page-5mb.html",
};

template <size_t N>
std::vector<CachedStylesheet> loadFiles(const std::string &folder, const char *const (&names)[N])
{
    std::vector<CachedStylesheet> files;
    for (const char *name : names) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        // The error_code overload does not throw, so a path that cannot be inspected counts as
        // absent and is skipped.
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        files.push_back({name, readFileBytes(path.string())});
    }
    return files;
}

std::string environment(const char *name)
{
    // An unset variable becomes an empty string, so benchCacheFolder falls through to its next
    // choice; with HOME unset as well, the result is "/.cache/velmora-bench".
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
    return loadFiles(folder, kCachedNames);
}

std::vector<CachedStylesheet> loadCachedPages(const std::string &folder) { return loadFiles(folder, kCachedPages); }

} // namespace velmora::bench
