#!/usr/bin/env bash
# Sets up the machine, builds the book into build/release and opens it in a window. Arguments
# go to the program; --help prints them without building anything.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/platform/desktop/storybook

# Each option is checked against the program's own list before anything is set up or built: a
# typing mistake is told at once, not after a minute of building.
takes_value() { grep -qE -- "^  $1 [^ ]" platform/desktop/usage.txt; }
known() { grep -qE -- "^  $1( |\$)" platform/desktop/usage.txt; }
value_next=0
for arg in "$@"; do
  if [ "$value_next" = 1 ]; then value_next=0; continue; fi
  case "$arg" in
    -h) continue ;;
    --*) name=${arg%%=*} ;;
    *) echo "run: unexpected argument $arg (scripts/run.sh --help lists the options)" >&2; exit 2 ;;
  esac
  known "$name" || { echo "run: unknown option $name (scripts/run.sh --help lists the options)" >&2; exit 2; }
  if [ "$name" = "$arg" ] && takes_value "$name"; then value_next=1; fi
done
if [ "$value_next" = 1 ]; then echo "run: ${name} needs a value" >&2; exit 2; fi

window=1
for arg in "$@"; do
  case "$arg" in
    --help | -h)
      echo "usage: scripts/run.sh [options]"
      echo "Installs what is missing (scripts/setup.sh), builds everything into build/release and"
      echo "runs $program with the options given. The first run"
      echo "takes about a minute on two cores (the build and the placeholder asset pack); later"
      echo "runs start at once."
      echo
      cat platform/desktop/usage.txt
      exit 0
      ;;
    --check-assets | --check-assets=*) window=0 ;;
  esac
done

# The program says the same, but only after a build: say it before.
if [ "$window" = 1 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "storybook: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); set DISPLAY, or run it on a virtual display: scripts/setup.sh && xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

scripts/setup.sh
if [ ! -x "$program" ]; then
  echo "run: first build into build/release, with the placeholder asset pack; this takes about a minute on two cores"
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTORYBOOK_TESTS=OFF -DSTORYBOOK_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec "$program" "$@"
