#!/usr/bin/env bash
# Builds every target, the editor and its tests included, with gcc's
# AddressSanitizer and UndefinedBehaviorSanitizer (tools/setup.sh with
# VELMORA_SANITIZE=ON) into build-asan/ and runs every test with CTest: under
# a virtual X display (xvfb-run) when there is none, as tools/test.sh does.
# A memory error, a leak of our own or undefined behaviour ends the test that
# hit it with a report and a failure.
# Extra arguments go to ctest, e.g. tools/sanitize.sh -R Parser
# The exit code is ctest's (or the build's, when the build fails).
#
# Environment: ASAN_BUILD_DIR (default: build-asan/ in the repository);
# ASAN_OPTIONS and UBSAN_OPTIONS are added to this script's own.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ASAN_BUILD_DIR:-$root/build-asan}"

# Debug: unoptimised code builds much faster, and the tests are short enough
# that running them slower costs less. Warnings are the plain build's concern
# (tools/test.sh): with the sanitizers' added code gcc may warn falsely.
BUILD_DIR="$build_dir" BUILD_TYPE=Debug VELMORA_SANITIZE=ON VELMORA_WERROR=OFF "$root/tools/setup.sh"

# Chromium refuses its sandbox as root (see tools/test.sh).
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# Stop at the first error, with its stack. Leaks are errors too: outside the
# browser tests Qt, QScintilla and fontconfig leave nothing behind that
# LeakSanitizer reports, so there is no suppression list. The browser tests
# (test_webenginepreview) run without the leak check and the new/delete size
# check, which stop at Chromium's own memory: cmake/VelmoraTest.cmake sets
# that for each of them. Options already in the environment come last and win.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

ctest_args=(--test-dir "$build_dir" --output-on-failure)
status=0
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    ctest "${ctest_args[@]}" "$@" || status=$?
else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest "${ctest_args[@]}" "$@" || status=$?
fi
exit "$status"
