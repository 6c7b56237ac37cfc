#!/bin/sh
# BladeEnc's parallel workers against one worker, for 8 sources.
# Usage: bladeenc_workers.sh BLADEENC MAKE_BENCH_WAV [SECONDS] [RUNS]
# Prints both median times and the speed-up (one worker's time / the parallel time).
set -eu
blade=$1
makewav=$2
seconds=${3:-60}
runs=${4:-5}
. "$(dirname "$0")/common.sh"
"$makewav" "$work/source.wav" "$seconds"
sources=""
for i in 1 2 3 4 5 6 7 8; do
    cp "$work/source.wav" "$work/s$i.wav"
    sources="$sources '$work/s$i.wav'"
done
mkdir "$work/out"
hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$work/times.csv" \
    -n one "BLADEENC_WORKERS=1 '$blade' -128 -quit -outdir='$work/out/' $sources" \
    -n parallel "'$blade' -128 -quit -outdir='$work/out/' $sources" >/dev/null
one=$(median "$work/times.csv" one)
parallel=$(median "$work/times.csv" parallel)
workers=$(nproc)
[ "$workers" -gt 8 ] && workers=8
awk -v a="$one" -v b="$parallel" -v c="$workers" -v s="$seconds" 'BEGIN {
    printf "8 sources of %d s: 1 worker %.3f s   parallel (%d workers) %.3f s   speed-up %.2f\n", s, a, c, b, a / b
}'
