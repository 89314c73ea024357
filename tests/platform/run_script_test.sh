#!/bin/sh
# scripts/run.sh answers --help, and stops without a display, before it sets up or builds
# anything: stand-ins for the tools it would use first record that they were called.
# $1: the source tree; $2: the desktop program (optional), whose no-display line must match.
source_dir="$1"
program="$2"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
for tool in cmake dpkg-query apt-get sudo nproc; do
    printf '#!/bin/sh\necho %s >>"%s/called"\nexit 1\n' "$tool" "$dir" >"$dir/bin/$tool"
    chmod +x "$dir/bin/$tool"
done
fail() { echo "FAIL: $*"; for f in out err called; do [ -f "$dir/$f" ] && { echo "--- $f:"; cat "$dir/$f"; }; done; exit 1; }

PATH="$dir/bin:$PATH" "$source_dir/scripts/run.sh" --help >"$dir/out" 2>"$dir/err" || fail "--help failed"
[ ! -f "$dir/called" ] || fail "--help set up or built something"
grep -q 'build/release' "$dir/out" || fail "--help does not say where it builds"
for option in $(grep -o -- '--[a-z-]*' "$source_dir/platform/desktop/usage.txt" | sort -u); do
    grep -q -- "$option" "$dir/out" || fail "--help leaves out $option"
done

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PATH="$dir/bin:$PATH" "$source_dir/scripts/run.sh" \
    >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "without a display: exit status $status, wanted 1"
[ ! -f "$dir/called" ] || fail "without a display it set up or built something"
[ "$(wc -l <"$dir/err")" -eq 1 ] || fail "without a display: wanted one line"
# A fresh machine has no xvfb-run until the set-up has installed it.
grep -q 'scripts/setup.sh && xvfb-run' "$dir/err" || fail "the suggestion runs xvfb-run before the set-up"
if [ -n "$program" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" 2>"$dir/program-err" >/dev/null
    cmp -s "$dir/err" "$dir/program-err" || fail "the script's line differs from the program's: $(cat "$dir/program-err")"
fi
echo "ok"
