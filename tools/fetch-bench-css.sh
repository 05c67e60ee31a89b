#!/usr/bin/env bash
# Downloads the real framework stylesheets the benchmarks run on, from pinned
# npm package versions, into a cache folder outside the repository:
#   ${VELMORA_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-bench}
# and builds all.css there, a concatenation of them repeated to about 20 MB.
# Files already in the cache are kept, so running it again costs nothing.
# The downloaded files are never committed.
# Prints the cache folder on its last line.
set -euo pipefail

cache="${VELMORA_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-bench}"
registry="${NPM_REGISTRY:-https://registry.npmjs.org}"
all_css_bytes=$((20 * 1024 * 1024))

# cache file name | package | pinned version | file inside the package | sha1 of the tarball
packages=(
    "bootstrap.css|bootstrap|5.3.8|dist/css/bootstrap.css|6401a10057a22752d21f4e19055508980656aeed"
    "bulma.css|bulma|1.0.4|css/bulma.css|942dc017a3a201fa9f0e0c8db3dd52f3cff86712"
    "foundation.css|foundation-sites|6.9.0|dist/css/foundation.css|ef4d51fa1c669cbdf61d080d8a328686ff85992a"
    "semantic.css|semantic-ui-css|2.5.0|semantic.css|b3b7b58b5ffbe6d6fb6549beded16e79a9aa64eb"
    "uikit.css|uikit|3.23.13|dist/css/uikit.css|2d1f758842da3af53d6029af3ca84610f2cdb775"
)
# Hand-written and generated sheets the fidelity checks open as well (their
# comments, @font-face and @keyframes blocks, escapes), not part of all.css.
extra_packages=(
    "normalize.css|normalize.css|8.0.1|normalize.css|9b98a208738b9cc2634caacbc42d131c97487bf3"
    "pure.css|purecss|3.0.0|build/pure.css|899ffd6859bf18272caa3469bb67206c11be961c"
    "animate.css|animate.css|4.1.1|animate.css|614ec5a81131d7e4dc362a58143f7406abd68075"
    "bootstrap-icons.css|bootstrap-icons|1.11.3|font/bootstrap-icons.css|03f9cb754ec005c52f9ee616e2e84a82cab3084b"
)

# Real HTML pages shipped by UI kits, for the template-from-HTML checks and
# benchmark; page-5mb.html is built from them, repeated to about 5 MB.
page_packages=(
    "adminlte-index.html|admin-lte|3.2.0|index.html|9be383a6418c2323828466ab95af0eb083e4a597"
    "sb-admin-2-index.html|startbootstrap-sb-admin-2|4.1.4|index.html|9d5824798a195aa92b767ab4401bfc944abcef7f"
    "h5bp-index.html|html5-boilerplate|9.0.1|dist/index.html|176c50c67e42bb8649074e50d9d58531dd37ed67"
)
page_5mb_bytes=$((5 * 1024 * 1024))

mkdir -p "$cache"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fetch_tarball() { # package version destination
    local package="$1" version="$2" dest="$3"
    local url="$registry/$package/-/${package##*/}-$version.tgz"
    if command -v curl >/dev/null; then
        curl -fsSL --retry 3 -o "$dest" "$url" && return 0
    fi
    # Fall back to the npm client, which knows the registry configuration.
    (cd "$work" && npm pack --silent "$package@$version" >/dev/null) &&
        mv "$work/${package##*/}-$version.tgz" "$dest"
}

for entry in "${packages[@]}" "${extra_packages[@]}" "${page_packages[@]}"; do
    IFS='|' read -r name package version inner sha1 <<<"$entry"
    target="$cache/$name"
    if [[ -s "$target" ]]; then
        echo "have $name"
        continue
    fi
    echo "fetching $package@$version ($inner)"
    tarball="$work/$package-$version.tgz"
    fetch_tarball "$package" "$version" "$tarball"
    actual="$(sha1sum "$tarball" | cut -d' ' -f1)"
    if [[ "$actual" != "$sha1" ]]; then
        echo "error: $package@$version: sha1 $actual, expected $sha1" >&2
        exit 1
    fi
    tar -xzf "$tarball" -C "$work" "package/$inner"
    mv "$work/package/$inner" "$target.part"
    mv "$target.part" "$target"
done

# build_repeated NAME BYTES SEPARATOR ENTRY...: the cached files of the
# entries joined (each followed by SEPARATOR), repeated to about BYTES.
build_repeated() {
    local target="$cache/$1" bytes="$2" separator="$3"
    shift 3
    if [[ -s "$target" ]]; then
        echo "have $1"
        return
    fi
    echo "building $1 (about $((bytes / 1024 / 1024)) MB)"
    local one="$work/one-round" entry name round_bytes rounds i
    for entry in "$@"; do
        IFS='|' read -r name _ <<<"$entry"
        cat "$cache/$name"
        printf '%b' "$separator"
    done >"$one"
    round_bytes=$(stat -c %s "$one")
    rounds=$(((bytes + round_bytes - 1) / round_bytes))
    for ((i = 0; i < rounds; i++)); do cat "$one"; done >"$target.part"
    mv "$target.part" "$target"
}

build_repeated all.css "$all_css_bytes" '\n' "${packages[@]}"
build_repeated page-5mb.html "$page_5mb_bytes" '' "${page_packages[@]}"

ls -l "$cache"
echo "$cache"
