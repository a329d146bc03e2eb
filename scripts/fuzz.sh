#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for SECONDS
# (default 60), starting from the seed corpus in fuzz/corpus/<name> and the
# dictionary fuzz/dict/<name>.dict. Fails when any target crashes, hangs on
# one input (longer than the per-input timeout), runs out of memory, leaks or
# trips a sanitizer; the input that did it is kept in build/fuzz/artifacts.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
per_input_timeout=${FUZZ_TIMEOUT:-10}

scripts/install-deps.sh --fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 1
fi
build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_all -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

mkdir -p "$build/artifacts" "$build/corpus"
# Targets that go through files write them here: in memory where there is
# /dev/shm, so the settings target's flushes are cheap.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/astro-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "$build"/bin/fuzz_*; do
  name=$(basename "$target")
  name=${name#fuzz_}
  # New inputs the fuzzer finds go to the build tree; the seeds stay as they are.
  work="$build/corpus/$name"
  mkdir -p "$work"
  options=(-max_total_time="$seconds" -timeout="$per_input_timeout" -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-")
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  echo "== $name: ${seconds}s"
  if ! FUZZ_SCRATCH="$scratch/$name" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "$target" "${options[@]}" "$work" "fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "$build/$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units' "$build/$name.log" || true
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzz.sh: every target ran ${seconds}s clean"
