#!/bin/sh
# The desktop program on a virtual display: its window opens, the book plays for three seconds
# (with SDL's silent audio device) and the program closes cleanly. Skipped without xvfb-run.
program="$1"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
store=$(mktemp -d) || exit 1
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
    "$program" --store "$store/settings.txt" --quit-after 3
status=$?
rm -rf "$store"
exit $status
