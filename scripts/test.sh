#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a plain optimised build (GCC, with
# the benchmarks) and an AddressSanitizer + UndefinedBehaviorSanitizer build of the whole suite
# with clang, warnings as errors, as an NDK build would compile the tree; then a ThreadSanitizer
# build of the pieces that run on two threads runs their tests; then the phone-like
# build (clang, libc++) of libstorybook.so alone runs its JVM tests; and the web build (with the
# plain build's asset pack) is tried in a headless Chromium. Each stage prints its time.
#
# The web page is built right after the plain build, and its browser test, which mostly waits for
# the book's splash and fades, runs beside the sanitizer and phone stages; those run at a lower
# priority (nice 10), so the browser's frames keep coming as on an idle machine. Its report is
# printed when it ends, and a failure of it fails the command.
#
# The sanitizer and the phone builds take the plain build's asset pack (the generator's tests still
# run under the sanitizers). Compilers go through ccache when it is installed (scripts/setup.sh
# installs it); its cache lives in the build tree's ccache folder unless CCACHE_DIR says otherwise.
# Debug information is line tables only: enough for every stack trace, at a fraction of the
# compile time.
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help) echo "usage: scripts/test.sh"; sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "test: takes no arguments, only --help (got $1)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/ccache}
  # Depend mode: a miss runs the compiler once, its dependency list (-MD) keying the cache, where
  # the default preprocessed the file a second time first, which made a cold cache slower than none.
  export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
  # A compile that starts from a precompiled header is cached only so (clang's header then carries
  # no time stamp of its own, below).
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Processor seconds (user and system) of everything this script ran so far.
cpu_seconds() {
  # This shell's waited-for children, from /proc (a subshell's own `times` would see none).
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f", ($16 + $17) / hz }' "/proc/$$/stat"
}
start=$SECONDS
stage_start=$SECONDS
stage_cpu=0
# Each stage ends with its wall-clock time and the processor time it took (on a busy machine
# the second says more about the stage than the first).
stage() {
  local cpu
  cpu=$(cpu_seconds)
  [ -n "${stage_name:-}" ] && echo "-- ${stage_name}: $((SECONDS - stage_start)) s (cpu $((cpu - stage_cpu)) s)"
  stage_name=$1
  stage_start=$SECONDS
  stage_cpu=$cpu
  echo "== $1"
}

# The plain and the sanitizer builds link with lld, as the phone's preset (and the NDK) do: a third
# of GNU ld's time on these programs, a quarter under the sanitizers.
lld=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)

stage "layout (clang-format)"
# Every C and C++ file as clang-format (Debian's, from scripts/setup.sh) lays it out: a file that
# differs is listed with its first differing lines, and scripts/check-format.sh --fix mends it.
scripts/check-format.sh

stage "plain build"
cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${lld[@]}" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build/ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs"

stage "web build"
# The plain build's pack, unless the repo holds real assets (then no pack is written).
if [ -d assets/gfx ]; then web_assets=assets; else web_assets=build/ci/assets-pack; fi
scripts/build-web.sh "$web_assets"

# The browser test in the background, its report in a file; its own time and processor time are
# its report's last line. Chromium's processes are not all waited for by the ones that started
# them, so most of the browser's processor time is missing from that figure and from the total.
browser_log=build/web/browser_test.log
(
  set +e
  browser_start=$SECONDS
  self=$BASHPID
  python3 tests/web/browser_test.py build/web/site --assets "$web_assets" --figures build/web/figures.json
  status=$?
  cpu=$(awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f", ($16 + $17) / hz }' "/proc/$self/stat")
  echo "-- browser test in headless Chromium, beside the sanitizer and phone stages (Chromium's own processes uncounted): $((SECONDS - browser_start)) s (cpu $cpu s)"
  exit $status
) > "$browser_log" 2>&1 &
browser=$!
# A stage that fails stops the browser test (which then closes its browser and driver).
trap 'kill $(pgrep -P "$browser") 2>/dev/null || true' EXIT
low=(nice -n 10)

stage "sanitizer build (clang, warnings as errors)"
# The book's code at -O1, the sanitizers' own advice: its tests run about a third faster than at
# -O0 for a little more compile (the test files stay at -O0). Its bigger libraries start from
# precompiled standard headers, which saves a seventh of its compile. The plain build's asset pack: the
# generator's tests run here under the sanitizers, but writing the whole pack a second time checks
# nothing more.
asan_flags="-O1 -gline-tables-only"
cmake -S . -B build/ci-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSTORYBOOK_SANITIZE=ON -DSTORYBOOK_BENCH=OFF \
  -DSTORYBOOK_WERROR=ON -DSTORYBOOK_UNITY_TESTS=ON "${launcher[@]}" -DCMAKE_C_FLAGS_DEBUG="$asan_flags" -DCMAKE_CXX_FLAGS_DEBUG="$asan_flags" \
  -DCMAKE_CXX_FLAGS="-Xclang -fno-pch-timestamp" -DSTORYBOOK_LIBRARY_PCH=ON "${lld[@]}" -DSTORYBOOK_ASSET_PACK_FROM="$PWD/build/ci/assets-pack"
"${low[@]}" cmake --build build/ci-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
  "${low[@]}" ctest --test-dir build/ci-asan --output-on-failure -j"$jobs" -LE no-sanitizer

stage "thread sanitizer build (clang): the pieces that run on two threads"
# ThreadSanitizer cannot share a build with AddressSanitizer, so it has one of its own with only
# what runs on two threads (the decode-ahead worker and its queue, the JNI library's queue of
# natives called elsewhere) and the tests of those pieces.
cmake -S . -B build/ci-tsan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSTORYBOOK_THREAD_SANITIZE=ON \
  -DSTORYBOOK_BENCH=OFF -DSTORYBOOK_WERROR=ON "${launcher[@]}" -DCMAKE_C_FLAGS_DEBUG="$asan_flags" -DCMAKE_CXX_FLAGS_DEBUG="$asan_flags" "${lld[@]}"
"${low[@]}" cmake --build build/ci-tsan -j"$jobs" --target thread_tests
"${low[@]}" ctest --test-dir build/ci-tsan --output-on-failure -j"$jobs"

stage "phone's library (clang, libc++) and its JVM tests"
# The plain build's asset pack: the phone's library is all this build compiles.
cmake --preset phone "${launcher[@]}" -DSTORYBOOK_ASSET_PACK_FROM="$PWD/build/ci/assets-pack" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
"${low[@]}" cmake --build build/phone -j"$jobs"
"${low[@]}" ctest --test-dir build/phone --output-on-failure -j"$jobs"

stage "waiting for the browser test"
browser_status=0
wait "$browser" || browser_status=$?
trap - EXIT
cat "$browser_log"
[ "$browser_status" = 0 ] || { echo "test: the browser test failed" >&2; exit 1; }

stage "all tests passed"
echo "-- in all: $((SECONDS - start)) s (cpu $(cpu_seconds) s)"
