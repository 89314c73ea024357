#!/usr/bin/env bash
# The desktop benches' way onto a virtual display, in one place.
#
#   bench/desktop/on_display.sh NAME COMMAND [ARGS...]
#
# Run, it checks that xvfb-run and xdotool are there (saying NAME's missing tool, status 2), then
# runs COMMAND on a virtual display of its own (Xvfb, 1280 × 1024), where the bench clicks the book
# as a child would. Sourced by a bench's part inside that display, it gives:
#   inside_display ARGS...        when the bench was started again on the display (its first
#                                 argument --inside-display): runs its `inner` with the rest, ends
#   desktop_build NAME BUILD_DIR  sets program and pack from a build folder (status 2 without them)
#   book_window NAME              waits for the book's window (sets window; status 1 if it never opens)
#   tap X Y [PAUSE]               a click at a design point (origin bottom left, 1024 × 768), then
#                                 PAUSE seconds (default none)
#   read_page1_alone PAUSE        from the menu: the story picker, page 1, read alone, then PAUSE s
# BUILD_DIR holds platform/desktop/storybook and assets-pack.

inside_display() {
  [ "${1:-}" = --inside-display ] || return 0
  shift
  inner "$@"
  exit 0
}

desktop_build() {
  local name=$1
  build=$(realpath "$2")
  program=$build/platform/desktop/storybook
  pack=$build/assets-pack
  [ -x "$program" ] || { echo "$name: no $program (build the tree first)" >&2; exit 2; }
  [ -d "$pack" ] || { echo "$name: no asset pack in $pack" >&2; exit 2; }
}

book_window() {
  window=$(timeout 30 xdotool search --sync --name "Tiwu Sambarunga" | head -n 1)
  [ -n "$window" ] || { echo "$1: the book's window did not open" >&2; exit 1; }
}

tap() {
  # Design points to window pixels (origin top left) at 1024 × 768.
  xdotool mousemove --window "$window" "$1" "$((768 - $2))" click 1
  [ -z "${3:-}" ] || sleep "$3"
}

read_page1_alone() {
  tap 582 330 1.5  # the story picker
  tap 116 680 0.5  # page 1
  tap 905 244 "$1" # read alone: the page reads its lines once
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -ge 2 ] || { echo "usage: on_display.sh NAME COMMAND [ARGS...]" >&2; exit 2; }
  name=$1
  shift
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/setup.sh)" >&2; exit 2; }
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
