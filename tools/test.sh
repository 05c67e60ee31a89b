#!/usr/bin/env bash
# Sets the project up with warnings as errors (tools/setup.sh) and runs every
# test with CTest: under a virtual X display (xvfb-run) when there is none.
# Then builds a second tree without the editor (VELMORA_GUI=OFF, next to the
# first: build-nogui/ by default) and runs its tests: the core, velmora-cli
# and the preview page builders must build and pass without Qt (both
# configurations stop when the core or the page builders link Qt).
# Last, tools/sanitize.sh builds a third tree with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/ by default) and runs every test.
# Extra arguments go to ctest, e.g. tools/test.sh -R Parser
# Then runs every test again in the sanitizer build (tools/sanitize.sh), and
# finally checks that every C++ file follows .clang-format
# (tools/check-format.sh). The exit code is that of the first step that
# failed, else 0.
#
# Environment: BUILD_DIR (default build/), NOGUI_BUILD_DIR (default: BUILD_DIR
# with "-nogui" appended), ASAN_BUILD_DIR (default: BUILD_DIR with "-asan"
# appended).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
nogui_build_dir="${NOGUI_BUILD_DIR:-${build_dir%/}-nogui}"

VELMORA_WERROR=ON "$root/tools/setup.sh"

# Chromium refuses its sandbox as root. Only this script relaxes that, and only
# for root; the program itself never does.
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

ctest_args=(--test-dir "$build_dir" --output-on-failure)
status=0
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    ctest "${ctest_args[@]}" "$@" || status=$?
else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest "${ctest_args[@]}" "$@" || status=$?
fi

echo "test: the build without the editor, in $nogui_build_dir"
nogui_status=0
BUILD_DIR="$nogui_build_dir" VELMORA_GUI=OFF VELMORA_WERROR=ON "$root/tools/setup.sh" || nogui_status=$?
if ((nogui_status == 0)); then
    ctest --test-dir "$nogui_build_dir" --output-on-failure "$@" || nogui_status=$?
fi

asan_build_dir="${ASAN_BUILD_DIR:-${build_dir%/}-asan}"
echo "test: the sanitizer build, in $asan_build_dir"
asan_status=0
ASAN_BUILD_DIR="$asan_build_dir" "$root/tools/sanitize.sh" "$@" || asan_status=$?

echo "test: the C++ layout (.clang-format)"
format_status=0
"$root/tools/check-format.sh" || format_status=$?

for code in "$status" "$nogui_status" "$asan_status" "$format_status"; do
    if ((code != 0)); then
        exit "$code"
    fi
done
