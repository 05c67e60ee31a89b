#!/usr/bin/env bash
# Opens every rule of the nine framework stylesheets the benchmarks use in
# the border, scrollbar and text style wizards, accepts each untouched, saves
# and checks that no byte of any sheet changed. Uses the main build (run
# tools/test.sh or tools/run.sh once first) and the benchmark cache
# (tools/fetch-bench-css.sh, run here; it downloads only what is missing).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$("$root/tools/fetch-bench-css.sh" | tail -n 1)"
sheets="$(mktemp -d)"
trap 'rm -rf "$sheets"' EXIT
for name in bootstrap bulma foundation semantic uikit normalize pure animate bootstrap-icons; do
    cp "$cache/$name.css" "$sheets/"
done
cmake --build "$root/build" --target test_wizardcommands
VELMORA_WIZARD_SHEETS="$sheets" QT_QPA_PLATFORM=offscreen \
    "$root/build/tests/test_wizardcommands" --gtest_filter='*RealSheets*'
