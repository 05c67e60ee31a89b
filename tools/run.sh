#!/usr/bin/env bash
# Sets the project up (tools/setup.sh), then starts the editor with FILE, or
# with the sample stylesheet when no file is given.
#   tools/run.sh [FILE]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

if (($# > 1)); then
    echo "usage: tools/run.sh [FILE]" >&2
    exit 2
fi
# Resolve the file before anything changes folder.
file="${1:-$root/examples/sample.css}"

"$root/tools/setup.sh"

# Chromium refuses its sandbox as root. Only this script relaxes that, and only
# for root; the program itself never does.
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

exec "$build_dir/app/velmora" -- "$file"
