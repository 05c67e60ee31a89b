#!/usr/bin/env bash
# Runs every benchmark and prints the figures beside their references:
#   1. fetches the framework stylesheets (tools/fetch-bench-css.sh);
#   2. builds a Release build in build-bench/ with the benchmarks;
#   3. runs velmora-bench (core throughput beside a memchr scan) and
#      velmora-bench-preview (the preview page texts beside getCss and a
#      memchr scan, on bootstrap.css and a 5 MB stylesheet) and
#      velmora-bench-template (the template from HTML pages beside a memchr
#      scan, on three UI-kit demo pages and a 5 MB page);
#   4. times whole processes on all.css, best of 5, beside "wc -l":
#      velmora-cli format, velmora-cli roundtrip;
#   5. measures their peak memory as a multiple of the file size;
#   6. compares the per-byte cost of all.css with that of bootstrap.css;
# and ends with a summary table.
#
# Environment:
#   VELMORA_BENCH_CACHE   stylesheet cache folder (see tools/fetch-bench-css.sh)
#   BENCH_BUILD_DIR       build folder (default: build-bench/ in the repository)
#   BENCH_RUNS            runs per whole-process timing (default 5; the best counts)
# Extra arguments go to velmora-bench, e.g. tools/bench.sh --benchmark_filter=bootstrap
set -euo pipefail
export LC_ALL=C # decimal points in every figure

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BENCH_BUILD_DIR:-$root/build-bench}"
runs="${BENCH_RUNS:-5}"

cache="$("$root/tools/fetch-bench-css.sh" | tail -n 1)"
export VELMORA_BENCH_CACHE="$cache"
all_css="$cache/all.css"
bootstrap_css="$cache/bootstrap.css"

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_BENCH=ON -DVELMORA_GUI=OFF -DVELMORA_TESTS=OFF
else
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_BENCH=ON -DVELMORA_GUI=OFF -DVELMORA_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --parallel
cli="$build_dir/cli/velmora-cli"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
out_css="$scratch/out.css"

echo
echo "== velmora-bench (core, in process; CPU time)"
"$build_dir/bench/velmora-bench" "$@" | tee "$scratch/bench.txt"

echo
echo "== velmora-bench-preview (preview page texts, in process; CPU time)"
"$build_dir/bench/velmora-bench-preview" "$@" | tee "$scratch/bench-preview.txt"

echo
echo "== velmora-bench-template (template from HTML pages, in process; CPU time)"
"$build_dir/bench/velmora-bench-template" | tee "$scratch/bench-template.txt"

# Best wall-clock seconds of $runs runs of a command, its output discarded.
best_seconds() {
    if command -v hyperfine >/dev/null; then
        hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$scratch/hf.json" \
            -- "$(printf '%q ' "$@")" >/dev/null
        # hyperfine's "min" of the only command.
        sed -n 's/.*"min": *\([0-9.eE+-]*\).*/\1/p' "$scratch/hf.json" | head -n 1
        return
    fi
    "$@" >/dev/null # warm the page cache
    local best="" start end elapsed i
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s.%N)
        "$@" >/dev/null
        end=$(date +%s.%N)
        best=$(awk -v s="$start" -v e="$end" -v b="$best" \
            'BEGIN { t = e - s; if (b == "" || t < b + 0) b = t; printf "%.6f", b }')
    done
    echo "$best"
}

# Peak resident set size in kilobytes.
peak_kb() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): *//p'
}

# Arithmetic on decimals: calc EXPRESSION [DIGITS]
calc() { LC_ALL=C awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }

size_all=$(stat -c %s "$all_css")
size_bootstrap=$(stat -c %s "$bootstrap_css")
mb_all=$(calc "$size_all / 1000000" 1)

echo
echo "== whole processes on all.css ($mb_all MB), best of $runs"
t_wc=$(best_seconds wc -l "$all_css")
t_format=$(best_seconds "$cli" format "$all_css")
t_roundtrip=$(best_seconds "$cli" roundtrip "$all_css" "$out_css")
for row in "wc -l:$t_wc" "format:$t_format" "roundtrip:$t_roundtrip"; do
    name="${row%%:*}" t="${row#*:}"
    printf "%-12s %8.3f s  %9.1f MB/s  x%.1f of wc -l\n" "$name" "$t" \
        "$(calc "$size_all / $t / 1000000" 1)" "$(calc "$t / $t_wc" 1)"
done

echo
echo "== peak memory (maximum resident set size) on all.css"
kb_format=$(peak_kb "$cli" format "$all_css")
kb_roundtrip=$(peak_kb "$cli" roundtrip "$all_css" "$out_css")
kb_wc=$(peak_kb wc -l "$all_css")
for row in "wc -l:$kb_wc" "format:$kb_format" "roundtrip:$kb_roundtrip"; do
    name="${row%%:*}" kb="${row#*:}"
    printf "%-12s %9.1f MB  %6.2f x file size\n" "$name" "$(calc "$kb * 1024 / 1000000" 1)" \
        "$(calc "$kb * 1024 / $size_all")"
done

echo
echo "== per-byte cost of all.css relative to bootstrap.css (1.00 = linear)"
# Seconds per byte of all.css over seconds per byte of bootstrap.css. For whole
# processes the start-up (the time on an empty file) is taken off first, as
# it would otherwise weigh more on the small file.
: >"$scratch/empty.css"
t_format_empty=$(best_seconds "$cli" format "$scratch/empty.css")
t_roundtrip_empty=$(best_seconds "$cli" roundtrip "$scratch/empty.css" "$out_css")
t_format_bs=$(best_seconds "$cli" format "$bootstrap_css")
t_roundtrip_bs=$(best_seconds "$cli" roundtrip "$bootstrap_css" "$out_css")
# Per-byte cost of the core: CPU time (the work of both threads), wall-clock time.
core_pb() { awk -v op="$1" -v col="$2" '$1 == "per-byte" && $2 == op && $3 == "all.css" { print $col }' "$scratch/bench.txt"; }
per_byte_ratio() { # t_all t_bootstrap t_empty
    LC_ALL=C awk -v a="$1" -v b="$2" -v e="$3" -v sa="$size_all" -v sb="$size_bootstrap" \
        'BEGIN { if (b - e <= 0) print "n/a"; else printf "%.2f", ((a - e) / sa) / ((b - e) / sb) }'
}
pb_format=$(per_byte_ratio "$t_format" "$t_format_bs" "$t_format_empty")
pb_roundtrip=$(per_byte_ratio "$t_roundtrip" "$t_roundtrip_bs" "$t_roundtrip_empty")
printf "start-up (empty file): format %.4f s, roundtrip %.4f s; bootstrap.css: format %.4f s, roundtrip %.4f s\n" \
    "$t_format_empty" "$t_roundtrip_empty" "$t_format_bs" "$t_roundtrip_bs"
printf "%-12s process %s  core %s (CPU) %s (wall)\n" "format" "$pb_format" "$(core_pb format 4)" "$(core_pb format 5)"
printf "%-12s process %s  core %s (CPU) %s (wall)\n" "roundtrip" "$pb_roundtrip" "$(core_pb roundtrip 4)" \
    "$(core_pb roundtrip 5)"

core_ratio() { # operation file -> "MB/s ratio" from velmora-bench's table
    awk -v op="$1" -v file="$2" '$1 == file && $2 == op { print $3, $5 }' "$scratch/bench.txt"
}

echo
echo "== summary (all.css, $mb_all MB; ratio = time / reference time)"
printf "%-34s %10s %10s %10s\n" "measure" "MB/s" "ratio" "reference"
read -r core_format_mbs core_format_ratio _ <<<"$(core_ratio format all.css) - -"
read -r core_roundtrip_mbs core_roundtrip_ratio _ <<<"$(core_ratio roundtrip all.css) - -"
printf "%-34s %10s %10s %10s\n" "core format (Parse+writeCss)" "$core_format_mbs" "$core_format_ratio" "memchr"
printf "%-34s %10s %10s %10s\n" "core roundtrip" "$core_roundtrip_mbs" "$core_roundtrip_ratio" "memchr"
printf "%-34s %10s %10s %10s\n" "process velmora-cli format" "$(calc "$size_all / $t_format / 1000000" 1)" \
    "$(calc "$t_format / $t_wc" 1)" "wc -l"
printf "%-34s %10s %10s %10s\n" "process velmora-cli roundtrip" "$(calc "$size_all / $t_roundtrip / 1000000" 1)" \
    "$(calc "$t_roundtrip / $t_wc" 1)" "wc -l"
printf "%-34s %10s %10s %10s\n" "peak memory format" "" "$(calc "$kb_format * 1024 / $size_all")" "file size"
printf "%-34s %10s %10s %10s\n" "peak memory roundtrip" "" "$(calc "$kb_roundtrip * 1024 / $size_all")" "file size"
printf "%-34s %10s %10s %10s\n" "per-byte cost core format CPU" "" "$(core_pb format 4)" "bootstrap"
printf "%-34s %10s %10s %10s\n" "per-byte cost core format wall" "" "$(core_pb format 5)" "bootstrap"
printf "%-34s %10s %10s %10s\n" "per-byte cost core roundtrip CPU" "" "$(core_pb roundtrip 4)" "bootstrap"
printf "%-34s %10s %10s %10s\n" "per-byte cost core roundtrip wall" "" "$(core_pb roundtrip 5)" "bootstrap"
printf "%-34s %10s %10s %10s\n" "per-byte cost process format" "" "$pb_format" "bootstrap"
printf "%-34s %10s %10s %10s\n" "per-byte cost process roundtrip" "" "$pb_roundtrip" "bootstrap"

preview_ratio() { # operation file -> "MB/s ratio" from velmora-bench-preview's table
    awk -v op="$1" -v file="$2" '$1 == file && $2 == op { print $3, $5 }' "$scratch/bench-preview.txt"
}
echo
echo "== summary of the preview page texts (ratio = time / memchr time of the same bytes)"
printf "%-34s %10s %10s %10s\n" "measure" "MB/s" "ratio" "reference"
for file in bootstrap.css css-5mb.css; do
    for op in getcss hostpage samplepage; do
        read -r mbs ratio _ <<<"$(preview_ratio "$op" "$file") - -"
        printf "%-34s %10s %10s %10s\n" "$op $file" "$mbs" "$ratio" "memchr"
    done
done
for op in getcss hostpage samplepage; do
    printf "%-34s %10s %10s %10s\n" "per-byte cost $op css-5mb.css" "" \
        "$(awk -v op="$op" '$1 == "per-byte" && $2 == op && $3 == "css-5mb.css" { print $4 }' \
            "$scratch/bench-preview.txt")" "bootstrap"
done
