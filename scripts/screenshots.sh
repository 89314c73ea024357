#!/usr/bin/env bash
# Renders every screen of the book on the placeholder pack (or the real assets) into OUTDIR as
# PNGs: the splash, the menu and its pickers, the settings and the grown-ups' gate, the exit
# dialog, the twelve pages, the ending and a game's results. With --readme it writes only the page
# the README shows, docs/page.png.
# Usage: scripts/screenshots.sh [--build DIR] [--readme | OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/screenshots.sh [--build DIR] [--readme | OUTDIR]"
build=build/release
readme=false
out=
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) echo "$usage"; sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --build) [ $# -ge 2 ] || { echo "screenshots: --build needs a folder" >&2; exit 2; }; build=$2; shift ;;
    --build=*) build=${1#--build=} ;;
    --readme) readme=true ;;
    -*) echo "screenshots: unknown option $1 ($usage)" >&2; exit 2 ;;
    *) [ -z "$out" ] || { echo "screenshots: only one OUTDIR may be given" >&2; exit 2; }; out=$1 ;;
  esac
  shift
done
if $readme; then out=$(mktemp -d); fi
[ -n "$out" ] || { echo "screenshots: no OUTDIR given ($usage)" >&2; exit 2; }
if [ "$build" != build/release ] && [ ! -d "$build" ]; then echo "screenshots: --build: no such folder: $build" >&2; exit 2; fi
runner=$build/platform/headless/storybook-headless
if [ ! -x "$runner" ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j8 --target storybook-headless storybook_asset_pack >/dev/null
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

run() {  # NAME SCRIPT-TEXT [options]
  local name=$1 text=$2; shift 2
  printf '%s\n' "$text" >"$out/$name.txt"
  "$runner" --render "$@" "$out/$name.txt" >/dev/null
  rm "$out/$name.txt"
}

# Preview i of the story picker (1 … 12): three to a row from the top.
preview() { local i=$(($1 - 1)); echo "$((116 + 259 * (i % 3))) $((680 - 160 * (i / 3)))"; }

page() {  # N [options]: page N read alone, the first line being read
  local n=$1; shift
  run "page$(printf %02d "$n")" "8.0 tap 582 330
9.5 tap $(preview "$n")
10.0 tap 905 244
13.5 screenshot $out/page$(printf %02d "$n").png" "$@"
}

if $readme; then
  # Half the design size keeps the picture small in the repository.
  page 1 --size 512x384
  cp "$out/page01.png" docs/page.png
  rm -rf "$out"
  echo "docs/page.png"
  exit 0
fi

run menu "8.0 screenshot $out/menu.png"
run story-picker "8.0 tap 582 330
9.5 tap $(preview 5)
10.5 screenshot $out/story-picker.png"
run game-picker "8.0 tap 832 330
9.5 screenshot $out/game-picker.png"
run settings "8.0 tap 960 64
9.5 screenshot $out/settings.png"
run gate "8.0 tap 960 64
9.5 tap 435 360
9.8 screenshot $out/gate.png" --parental-gate on
run exit-dialog "8.0 back
9.5 screenshot $out/exit-dialog.png"
for n in $(seq 1 12); do page "$n"; done
# Page 12 read to its end hands over to the ending.
run ending "8.0 tap 582 330
9.5 tap $(preview 12)
10.0 tap 905 244
13.0 tap 960 64
16.0 screenshot $out/ending.png"
# The egg game left alone for its minute ends in the results.
run results "8.0 tap 832 330
9.5 tap 627 385
80.0 screenshot $out/results.png"
run splash "3.0 screenshot $out/splash.png"
ls "$out"
