#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang and the sanitizers (in build-fuzz) and
# runs each from its seed corpus for a bounded time, all at once. A crash, a sanitizer report or a
# broken property fails the run and prints the input that shows it and how to replay it.
#
#   scripts/fuzz.sh                       every target, 30 s each
#   scripts/fuzz.sh -t 600 settings       one target (tests/fuzz/corpus/settings) for ten minutes
#   scripts/fuzz.sh -t 0 -c               no fuzzing, the lines each target's corpus reaches
#   scripts/fuzz.sh -c                    both: fuzz, then the lines reached (llvm-cov)
#
# New inputs go to build-fuzz/fuzz-run/<target>/corpus, which later runs start from; the seeds in
# the tree stay as they are. The coverage of each file is in build-fuzz/fuzz-run/<target>/coverage.txt.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
coverage=0
while getopts t:c option; do
  case $option in
    t) seconds=$OPTARG ;;
    c) coverage=1 ;;
    *) echo "usage: $0 [-t seconds] [-c] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build="build-fuzz"
jobs=$(nproc)

# shellcheck disable=SC2046  # one target per corpus folder
if [ $# -eq 0 ]; then set -- $(ls tests/fuzz/corpus); fi
targets="$*"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets
for target in $targets; do
  test -x "$build/tests/fuzz/fuzz_$target" ||
    { echo "fuzz_$target was not built: is clang with libFuzzer installed?" >&2; exit 1; }
done

# A smaller quarantine of freed memory keeps eight targets at once near 100 MB each, not 400.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
pids=""
[ "$seconds" -gt 0 ] || set --  # coverage only
for target in "$@"; do
  run="$build/fuzz-run/$target"
  mkdir -p "$run/corpus" "$run/artifacts"
  rm -f "$run/artifacts/"*
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/" \
    "$run/corpus" "tests/fuzz/corpus/$target" >"$run/log" 2>&1 &
  pids="$pids $!"
done

failed=0
for pid in $pids; do
  target=$1
  shift
  run="$build/fuzz-run/$target"
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$run/log")
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$run/log" | tail -n 1)
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, ${rate:-?} exec/s, $cov"
  else
    failed=1
    echo "===== fuzz_$target FAILED; from its log ($run/log):"
    if grep -q -E 'PROPERTY BROKEN|ERROR: |runtime error' "$run/log"; then
      sed -n -E '/PROPERTY BROKEN|ERROR: |runtime error/,$p' "$run/log" | head -n 80
    else
      tail -n 60 "$run/log"
    fi
    for input in "$run/artifacts/"*; do
      [ -f "$input" ] || continue
      echo "----- reproducer $input ($(wc -c <"$input") bytes), replay with:"
      echo "      $build/tests/fuzz/fuzz_$target $input"
      od -A d -t x1z -v "$input" | head -n 64
    done
  fi
done
[ "$failed" -eq 0 ] || exit 1

if [ "$coverage" -eq 1 ]; then
  cov="$build-coverage"
  CC=clang CXX=clang++ cmake -S . -B "$cov" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON \
    -DCORVELLE_FUZZ_COVERAGE=ON >/dev/null
  cmake --build "$cov" -j "$jobs" --target fuzz_targets
  for target in $targets; do
    run="$build/fuzz-run/$target"
    mkdir -p "$run/corpus"
    rm -f "$run"/*.profraw
    LLVM_PROFILE_FILE="$run/coverage.profraw" "$cov/tests/fuzz/fuzz_$target" -runs=0 \
      "$run/corpus" "tests/fuzz/corpus/$target" >/dev/null 2>&1
    llvm-profdata merge -sparse "$run/coverage.profraw" -o "$run/coverage.profdata"
    llvm-cov report "$cov/tests/fuzz/fuzz_$target" -instr-profile="$run/coverage.profdata" \
      "$PWD/src" "$PWD/tools" >"$run/coverage.txt"
    awk -v t="fuzz_$target" '$1 == "TOTAL" { printf "%s reaches %d of %d lines (%s) of the code it links from src/ and tools/\n", t, $8 - $9, $8, $10 }' \
      "$run/coverage.txt"
  done
fi
