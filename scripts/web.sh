#!/usr/bin/env bash
# Builds Kelpra's browser page, build-web/kelpra.html: the core compiled to WebAssembly with
# emscripten, the page's script bundled by esbuild, all in one file that works offline.
# Installs what is missing: Debian's emscripten, nodejs and chromium (for the tests), and the
# page's npm packages from the committed lockfile. KELPRA_WEB_TEST=1 also runs the browser
# tests (they need the desktop build in build/ for kelpra-predict).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

missing=()
for p in emscripten nodejs chromium nlohmann-json3-dev cmake ninja-build; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The page's packages, exactly as locked; never a browser download.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d "$ROOT/web/node_modules" ] || [ "$ROOT/web/package-lock.json" -nt "$ROOT/web/node_modules" ]; then
    (cd "$ROOT/web" && npm ci --no-audit --no-fund)
    touch "$ROOT/web/node_modules"
fi

# emscripten's optimiser finds its JavaScript packages through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$ROOT/web" -B "$ROOT/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKELPRA_JSON_INCLUDE=/usr/include >/dev/null
cmake --build "$ROOT/build-web" -j "$(nproc)"
node "$ROOT/web/build-page.mjs" "$ROOT/build-web/kelpra_core.js" "$ROOT/build-web/kelpra.html"

if [ "${KELPRA_WEB_TEST:-0}" = 1 ]; then
    (cd "$ROOT/web" && npx playwright test)
fi
