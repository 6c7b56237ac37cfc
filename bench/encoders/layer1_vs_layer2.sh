#!/bin/sh
# One file encoded by tompg -L1 (our Layer I) and tompg -L2 (libtwolame) at 384 kbit/s, side by side.
# Usage: layer1_vs_layer2.sh TOMPG MAKE_BENCH_WAV [SECONDS] [RUNS]
# Prints the median times and the speed ratio (Layer II's time / Layer I's time; 1.0 = as fast).
set -eu
tompg=$1
makewav=$2
seconds=${3:-180}
runs=${4:-7}
. "$(dirname "$0")/common.sh"
"$makewav" "$work/music.wav" "$seconds"

compare() {  # label, mode option
    hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$work/times.csv" \
        -n layer2 "'$tompg' '$work/music.wav' '$work/two.mp2' -B192 $2 -L2" \
        -n layer1 "'$tompg' '$work/music.wav' '$work/one.mp1' -B192 $2 -L1" >/dev/null
    two=$(median "$work/times.csv" layer2)
    one=$(median "$work/times.csv" layer1)
    awk -v label="$1" -v a="$two" -v b="$one" -v s="$seconds" 'BEGIN {
        printf "%-24s -L2 %.3f s   -L1 %.3f s   speed ratio %.3f (goal >= 1.0)   -L1 at %.0fx real time\n",
               label, a, b, a / b, s / b
    }'
}

echo "Encoding ${seconds} s of 44.1 kHz stereo at 384 kbit/s with tompg, $runs runs each:"
compare "joint stereo (default)" ""
compare "stereo (-M0)" "-M0"
