#!/usr/bin/env bash
# Sets the project up with warnings as errors (tools/setup.sh), then runs every
# test with CTest: under a virtual X display (xvfb-run) when there is none.
# Extra arguments go to ctest, e.g. tools/test.sh -R Parser
# The exit code is ctest's.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

VELMORA_WERROR=ON "$root/tools/setup.sh"

# Chromium refuses its sandbox as root. Only this script relaxes that, and only
# for root; the program itself never does.
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

ctest_args=(--test-dir "$build_dir" --output-on-failure)
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec ctest "${ctest_args[@]}" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest "${ctest_args[@]}" "$@"
