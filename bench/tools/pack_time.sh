#!/usr/bin/env bash
# How long the placeholder pack takes to write, held to two cores as the test command's machine
# is: once from nothing and once again when it is up to date. Writes the figures as JSON.
#
#   bench/tools/pack_time.sh BUILD_DIR --json FILE [--cores LIST]
set -euo pipefail
build=${1:?usage: pack_time.sh BUILD_DIR --json FILE [--cores LIST]}
shift
json=
cores=0,1
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    *) echo "pack_time: unknown option $1" >&2; exit 2 ;;
  esac
done
tool=$build/tools/storybook-assets
[ -x "$tool" ] || { echo "pack_time: $tool is not built" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  taskset -c "$cores" "$tool" --jobs 2 "$out/pack" >/dev/null
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
fresh=$(seconds)
again=$(seconds)
# The asset files, not the pack's own record of what it wrote.
files=$(find "$out/pack" -type f ! -name '.*' | wc -l)
echo "pack: $files files, $fresh s from nothing, $again s up to date (cores $cores)"
[ -z "$json" ] || printf '{"files": %d, "fresh_s": %.2f, "up_to_date_s": %.3f, "cores": "%s"}\n' "$files" "$fresh" "$again" "$cores" > "$json"
