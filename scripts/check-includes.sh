#!/usr/bin/env bash
# Fails when the files of src/ include each other in a circle. A source and
# its header are one node (src/level/GameLevel.cpp and .h are level/GameLevel),
# so a circle means two parts that each need the other; an include that names
# no file of src/ (the engine, the standard library) is left out. Prints each
# circle found, one node a line.
set -euo pipefail
cd "$(dirname "$0")/../src"
edges=$(
  find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    node=${file%.*}
    echo "$node $node"
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r included; do
      if [ -e "$included" ]; then echo "$node ${included%.*}"; fi
    done
  done
)
if loops=$(tsort <<<"$edges" 2>&1 >/dev/null) && [ -z "$loops" ]; then
  echo "check-includes: $(wc -l <<<"$edges") include edges under src/, no circle"
  exit 0
fi
echo "check-includes: files of src/ include each other in a circle:" >&2
sed -n 's/^tsort: -: input contains a loop:$/  circle:/p; s/^tsort: \([^-].*\)$/    \1/p' <<<"$loops" >&2
exit 1
