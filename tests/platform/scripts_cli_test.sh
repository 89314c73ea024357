#!/bin/sh
# Every script answers --help with its usage and exit 0, and a wrong option or a bad path with one
# line and exit 2, before it sets up, builds or serves anything: stand-ins for the tools it would
# use first record that they were called.
# $1: the source tree; $2, $3: the asset generator and the asset checker, which answer the same.
source_dir="$1"
generator="$2"
checker="$3"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
for tool in cmake emcmake dpkg-query apt-get sudo; do
    printf '#!/bin/sh\necho %s >>"%s/called"\nexit 1\n' "$tool" "$dir" >"$dir/bin/$tool"
    chmod +x "$dir/bin/$tool"
done
fail() { echo "FAIL: $*"; for f in out err called; do [ -f "$dir/$f" ] && { echo "--- $f:"; cat "$dir/$f"; }; done; exit 1; }

# SCRIPT ARGS... : run it with the stand-ins first on PATH.
try() { rm -f "$dir/called"; PATH="$dir/bin:$PATH" "$@" >"$dir/out" 2>"$dir/err"; status=$?; }

for script in run.sh test.sh setup.sh build-web.sh figures.sh screenshots.sh serve-web.py check-format.sh narration_loudness.sh; do
    try "$source_dir/scripts/$script" --help
    [ "$status" -eq 0 ] || fail "$script --help: exit status $status"
    [ -s "$dir/out" ] || fail "$script --help printed nothing"
    grep -q 'set -euo' "$dir/out" && fail "$script --help prints its own code"
    [ ! -f "$dir/called" ] || fail "$script --help set up or built something"
done

# One clear line and exit 2, nothing set up or built.
bad() {
    try "$@"
    [ "$status" -eq 2 ] || fail "$*: exit status $status, wanted 2"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$*: wanted one line on stderr"
    [ ! -f "$dir/called" ] || fail "$*: set up or built something first"
}
bad "$source_dir/scripts/run.sh" --bogus
bad "$source_dir/scripts/run.sh" --size
bad "$source_dir/scripts/test.sh" --bogus
bad "$source_dir/scripts/setup.sh" --bogus
bad "$source_dir/scripts/build-web.sh" --bogus
bad "$source_dir/scripts/build-web.sh" /nonexistent
bad "$source_dir/scripts/figures.sh" --bogus
bad "$source_dir/scripts/check-format.sh" --bogus
bad "$source_dir/scripts/screenshots.sh" --bogus
bad "$source_dir/scripts/screenshots.sh" --build /nonexistent "$dir/shots"
bad "$source_dir/scripts/narration_loudness.sh" --bogus
bad "$source_dir/scripts/narration_loudness.sh" /nonexistent
bad "$source_dir/scripts/serve-web.py" --port 70000
bad "$source_dir/scripts/serve-web.py" /nonexistent
try "$checker" --help
[ "$status" -eq 0 ] && grep -q usage "$dir/out" || fail "storybook-check-assets --help: exit status $status"
bad "$checker" /nonexistent
bad "$generator" --real /nonexistent "$dir/pack"
[ ! -e "$dir/pack" ] || fail "the generator wrote a pack from a missing --real folder"
echo "ok"
