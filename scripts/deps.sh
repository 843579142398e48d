#!/usr/bin/env bash
# Installs what Kelpra needs to build, test and run on Debian 12, then unpacks the
# QDarkStyle sheet from Debian's python3-qdarkstyle (without its PyQt5 dependencies).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

PKGS=(g++ cmake ninja-build ccache mold pkg-config qtbase5-dev libqt5charts5-dev
      nlohmann-json3-dev libgtest-dev libbenchmark-dev poppler-utils xvfb xauth)
# The fuzz targets of the file readers: clang and libFuzzer of the same version.
PKGS+=(clang-14 libfuzzer-14-dev)
missing=()
# Packaging and its checks: the .deb (dpkg-shlibdeps, file), menu entry, metadata, manual pages.
PKGS+=(dpkg-dev file desktop-file-utils appstream shared-mime-info groff-base)
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -q
    updated=1
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

QDS="$ROOT/.deps/qdarkstyle"
if [ ! -f "$QDS/qdarkstyle/dark/darkstyle.qrc" ]; then
    tmp="$(mktemp -d)"
    chmod 755 "$tmp"
    if ! (cd "$tmp" && apt-get download -q python3-qdarkstyle); then
        [ "$updated" = 1 ] || $SUDO apt-get update -q
        (cd "$tmp" && apt-get download -q python3-qdarkstyle)
    fi
    dpkg-deb -x "$tmp"/python3-qdarkstyle_*.deb "$tmp/x"
    mkdir -p "$QDS"
    rm -rf "$QDS/qdarkstyle"
    cp -r "$tmp/x/usr/lib/python3/dist-packages/qdarkstyle" "$QDS/"
    rm -rf "$tmp"
fi
