#!/bin/sh
# One file encoded by l3enc and by the lame command at the same bitrate and quality, side by side.
# Usage: compare_with_lame.sh L3ENC MAKE_BENCH_WAV [SECONDS] [RUNS]
# Prints each pair's median times and the speed ratio (lame's time / l3enc's time; 1.0 = as fast).
set -eu
l3enc=$1
makewav=$2
seconds=${3:-180}
runs=${4:-7}
. "$(dirname "$0")/common.sh"
command -v lame >/dev/null || { echo "the lame command is needed" >&2; exit 1; }
"$makewav" "$work/music.wav" "$seconds"

compare() {  # label, lame's quality options, l3enc's quality options
    hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$work/times.csv" \
        -n lame "lame -S --noreplaygain -b 128 $2 '$work/music.wav' '$work/lame.mp3'" \
        -n l3enc "'$l3enc' '$work/music.wav' '$work/l3enc.mp3' -br 128000 $3" >/dev/null
    lame_time=$(median "$work/times.csv" lame)
    l3enc_time=$(median "$work/times.csv" l3enc)
    awk -v label="$1" -v a="$lame_time" -v b="$l3enc_time" -v s="$seconds" 'BEGIN {
        printf "%-28s lame %.3f s   l3enc %.3f s   speed ratio %.3f (target >= 0.95)\n", label, a, b, a / b
    }'
}

echo "Encoding ${seconds} s of 44.1 kHz stereo at 128 kbit/s, $runs runs each:"
compare "default quality (-q 3)" "-q 3" ""
compare "high quality (-q 2 / -hq)" "-q 2" "-hq"
