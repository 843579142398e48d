#!/usr/bin/env bash
# Checks of the desktop files and of the Debian package, one per CTest test:
#   desktop ENTRY                     desktop-file-validate, no error or warning
#   metainfo FILE VERSION             appstreamcli validate, the release VERSION listed
#   mime XML ENTRY METAINFO           the plan type maps *.kelpra, entry and metadata name it
#   man PAGE...                       the manual pages format without a warning
#   deb-build BUILD_DIR OUT           cpack the build into OUT, unpack it into OUT/root
#   deb-contents OUT APP_DIR APP_ID   the package holds exactly the expected files
#   deb-predict OUT                   kelpra-predict from OUT/root finds its defaults file
#   deb-start OUT APP_DIR             kelpra from OUT/root, started as its menu entry says,
#                                     keeps running and finds its data files
# APP_DIR is the programs' folder under /usr (lib/kelpra).
set -euo pipefail
# Scratch space, away from the build tree: also the working folder of the programs run here,
# so that no data file is found in it.
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the tool's output; fails when a line of it is an error or a warning.
no_complaint() {
    local out
    out="$("$@" 2>&1)" || {
        echo "$out"
        fail "$* exited with an error"
    }
    echo "$out"
    if grep -E -q ': (error|warning):|^[EW]: ' <<<"$out"; then fail "$* complains"; fi
}

check_desktop() {
    no_complaint desktop-file-validate "$1"
    grep -qx 'Exec=kelpra %f' "$1" || fail "the entry does not start kelpra with the file"
}

check_metainfo() {
    local file=$1 version=$2
    no_complaint appstreamcli validate --no-net --strict "$file"
    grep -q "<release version=\"$version\"" "$file" ||
        fail "no <release> entry for version $version in $file"
}

check_mime() {
    local xml=$1 entry=$2 metainfo=$3 db=$TMP type
    mkdir -p "$db/mime/packages"
    cp "$xml" "$db/mime/packages/kelpra.xml"
    XDG_DATA_DIRS="$db" no_complaint update-mime-database "$db/mime"
    type="$(grep -o 'mime-type type="[^"]*"' "$xml" | cut -d'"' -f2)"
    [ -n "$type" ] || fail "no MIME type in $xml"
    grep -qx "[0-9]*:$type:\*\.kelpra" "$db/mime/globs2" || fail "*.kelpra does not map to $type"
    grep -q "^MimeType=.*$type;" "$entry" || fail "$entry does not open $type"
    grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "$metainfo does not provide $type"
}

check_man() {
    local page warnings
    for page in "$@"; do
        warnings="$(groff -man -ww -z "$page" 2>&1)"
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
}

deb_build() {
    local build=$1 out=$2
    rm -rf "$out"
    mkdir -p "$out"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 || {
        cat "$out/cpack.log"
        fail "cpack failed"
    }
    local debs=("$out"/cpack/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single .deb: ${debs[*]}"; fi
    mv "${debs[0]}" "$out/kelpra.deb"
    rm -rf "$out/cpack"
    dpkg-deb -x "$out/kelpra.deb" "$out/root"
    echo "built and unpacked $(dpkg-deb -f "$out/kelpra.deb" Package Version Architecture | tr '\n' ' ')"
}

deb_contents() {
    local out=$1 app=$2 id=$3 deb=$1/kelpra.deb listing expected actual size
    listing="$(dpkg-deb -c "$deb")"
    echo "$listing"
    # Files and links (a link as "path -> target"), without the leading "./".
    actual="$(awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ *\.\//, ""); print }' \
        <<<"$listing" | sort)"
    expected="$(
        sort <<EOF
usr/bin/kelpra -> $(realpath -m --relative-to=/usr/bin "/usr/$app")/kelpra
usr/bin/kelpra-predict -> $(realpath -m --relative-to=/usr/bin "/usr/$app")/kelpra-predict
usr/$app/kelpra
usr/$app/kelpra-predict
usr/$app/cvi_core/ADCP/AdcpCommands.json
usr/$app/cvi_core/ADCP/Predictor/predictor.json
usr/share/applications/$id.desktop
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/kelpra.xml
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/kelpra.1.gz
usr/share/man/man1/kelpra-predict.1.gz
EOF
    )"
    diff <(echo "$expected") <(echo "$actual") || fail "package files differ from the expected (< expected, > packed)"
    # The search for AdcpCommands.json passes through this folder, so it must exist.
    grep -q "^d.* \./usr/$app/Kelpra_view/$" <<<"$listing" || fail "no usr/$app/Kelpra_view/ folder"

    for size in 16 24 32 48 64 128 256; do
        file -b "$out/root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" |
            grep -q "^PNG image data, $size x $size," || fail "the ${size}x$size icon is not $size px"
    done
    # The names that tie the files together: the entry's icon, the metadata's menu entry.
    local share=$out/root/usr/share icon launchable
    icon="$(sed -n 's/^Icon=//p' "$share/applications/$id.desktop")"
    [ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon '$icon' in the package"
    launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
        "$share/metainfo/$id.metainfo.xml")"
    [ -f "$share/applications/$launchable" ] || fail "no menu entry '$launchable' in the package"
    gzip -t "$out/root/usr/share/man/man1/kelpra.1.gz" "$out/root/usr/share/man/man1/kelpra-predict.1.gz"

    local depends
    depends="$(dpkg-deb -f "$deb" Depends)"
    echo "Depends: $depends"
    for lib in libc6 libstdc++6 libqt5widgets5 libqt5gui5 libqt5core5a; do
        grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib"
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong Architecture"
}

deb_predict() {
    local root=$1/root output
    # 30 bins of 4 m behind a 1 m blank, narrowband: first bin at 5.025 m, 121 m configured.
    output="$(cd "$TMP" && "$root/usr/bin/kelpra-predict" calculate_predicted_range \
        CWPBB=0 CWPBL=1.0 CWPBS=4.0 CWPBN=30)"
    echo "$output"
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "kelpra-predict printed more than its result"
    # Without its defaults file the calculator prints an error line and four zeros.
    grep -Eq '^\[[0-9.]+, [0-9.]+, 5\.025, 121\.0\]$' <<<"$output" ||
        fail "kelpra-predict did not compute with its defaults file"
}

deb_start() {
    local root app=$2 log=$TMP/kelpra.log pid found command
    root="$(realpath "$1/root")"
    # Started as the menu does: the entry's command, found on a PATH that has the package, with
    # a file for %f. The command file's one line adds a 1200 kHz tab, whose predictions read
    # predictor.json (a version of kelpra that opens no file given to it starts as usual).
    command="$(sed -n 's/^Exec=\(.*\) %f$/\1/p' "$root"/usr/share/applications/*.desktop)"
    [ "$command" = kelpra ] || fail "the menu entry runs '$command'"
    printf 'CEPO 2\n' >"$TMP/deployment.txt"
    (cd "$TMP" && PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen exec "$command" deployment.txt) \
        >"$log" 2>&1 &
    pid=$!
    # The window is built, the file opened, then the event loop waits: the output stops
    # growing. A minute at most, for a loaded machine.
    local size last=-1 still=0
    for _ in $(seq 120); do
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || break
        size=$(stat -c %s "$log")
        if [ "$size" = "$last" ] && grep -qF "found at: " "$log"; then
            still=$((still + 1))
            [ "$still" -lt 2 ] || break
        else
            still=0
        fi
        last=$size
    done
    local running=0
    kill -0 "$pid" 2>/dev/null && running=1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local output
    output="$(cat "$log")"
    echo "$output"
    [ "$running" = 1 ] || fail "kelpra did not keep running"
    grep -qxF "path to app: $root/usr/$app/Kelpra_view" <<<"$output" ||
        fail "no 'path to app' line for the package"
    found="AdcpCommands.JSON found at: $root/usr/$app/Kelpra_view/../cvi_core/ADCP/AdcpCommands.json"
    grep -qxF "$found" <<<"$output" || fail "AdcpCommands.json not found in the package"
    ! grep "found at: " <<<"$output" | grep -vxF "$found" || fail "AdcpCommands.json found elsewhere"
    # Apart from the candidates of the search for AdcpCommands.json, no data file is missed.
    ! grep "^Error" <<<"$output" | grep -v "^Error opening AdcpCommands.JSON file at: " ||
        fail "a data file was not read"
}

command=$1
shift
case "$command" in
desktop) check_desktop "$@" ;;
metainfo) check_metainfo "$@" ;;
mime) check_mime "$@" ;;
man) check_man "$@" ;;
deb-build) deb_build "$@" ;;
deb-contents) deb_contents "$@" ;;
deb-predict) deb_predict "$@" ;;
deb-start) deb_start "$@" ;;
*) fail "unknown check '$command'" ;;
esac
