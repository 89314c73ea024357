#!/usr/bin/env bash
# What the desktop program costs on a still page, in cores: `storybook` on a virtual display
# (Xvfb), clicked through to page 1 read alone (the story picker, page 1, Baca Sendiri); once its
# narration is over nothing on the page moves, and the program's processor time is read from
# /proc over a stretch of seconds. The menu, whose animations never end, is measured the same
# way beside it.
#
#   bench/render/still_page_cpu.sh [BUILD_DIR] [--seconds N] [--json FILE]
#
# BUILD_DIR is a build folder holding platform/desktop/storybook and assets-pack (default
# build/ci). Prints one line per screen; --json also writes the figures as
# {"menu_cores": …, "still_page_cores": …}. Needs xvfb-run and xdotool (scripts/setup.sh).
set -euo pipefail
here=$(dirname "$0")/../..
# shellcheck source=bench/desktop/on_display.sh
. "$here/bench/desktop/on_display.sh"

# Inside the virtual display: start the book, click as a child would, read /proc.
inner() {
  local program=$1 pack=$2 seconds=$3 out=$4
  store=$(mktemp)
  SDL_AUDIODRIVER=dummy "$program" --assets "$pack" --store "$store" --size 1024x768 >/dev/null 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true; rm -f "$store"' EXIT
  book_window still_page_cpu
  local hz
  hz=$(getconf CLK_TCK)
  # Processor seconds (user and system) of the program so far.
  cpu() { awk -v hz="$hz" '{ print ($14 + $15) / hz }' "/proc/$pid/stat"; }
  cores() {
    local a b
    a=$(cpu)
    sleep "$seconds"
    b=$(cpu)
    awk -v a="$a" -v b="$b" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / s }'
  }
  sleep 9  # the splash, then the menu's fade
  local menu
  menu=$(cores)
  # Read alone, the page reads its text once, then stands still: the fade, the build and the
  # whole narration.
  read_page1_alone 30
  local still
  still=$(cores)
  kill -0 "$pid"
  echo "$menu $still" > "$out"
}
inside_display "$@"
cd "$(dirname "$0")/../.."

build=build/ci
seconds=10
json=
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --json) json=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
desktop_build still_page_cpu "$build"

result=$(mktemp)
trap 'rm -f "$result"' EXIT
bench/desktop/on_display.sh still_page_cpu "$PWD/bench/render/still_page_cpu.sh" --inside-display "$program" "$pack" \
  "$seconds" "$result"
read -r menu still < "$result"
echo "menu (endless animations): $menu cores"
echo "page 1 read alone, after its narration: $still cores"
if [ -n "$json" ]; then
  printf '{"menu_cores": %s, "still_page_cores": %s, "seconds": %s}\n' "$menu" "$still" "$seconds" > "$json"
fi
