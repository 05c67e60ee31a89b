#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ and
# runs fuzz_roundtrip for SECONDS (default 600) on a copy of fuzz/corpus/ in a
# temporary folder, so the repository's seed corpus stays as committed.
#
# Usage: tools/fuzz.sh [SECONDS] [extra libFuzzer options...]
# Environment:
#   FUZZ_BUILD_DIR   build folder (default: build-fuzz/ in the repository)
#   FUZZ_JOBS        parallel fuzzing processes (default 1)
# A crash leaves its input as crash-* in the work folder, whose path is printed;
# the exit code is the fuzzer's.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-600}"
shift || true
jobs="${FUZZ_JOBS:-1}"

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is missing (Debian package clang; tools/setup.sh installs it)" >&2
    exit 1
fi

generator=()
if command -v ninja >/dev/null && [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DVELMORA_GUI=OFF -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$build_dir" --parallel --target fuzz_roundtrip

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")"
mkdir -p "$work/corpus"
cp "$root/fuzz/corpus/"* "$work/corpus/"
echo "fuzz: running fuzz_roundtrip for ${seconds}s in $work"

cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
parallel=()
if ((jobs > 1)); then
    # libFuzzer then writes each process's log to fuzz-N.log in the work folder.
    parallel=(-jobs="$jobs" -workers="$jobs")
fi
status=0
"$build_dir/fuzz/fuzz_roundtrip" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len=65536 -print_final_stats=1 "${parallel[@]}" "$@" corpus || status=$?

if compgen -G "$work/crash-*" >/dev/null || compgen -G "$work/timeout-*" >/dev/null ||
    compgen -G "$work/oom-*" >/dev/null; then
    echo "fuzz: failing inputs kept in $work:" >&2
    ls -l "$work"/crash-* "$work"/timeout-* "$work"/oom-* 2>/dev/null >&2 || true
fi
echo "fuzz: corpus grew to $(ls "$work/corpus" | wc -l) inputs; exit code $status"
exit "$status"
