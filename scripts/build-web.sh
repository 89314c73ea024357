#!/usr/bin/env bash
# Builds the book for a browser with Debian's Emscripten and writes build/web/site/, a folder any
# static web server can serve (scripts/serve-web.py serves it on 127.0.0.1 for a try).
#
#   scripts/build-web.sh [ASSET_FOLDER]
#
# The asset folder packed into the page is, in this order: the one given, $STORYBOOK_WEB_ASSETS,
# the repo's assets/ when it holds real pictures, else the placeholder pack, which a small host
# build (the generator alone, build/web-host) writes first.
set -euo pipefail
case "${1:-}" in
  -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "build-web: unknown option $1 (usage: scripts/build-web.sh [ASSET_FOLDER])" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "build-web: only one asset folder may be given" >&2; exit 2; }
if [ -n "${1:-}" ] && [ ! -d "$1" ]; then echo "build-web: no such asset folder: $1" >&2; exit 2; fi
# A relative folder is taken from where the script was called.
if [ -n "${1:-}" ]; then set -- "$(cd "$1" && pwd)"; fi
cd "$(dirname "$0")/.."
root=$PWD
jobs=${STORYBOOK_JOBS:-$(nproc)}

command -v emcmake >/dev/null || { echo "build-web: no Emscripten (scripts/setup.sh installs Debian's)" >&2; exit 2; }
# Emscripten's JavaScript optimiser needs acorn; Debian's node-acorn lives where Debian's Node.js
# looks, which another Node.js on PATH does not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Every emcc call starts a Python: Debian's own, not whatever python3 comes first on PATH (a
# version manager's shim there cost a tenth of a second a call, a hundred calls a build).
if [ -z "${EMSDK_PYTHON:-}" ] && [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi

assets=${1:-${STORYBOOK_WEB_ASSETS:-}}
if [ -z "$assets" ] && [ -d assets/gfx ]; then assets=$root/assets; fi
if [ -z "$assets" ]; then
  echo "== build-web: the placeholder asset pack (host build of the generator)"
  cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DSTORYBOOK_TESTS=OFF -DSTORYBOOK_BENCH=OFF >/dev/null
  cmake --build build/web-host -j"$jobs" --target storybook_asset_pack
  assets=$root/build/web-host/assets-pack
fi
assets=$(cd "$assets" && pwd)

echo "== build-web: the page, with the assets of $assets"
# Optimised for size: the WebAssembly is most of what the first frame waits for on a slow network,
# and the book's frames cost a fraction of a millisecond either way.
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DSTORYBOOK_WEB_ASSETS="$assets" \
  -DCMAKE_C_FLAGS_RELEASE="-Oz -flto -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -flto -DNDEBUG" >/dev/null
cmake --build build/web -j"$jobs"
site=$root/build/web/site
for f in index.html index.js index.wasm sw.js manifest.webmanifest favicon.png; do
  [ -f "$site/$f" ] || { echo "build-web: $site/$f was not written" >&2; exit 1; }
done
echo "build-web: $site (wasm $(stat -c %s "$site/index.wasm") bytes, data $(cat "$site"/data/*.pack | wc -c) bytes in $(ls "$site"/data/*.pack | wc -l) packs)"
echo "build-web: try it with scripts/serve-web.py, then open http://127.0.0.1:8080/"
