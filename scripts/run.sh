#!/usr/bin/env bash
# Sets up the machine, builds the book and opens it in a window. Arguments go to the program
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTORYBOOK_TESTS=OFF -DSTORYBOOK_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/platform/desktop/storybook "$@"
