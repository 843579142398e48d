#!/usr/bin/env bash
# Installs what is missing, builds Kelpra and starts it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"
# A folder of its own (scripts/test.sh builds build/); ccache with KELPRA_CCACHE=1.
source "$ROOT/scripts/build-options.sh"
cmake -S "$ROOT" -B "$ROOT/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release "${KELPRA_LAUNCH[@]}"
cmake --build "$ROOT/build-release" --target kelpra kelpra-predict
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: Kelpra needs a graphical display."
    echo "To run it in a virtual display:  xvfb-run -a -s '-screen 0 1920x1200x24' $ROOT/build-release/kelpra"
    exit 1
fi
exec "$ROOT/build-release/kelpra" "$@"
