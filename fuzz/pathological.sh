#!/usr/bin/env bash
# Generates pathological stylesheets and times velmora-cli format and
# roundtrip on each. Every one should finish in linear time: about a second
# or less on a Release build. A run that takes longer than LIMIT seconds
# (default 60) is stopped and reported as a hang.
#
# Usage: fuzz/pathological.sh [VELMORA_CLI]
#   VELMORA_CLI defaults to build-bench/cli/velmora-cli (tools/bench.sh builds
#   it), else build/cli/velmora-cli.
# Exit code 1 when a run crashed, hung or failed.
set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="${1:-}"
if [[ -z "$cli" ]]; then
    for candidate in "$root/build-bench/cli/velmora-cli" "$root/build/cli/velmora-cli"; do
        if [[ -x "$candidate" ]]; then
            cli="$candidate"
            break
        fi
    done
fi
if [[ -z "$cli" || ! -x "$cli" ]]; then
    echo "pathological: no velmora-cli found; build one or pass its path" >&2
    exit 2
fi
limit="${LIMIT:-60}"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-pathological.XXXXXX")"
trap 'rm -rf "$work"' EXIT

repeat() { # TEXT COUNT: TEXT written COUNT times, nothing between
    awk -v text="$1" -v count="$2" 'BEGIN { ORS = ""; for (i = 0; i < count; i++) print text }'
}

repeat "{" 100000 >"$work/open-braces.css"
repeat "/*" 100000 >"$work/unclosed-comments.css"
repeat ".a{color:red;margin:0 1px}" $((10 * 1024 * 1024 / 26)) >"$work/single-line-rules.css"
{
    printf ".a{"
    repeat "color:red;" $((10 * 1024 * 1024 / 10))
    printf "}"
} >"$work/single-line-declarations.css"
repeat "@media x{" 50000 >"$work/nested-media.css"
repeat "}" 100000 >"$work/close-braces.css"
repeat "\"" 100000 >"$work/quotes.css"
repeat "url(" 100000 >"$work/unclosed-urls.css"

failed=0
run() { # LABEL COMMAND...
    local label="$1" start end status=0
    shift
    start=$(date +%s.%N)
    timeout "$limit" "$@" >/dev/null 2>"$work/stderr" || status=$?
    end=$(date +%s.%N)
    local verdict="ok"
    if ((status == 124)); then
        verdict="HANG (stopped after ${limit}s)"
        failed=1
    elif ((status != 0)); then
        verdict="FAILED exit $status: $(head -c 300 "$work/stderr")"
        failed=1
    fi
    awk -v l="$label" -v s="$start" -v e="$end" -v v="$verdict" \
        'BEGIN { printf "%-50s %8.3f s  %s\n", l, e - s, v }'
}

echo "velmora-cli: $cli"
for file in open-braces unclosed-comments single-line-rules single-line-declarations nested-media \
    close-braces quotes unclosed-urls; do
    css="$work/$file.css"
    size=$(stat -c %s "$css")
    run "format $file ($size B)" "$cli" format "$css"
    run "roundtrip $file ($size B)" "$cli" roundtrip "$css" "$work/out.css"
done
exit "$failed"
