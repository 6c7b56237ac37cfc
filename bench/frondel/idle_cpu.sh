#!/bin/sh
# Frondel's processor use while it sits idle with a folder of N MP3 files open in File1: the
# program's user and system time over S seconds, as a share of one core.
# usage: idle_cpu.sh FRONDEL FRONDEL_BENCH N S
set -eu
frondel=$1
bench=$2
count=$3
seconds=$4
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$bench" make-folder "$work/music" "$count"
mkdir -p "$work/config"
printf '[Options]\nSavepath=%s\n' "$work/music" > "$work/config/corvelle.ini"
HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$frondel" &
pid=$!
sleep 5  # load and list the folder
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" -v n="$count" 'BEGIN {
  printf "frondel idle with %d files open: %.2f s of processor time in %d s = %.3f %% of one core (goal: under 0.5 %%)\n",
         n, (a - b) / hz, s, 100 * (a - b) / hz / s }'
