#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as clang-format
# lays it out (.clang-format), and names the files to run clang-format -i on.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check-format: ${#files[@]} files formatted"
  exit 0
fi
echo "check-format: not formatted (run clang-format -i on them):" >&2
printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' | sort -u >&2
exit 1
