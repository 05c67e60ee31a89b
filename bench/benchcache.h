#pragma once
// The stylesheets the benchmarks run on, read from the benchmark cache folder.

#include <string>
#include <vector>

namespace velmora::bench {

struct CachedStylesheet {
    std::string name;  // file name in the cache, e.g. "bootstrap.css"
    std::string bytes; // the whole file
};

// VELMORA_BENCH_CACHE, else $XDG_CACHE_HOME/velmora-bench, else
// $HOME/.cache/velmora-bench.
std::string benchCacheFolder();

// The known stylesheets present in `folder`, in a fixed order (the single
// frameworks first, the large concatenation all.css last). Missing files are
// left out.
std::vector<CachedStylesheet> loadCachedStylesheets(const std::string &folder);

// The HTML pages present in `folder` (the UI kits' demo pages, then the
// 5 MB page built from them).
std::vector<CachedStylesheet> loadCachedPages(const std::string &folder);

} // namespace velmora::bench
