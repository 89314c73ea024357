#!/bin/sh
# The desktop program without a display: it stops at once with exit status 1 and one line that
# names the cause and the way out, instead of playing the book where nobody sees it.
program="$1"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
start=$(date +%s)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$program" --store "$dir/settings.txt" --quit-after 20 >"$dir/out" 2>"$dir/err"
status=$?
elapsed=$(( $(date +%s) - start ))
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$dir/err"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, wanted 1"
[ "$(wc -l <"$dir/err")" -eq 1 ] || fail "wanted exactly one line on stderr"
grep -q 'DISPLAY' "$dir/err" || fail "the message does not name DISPLAY"
grep -q 'xvfb-run' "$dir/err" || fail "the message does not offer xvfb-run"
[ ! -s "$dir/out" ] || fail "it printed on stdout"
# Well under the 20 s the book would have played.
[ "$elapsed" -le 2 ] || fail "took ${elapsed} s"
echo "ok: $(cat "$dir/err")"
