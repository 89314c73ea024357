#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a plain optimised build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build of the whole suite; then the whole tree is
# built once more with clang, warnings as errors, as an NDK build would compile it; last the
# phone-like build (clang, libc++) of libstorybook.so runs its JVM tests; last of all the web build
# (with the plain build's asset pack) is tried in a headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== plain build"
cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs"

echo "== sanitizer build (address, undefined)"
cmake -S . -B build/ci-asan -DCMAKE_BUILD_TYPE=Debug -DSTORYBOOK_SANITIZE=ON -DSTORYBOOK_BENCH=OFF
cmake --build build/ci-asan -j"$jobs"
# GCC 12's leak checker misreads dynamic TLS on glibc 2.36 and can crash scanning it; without
# the __tls_get_addr hook those blocks are still found, as the heap allocations they are.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
  ctest --test-dir build/ci-asan --output-on-failure -j"$jobs" -LE no-sanitizer
echo "== clang build, warnings as errors (compile and link only)"
CC=clang CXX=clang++ cmake -S . -B build/ci-clang -DCMAKE_BUILD_TYPE=Debug -DSTORYBOOK_BENCH=OFF
cmake --build build/ci-clang -j"$jobs"
echo "== phone-like build (the phone's library on clang and libc++, its JVM tests)"
cmake --preset phone
cmake --build build/phone -j"$jobs"
ctest --test-dir build/phone --output-on-failure -j"$jobs"
echo "== web build (Emscripten) and its test in headless Chromium"
# The plain build's pack, unless the repo holds real assets (then no pack is written).
if [ -d assets/gfx ]; then web_assets=assets; else web_assets=build/ci/assets-pack; fi
scripts/build-web.sh "$web_assets"
python3 tests/web/browser_test.py build/web/site --assets "$web_assets" --figures build/web/figures.json
echo "== all tests passed"
