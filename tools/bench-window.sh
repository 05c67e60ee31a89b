#!/usr/bin/env bash
# Times the editor's main window as a user drives it (bench/bench_window.cpp)
# under Xvfb, with the preview's browser on and then off:
#   1. fetches the framework stylesheets (tools/fetch-bench-css.sh);
#   2. builds a Release build with the editor in build-bench-gui/;
#   3. times start-up (first window paint, first painted selector tree) on
#      bootstrap.css, median of $BENCH_RUNS fresh processes;
#   4. times opening, rule selection, source-page switches and keystrokes
#      (bootstrap.css, the 21 MB all.css, 45 KB and 150 KB lines, a host page).
#
# Environment:
#   VELMORA_BENCH_CACHE   stylesheet cache folder (see tools/fetch-bench-css.sh)
#   BENCH_GUI_BUILD_DIR   build folder (default: build-bench-gui/ in the repository)
#   BENCH_RUNS            start-up runs (default 5)
# Extra arguments go to velmora-bench-window, e.g. --filter bootstrap
set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BENCH_GUI_BUILD_DIR:-$root/build-bench-gui}"
runs="${BENCH_RUNS:-5}"

cache="$("$root/tools/fetch-bench-css.sh" | tail -n 1)"
export VELMORA_BENCH_CACHE="$cache"

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_BENCH=ON -DVELMORA_GUI=ON -DVELMORA_TESTS=OFF
fi
cmake --build "$build_dir" --target velmora-bench-window --parallel
bench="$build_dir/bench/velmora-bench-window"

# One X server for every run: start-up times then count from the program's
# own start, not the server's.
if [[ -z "${VELMORA_BENCH_IN_X:-}" ]]; then
    export VELMORA_BENCH_IN_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# Chromium refuses its sandbox as root (as in tools/run.sh).
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export XDG_CONFIG_HOME="$(mktemp -d)" XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)] }'; }

for browser in on off; do
    echo
    echo "== start-up on bootstrap.css, browser $browser, median of $runs (ms from the process's start)"
    first=() tree=()
    for ((i = 0; i < runs; i++)); do
        out="$(VELMORA_BENCH_T0_NS="$(date +%s%N)" "$bench" --startup "$cache/bootstrap.css" \
            --browser "$browser" 2>/dev/null)"
        first+=("$(awk '/first window paint/ { print $4 }' <<<"$out")")
        tree+=("$(awk '/tree painted/ { print $3 }' <<<"$out")")
    done
    printf "first window paint %9s ms\n" "$(printf '%s\n' "${first[@]}" | median)"
    printf "tree painted       %9s ms\n" "$(printf '%s\n' "${tree[@]}" | median)"
done

for browser in on off; do
    echo
    echo "== the window driven, browser $browser"
    "$bench" --browser "$browser" "$@" 2>/dev/null
done
