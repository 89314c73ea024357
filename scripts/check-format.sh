#!/usr/bin/env bash
# Checks that every C and C++ file of the repository is laid out as clang-format (the version
# scripts/setup.sh installs, with the repo's .clang-format) lays it out; lists the files that are
# not, with the first lines that differ. --fix rewrites them instead.
#
#   scripts/check-format.sh [--fix]
set -euo pipefail
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  -h | --help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "check-format: unknown option $1 (usage: scripts/check-format.sh [--fix])" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "check-format: takes one option at most" >&2; exit 2; }
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: no clang-format (scripts/setup.sh installs it)" >&2; exit 2; }

mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' '*.h.in')
if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
bad=()
while IFS= read -r f; do bad+=("$f"); done < <(
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from clang-format ($(clang-format --version | grep -o 'version [0-9.]*')):" >&2
  for f in "${bad[@]}"; do
    echo "  $f" >&2
    diff <(cat "$f") <(clang-format "$f") | head -n 6 | sed 's/^/      /' >&2 || true
  done
  echo "check-format: scripts/check-format.sh --fix lays them out" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files as clang-format lays them out"
