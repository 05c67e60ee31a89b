#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only those missing), then
# configures and builds the project into build/.
#
# Environment:
#   VELMORA_WERROR=ON   treat compiler warnings as errors
#   VELMORA_GUI=OFF     build without the editor: the core, velmora-cli, the
#                       preview page builders and their tests
#   VELMORA_SANITIZE=ON build everything with AddressSanitizer and
#                       UndefinedBehaviorSanitizer (tools/sanitize.sh)
#   BUILD_DIR=...       build folder (default: build/ in the repository)
#   BUILD_TYPE=...      CMake build type (default: the project's default)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

packages=(
    build-essential cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev qt6-webengine-dev qt6-declarative-dev libgl-dev
    qt6-svg-dev # Qt Svg, and through libqt6svg6 the SVG icon engine that draws the artwork
    qt6-translations-l10n # Qt's own texts (file dialogs, standard buttons) in the interface's language
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth
    clang clang-format
    libchm-dev fp-utils
    xdg-utils # xdg-mime: registering the editor for .css files, and its tests
    desktop-file-utils appstream # validators of the installed desktop entry and metainfo
    openssl # the test certificate of the online validation's local HTTPS server
)

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "setup: not a Debian system; install these (or their equivalents) yourself: ${packages[*]}" >&2
        return 0
    fi

    local missing=() package
    for package in "${packages[@]}"; do
        if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" != "install ok installed" ]]; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "setup: missing packages (${missing[*]}), and not root with no sudo to install them" >&2
            exit 1
        fi
        as_root=(sudo)
    fi

    echo "setup: installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local cmake_args=(-S "$root" -B "$build_dir")
    # A build folder keeps the generator it was made with.
    if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
        if command -v ninja >/dev/null 2>&1; then
            cmake_args+=(-G Ninja)
        else
            cmake_args+=(-G "Unix Makefiles")
        fi
    fi
    if [[ -n "${VELMORA_WERROR:-}" ]]; then
        cmake_args+=("-DVELMORA_WERROR=$VELMORA_WERROR")
    fi
    if [[ -n "${VELMORA_GUI:-}" ]]; then
        cmake_args+=("-DVELMORA_GUI=$VELMORA_GUI")
    fi
    if [[ -n "${VELMORA_SANITIZE:-}" ]]; then
        cmake_args+=("-DVELMORA_SANITIZE=$VELMORA_SANITIZE")
    fi
    if [[ -n "${BUILD_TYPE:-}" ]]; then
        cmake_args+=("-DCMAKE_BUILD_TYPE=$BUILD_TYPE")
    fi

    cmake "${cmake_args[@]}"
    local jobs
    jobs="$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)"
    cmake --build "$build_dir" --parallel "$jobs"
}

install_missing_packages
configure_and_build
