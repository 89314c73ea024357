#!/usr/bin/env bash
# The test command's time from a fresh clone on two cores, stage by stage: the committed HEAD is
# cloned into a temporary folder (so every build and the compiler cache start cold) and
# scripts/test.sh runs there under `taskset -c 0,1`.
#
#   bench/test_command_time.sh [--json FILE] [--cores LIST]
set -euo pipefail
cd "$(dirname "$0")/.."
json=
cores=0,1
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "test_command_time: unknown option $1" >&2; exit 2 ;;
  esac
done
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone -q . "$clone/repo"
git -C "$clone/repo" checkout -q "$(git rev-parse HEAD)"
log=$clone/test.log
start=$SECONDS
( cd "$clone/repo" && taskset -c "$cores" scripts/test.sh ) > "$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
total=$((SECONDS - start))
# The stages as the test command timed them ("-- NAME: N s (cpu M s)").
grep -E '^-- .*: [0-9]+ s \(cpu [0-9]+ s\)$' "$log" | tee "$clone/stages"
echo "-- from a fresh clone on cores $cores: $total s"
if [ -n "$json" ]; then
  python3 - "$clone/stages" "$total" "$cores" > "$json" <<'PY'
import json, re, sys
stages, cpu = [], 0
for line in open(sys.argv[1]):
    m = re.match(r"-- (.*): (\d+) s \(cpu (\d+) s\)$", line.strip())
    if not m:
        continue
    if m.group(1) == "in all":
        cpu = int(m.group(3))
    else:
        stages.append({"name": m.group(1), "s": int(m.group(2)), "cpu_s": int(m.group(3))})
print(json.dumps({"total_s": int(sys.argv[2]), "cpu_s": cpu, "cores": sys.argv[3], "stages": stages}))
PY
fi
