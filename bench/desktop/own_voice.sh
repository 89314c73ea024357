#!/usr/bin/env bash
# The own voice on the real desktop program: `storybook` on a virtual display (Xvfb), its sound
# written to a file by SDL's disk audio driver, a known WAV as the microphone. A grown-up clicked
# by xdotool records lines 1 and 3 of page 1 (settings, the grown-ups' page, "record the story in
# my voice"); after a restart the recordings are still there and page 1, read alone, plays them:
# the envelope of the sound the program put out is held against the WAV's at its two best places.
# Then every recording is deleted, and page 1 read again has no place that matches (the book's
# voice is back).
#
#   bench/desktop/own_voice.sh [BUILD_DIR] [--json FILE]
#
# BUILD_DIR holds platform/desktop/storybook and assets-pack (default build/ci). Prints the match
# (Pearson correlation of 10 ms envelopes, 1 = the same shape) of each recorded line and the best
# match left after the deletion; --json writes them as {"own_voice_line1_match": …,
# "own_voice_line3_match": …, "own_voice_after_delete_match": …}. Fails unless both lines match
# at 0.9 or more and nothing does at 0.85 after the deletion (a spoken line's envelope reaches about 0.7). Needs xvfb-run, xdotool and python3;
# about a minute and a half, in real time.
set -euo pipefail
here=$(dirname "$0")/../..
# shellcheck source=bench/desktop/on_display.sh
. "$here/bench/desktop/on_display.sh"

# Inside the virtual display: one run of the book, clicked as the step says.
inner() {
  local program=$1 pack=$2 dir=$3 mic=$4 step=$5
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$step.raw" "$program" --assets "$pack" --store "$dir/settings.txt" \
    --size 1024x768 --microphone "$mic" >"$dir/$step.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  book_window own_voice
  recordingScreen() {
    tap 960 64 1.2  # the settings panel
    tap 80 700 0.6  # the grown-ups' page (no gate on the desktop by default)
    tap 512 180 0.6 # "record the story in my voice"
  }
  record() {
    tap 690 "$1" 0.6  # the line
    tap 130 170 2.4   # record: the microphone's WAV is heard whole
    tap 130 170 0.8   # stop: the take is heard back
    tap 320 170 0.6   # keep
  }
  sleep 9  # the splash, then the menu's fade
  case "$step" in
    record) recordingScreen; record 600; record 488 ;;
    delete) recordingScreen; tap 720 80 1 ;;
    read*) read_page1_alone 24 ;;  # the fade, then the page's four lines
  esac
  kill -0 "$pid"
}
inside_display "$@"
cd "$(dirname "$0")/../.."

build=build/ci
json=
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=$2; shift 2 ;;
    -h | --help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
desktop_build own_voice "$build"
command -v python3 >/dev/null || { echo "own_voice: python3 is missing (scripts/setup.sh)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# No music: the program's output is then the page's sounds and its narration.
printf 'storybook-store 1\nMUSIC=false\n' > "$dir/settings.txt"
python3 bench/desktop/own_voice_envelope.py --write-microphone "$dir/mic.wav"

run() {
  bench/desktop/on_display.sh own_voice "$PWD/bench/desktop/own_voice.sh" --inside-display "$program" "$pack" \
    "$dir" "$dir/mic.wav" "$1"
}
run record
for line in 1 3; do
  [ -f "$dir/recordings/1_$line.wav" ] || { echo "own_voice: line $line was not kept" >&2; cat "$dir/record.log" >&2; exit 1; }
done
run read-own
run delete
if ls "$dir/recordings/"*.wav >/dev/null 2>&1; then echo "own_voice: recordings left after the deletion" >&2; exit 1; fi
run read-book
python3 bench/desktop/own_voice_envelope.py --compare "$dir/mic.wav" "$dir/read-own.raw" "$dir/read-book.raw" \
  ${json:+--json "$json"}
