#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from the layout in
# .clang-format; prints what clang-format would change. With --fix, formats
# them instead.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
    echo "check-format: no C++ files found (not a git checkout?)" >&2
    exit 1
fi
if [[ "${1:-}" == "--fix" ]]; then
    exec clang-format -i "${files[@]}"
fi
exec clang-format --dry-run -Werror "${files[@]}"
