#!/usr/bin/env bash
# Brings every package the build, the tests and the program need onto a Debian 12
# machine. Idempotent: when everything is present it installs nothing.
# Runs as root (apt-get); packages outside Debian 12 go into LUMORA_DEPS_DIR.
set -euo pipefail

DEPS_DIR="${LUMORA_DEPS_DIR:-$HOME/.cache/lumora-deps}"
ORT_VERSION="1.30.0"
# Ramda for the QML user interface, checked against the tarball's known digest.
RAMDA_VERSION="0.30.1"
RAMDA_SHA256="76a1e5c64d5e46c58067f90fb556f7e803bcc741228312ce8bb88035a2157d9a"

APT_PACKAGES=(
    ca-certificates ccache
    # Qt 6.4 and the QML modules the UI imports
    qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-speech-dev qt6-5compat-dev
    qt6-l10n-tools libqt6sql6-sqlite
    # Qt's own texts (dialog buttons, file errors) in the interface's language
    qt6-translations-l10n
    # SVG pictures and icons of the interface (image plug-in)
    libqt6svg6
    # the non-native file dialogs of Qt Quick Dialogs list folders with it
    qml6-module-qt-labs-folderlistmodel
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
    qml6-module-qtquick-shapes qml6-module-qt-labs-settings qml6-module-qt-labs-platform
    qml6-module-qt5compat-graphicaleffects qml6-module-qtmultimedia qml6-module-qttest
    # image work, parallelism, media, documents, storage
    libopencv-dev libopencv-contrib-dev libtbb-dev
    libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
    libhpdf-dev libsqlite3-dev libzip-dev nlohmann-json3-dev
    # the kernel's video capture interface (linux/videodev2.h)
    linux-libc-dev
    # the X11 query of the desktop's active window, over Qt's own connection
    libxcb1-dev
    ocl-icd-opencl-dev opencl-headers pocl-opencl-icd
    # banner fonts of the be-right-back picture: Latin and more, Chinese/Japanese/Korean, Thai
    fonts-dejavu-core fonts-noto-cjk fonts-tlwg-loma-ttf
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    python3-onnx python3-numpy ffmpeg poppler-utils xvfb xauth locales
    # pointer clicks into the program under Xvfb, as a person's would arrive
    libxtst-dev
    # a private message bus per test for the session, sleep and appearance messages
    dbus-daemon
    # a local RTMP server for the live-stream tests, with a TLS front for rtmps:// and the
    # tool that makes its certificate
    nginx libnginx-mod-rtmp libnginx-mod-stream openssl
    # the X server's own pointer and key input for the program tests
    xdotool
)

# Toolchain: a command that is already on PATH (a Node.js that carries its own npm,
# say) is used as it is; its Debian package is installed only when it is missing.
declare -A TOOL_PACKAGES=([g++]=g++ [cmake]=cmake [ninja]=ninja-build [pkg-config]=pkg-config
    [git]=git [npm]=npm)

log() { echo "install-deps: $*"; }

missing_apt_packages() {
    local pkg tool
    for tool in "${!TOOL_PACKAGES[@]}"; do
        command -v "$tool" >/dev/null 2>&1 || echo "${TOOL_PACKAGES[$tool]}"
    done
    for pkg in "${APT_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$pkg"
        fi
    done
}

install_apt_packages() {
    local missing
    missing=$(missing_apt_packages)
    if [[ -z "$missing" ]]; then
        log "Debian packages present."
        return
    fi
    log "installing:" $missing
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
}

# The URI of the machine's own Debian archive, so no host name lives in this repository.
debian_archive_uri() {
    local sources=/etc/apt/sources.list.d/debian.sources
    if [[ -f "$sources" ]]; then
        awk '/^URIs:/ { print $2; exit }' "$sources"
        return
    fi
    awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
        /etc/apt/sources.list
}

# Debian 13 packages are downloaded and unpacked into DEPS_DIR, never installed.
fetch_trixie_packages() {
    local stamp="$DEPS_DIR/.trixie-done"
    [[ -f "$stamp" ]] && { log "Debian 13 headers present."; return; }
    local uri work
    uri=$(debian_archive_uri)
    [[ -n "$uri" ]] || { echo "install-deps: cannot find the Debian archive URI" >&2; exit 1; }
    work=$(mktemp -d)
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri trixie main" >"$work/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
    apt-get "${opts[@]}" update -q
    (cd "$work" && apt-get "${opts[@]}" download libonnxruntime-dev libplog-dev)
    local deb
    for deb in "$work"/*.deb; do
        dpkg -x "$deb" "$DEPS_DIR/trixie"
    done
    rm -rf "$work"
    touch "$stamp"
}

fetch_onnxruntime_library() {
    local target="$DEPS_DIR/onnxruntime/lib/libonnxruntime.so.1"
    [[ -f "$target" ]] && { log "ONNX Runtime library present."; return; }
    local work
    work=$(mktemp -d)
    (cd "$work" && npm pack --silent "onnxruntime-node@$ORT_VERSION" >/dev/null && tar xzf onnxruntime-node-*.tgz)
    mkdir -p "$(dirname "$target")"
    cp "$work/package/bin/napi-v6/linux/x64/libonnxruntime.so.1" "$target"
    ln -sf libonnxruntime.so.1 "$DEPS_DIR/onnxruntime/lib/libonnxruntime.so"
    rm -rf "$work"
}

# Only the package's UMD build is kept; the build wraps it as a QML script library.
fetch_ramda() {
    local target="$DEPS_DIR/ramda-$RAMDA_VERSION/ramda.js"
    [[ -f "$target" ]] && { log "Ramda present."; return; }
    local work
    work=$(mktemp -d)
    (cd "$work" && npm pack --silent "ramda@$RAMDA_VERSION" >/dev/null)
    if ! echo "$RAMDA_SHA256  $work/ramda-$RAMDA_VERSION.tgz" | sha256sum -c --quiet -; then
        echo "install-deps: the Ramda package does not match its known digest" >&2
        rm -rf "$work"
        exit 1
    fi
    tar xzf "$work/ramda-$RAMDA_VERSION.tgz" -C "$work" package/dist/ramda.js package/LICENSE.txt
    mkdir -p "$(dirname "$target")"
    cp "$work/package/LICENSE.txt" "$(dirname "$target")/"
    cp "$work/package/dist/ramda.js" "$target"
    rm -rf "$work"
}

# The locale tests need a locale with a decimal comma.
ensure_test_locale() {
    if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        log "test locale present."
        return
    fi
    log "generating the de_DE.UTF-8 test locale"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || log "could not generate it (not root?); the locale tests will skip"
}

main() {
    if [[ $(id -u) -ne 0 ]] && [[ -n "$(missing_apt_packages)" ]]; then
        echo "install-deps: Debian packages are missing; run this script as root" >&2
        exit 1
    fi
    install_apt_packages
    mkdir -p "$DEPS_DIR"
    fetch_trixie_packages
    fetch_onnxruntime_library
    fetch_ramda
    ensure_test_locale
    log "dependencies ready in $DEPS_DIR"
}

main "$@"
