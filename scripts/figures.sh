#!/usr/bin/env bash
# Runs the benchmarks of the plain build (build/ci, as scripts/test.sh leaves it) and writes their
# figures into the README and the docs, between <!-- figure NAME --> and <!-- /figure -->, so
# that no figure there is typed by hand (scripts/figures.py says which are known).
#
#   scripts/figures.sh [--only-write] [--keep] [--with-test-command] [--test-command-only]
#                      [--cores LIST]
#
# The measurements go to build/figures/. --only-write writes what is there without measuring
# again; --keep measures only what is not there yet; --with-test-command also times the test command from a fresh clone on two cores
# (bench/test_command_time.sh, several minutes, on cores 0,1 or the two of --cores);
# --test-command-only times the test command alone and writes its figures alone, every other
# figure left as it is. The machine should be otherwise idle: the figures are as good as the quiet
# they were measured in.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/ci
out=build/figures
measure=1
keep=0
tests=0
tests_only=0
cores=()
while [ $# -gt 0 ]; do
  case "$1" in
    --only-write) measure=0 ;;
    --keep) keep=1 ;;
    --with-test-command) tests=1 ;;
    --test-command-only) tests_only=1 ;;
    --cores) cores=(--cores "${2:?--cores needs a list}"); shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "figures: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
mkdir -p "$out"
if [ "$tests_only" = 1 ]; then
  if [ "$measure" = 1 ]; then bench/test_command_time.sh "${cores[@]}" --json "$out/test_command.json"; fi
  # A folder with that measurement alone: the figures of the other measurements are not written.
  alone=$(mktemp -d)
  trap 'rm -rf "$alone"' EXIT
  cp "$out/test_command.json" "$alone/"
  python3 scripts/figures.py "$alone" README.md docs/*.md assets/README.md
  exit 0
fi
if [ "$measure" = 1 ]; then
  [ -x "$build/bench/render/render_bench" ] || { echo "figures: build $build first (scripts/test.sh)" >&2; exit 2; }
  json=(--benchmark_out_format=json)
  # The machine's load while the figures were taken (one-minute load average, before and after).
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  # Whether FILE is still to be measured.
  todo() { [ "$keep" = 0 ] || [ ! -s "$out/$1" ]; }
  if todo bench_engine.json; then "$build/bench/engine/bench_engine" "${json[@]}" --benchmark_out="$out/bench_engine.json"; fi
  if todo render_bench.json; then "$build/bench/render/render_bench" "${json[@]}" --benchmark_out="$out/render_bench.json"; fi
  if todo frame_tour.json; then "$build/bench/render/frame_tour" --runs 5 --json "$out/frame_tour.json"; fi
  if todo frame_tour_nothing_ahead.json; then
    "$build/bench/render/frame_tour" --nothing-ahead --runs 3 --json "$out/frame_tour_nothing_ahead.json"
  fi
  if todo tour_memory.txt; then "$build/bench/render/tour_memory" | tee "$out/tour_memory.txt"; fi
  if todo pack.json; then bench/tools/pack_time.sh "$build" --json "$out/pack.json"; fi
  if todo align.json; then
    node tools/align/align.mjs --compare "$build/assets-pack" --json "$out/align.json"
  fi
  if todo voice_clarity.json; then bench/tools/voice_clarity.py "$build/assets-pack" --json "$out/voice_clarity.json"; fi
  if todo still_page.json; then bench/render/still_page_cpu.sh "$build" --json "$out/still_page.json"; fi
  # A word that misses its 60 ms says so on its own line; the figures are written all the same.
  if todo read_along.json; then bench/render/read_along_sound.py "$build" --json "$out/read_along.json" || true; fi
  if todo own_voice.json; then bench/desktop/own_voice.sh "$build" --json "$out/own_voice.json"; fi
  printf '{"before": %s, "after": %s, "cores": %s}\n' "$load_before" "$(cut -d' ' -f1 /proc/loadavg)" "$(nproc)" > "$out/load.json"
  if [ "$tests" = 1 ]; then bench/test_command_time.sh "${cores[@]}" --json "$out/test_command.json"; fi
fi
python3 scripts/figures.py "$out" README.md docs/*.md assets/README.md
