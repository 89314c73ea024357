#!/bin/sh
# The desktop program's first run on a machine without a sound card (ALSA asked for, so its
# complaints would come): the sound library's own lines stay out of the output, and the book
# says in one line that it plays silently. With a sound card the device simply opens. Skipped
# without xvfb-run.
program="$1"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
env -u STORYBOOK_SOUND_LOG SDL_AUDIODRIVER=alsa xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
    "$program" --store "$dir/settings.txt" --quit-after 1 >"$dir/out" 2>"$dir/err"
status=$?
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$dir/err"; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -q 'ALSA lib' "$dir/err" || fail "the sound library's own lines are in the output"
[ "$(grep -c '^audio:' "$dir/err")" -le 1 ] || fail "more than one line about the sound"
echo "ok: $(cat "$dir/err")"
