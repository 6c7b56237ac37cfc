#!/bin/sh
# Writes the WAV and MP3 seeds of the fuzz corpora with sox and lame. (The other seeds are kept as
# they are: for settings Corvelle's own save of its defaults, a hand-edited file and a
# Frondel-style one; for media the command texts; for command three encoders' options and paths,
# as the fuzzer's FuzzedDataProvider reads them: texts ended by a backslash, the choices last.)
# Run from anywhere; it replaces the files it writes.
set -eu
corpus="$(cd "$(dirname "$0")" && pwd)/corpus"
wav() {  # folder name seconds sox-format-options... [-- effects]
  folder=$1 name=$2 length=$3
  shift 3
  mkdir -p "$corpus/$folder"
  sox -D -n "$@" "$corpus/$folder/$name" synth "$length" sine 300-3000 vol 0.7
}
for folder in wave pcm; do
  wav "$folder" u8-mono-8000.wav 0.05 -r 8000 -c 1 -b 8 -e unsigned-integer
  wav "$folder" s16-stereo-44100.wav 0.02 -r 44100 -c 2 -b 16 -e signed-integer
  wav "$folder" s24-mono-48000.wav 0.02 -r 48000 -c 1 -b 24 -e signed-integer
  wav "$folder" s32-mono-22050.wav 0.02 -r 22050 -c 1 -b 32 -e signed-integer
  wav "$folder" f32-stereo-32000.wav 0.01 -r 32000 -c 2 -b 32 -e floating-point
  wav "$folder" s16-quad-11025.wav 0.01 -r 11025 -c 4 -b 16 -e signed-integer
  sox -D -n -r 16000 -c 1 -b 16 "$corpus/$folder/s16-mono-16000-square.wav" synth 0.02 square 440 vol 0.5
done
# The encoder takes longer a frame: a few hundred frames each, at rates that need resampling too.
wav encode s16-stereo-44100.wav 0.01 -r 44100 -c 2 -b 16 -e signed-integer
wav encode u8-mono-11025.wav 0.02 -r 11025 -c 1 -b 8 -e unsigned-integer
wav encode f32-mono-7000.wav 0.03 -r 7000 -c 1 -b 32 -e floating-point
wav encode s24-stereo-96000.wav 0.005 -r 96000 -c 2 -b 24 -e signed-integer

# MP3 files with and without an ID3v1 block, for the tag codec and the renamer.
mkdir -p "$corpus/id3v1" "$corpus/renamer"
tone="$(mktemp --suffix=.wav)"
trap 'rm -f "$tone"' EXIT
sox -D -n -r 8000 -c 1 -b 16 "$tone" synth 0.1 sine 440
lame --quiet -b 8 --id3v1-only --tt "Fuzzy Title" --ta "Some Artist" --tl "An Album" --ty 1999 \
  --tc "a comment of thirty characters" --tg Rock "$tone" "$corpus/id3v1/tagged.mp3"
lame --quiet -b 8 -t "$tone" "$corpus/id3v1/untagged.mp3"
lame --quiet -b 8 --id3v1-only --tt "Über/größe: *?\"<>|" --ta "Ærø Café" --tl "..." --ty "  19" \
  --tc "x" --tg 147 "$tone" "$corpus/renamer/marks.mp3"
cp "$corpus/id3v1/tagged.mp3" "$corpus/renamer/tagged.mp3"

# Rename all: eight bytes of settings (slot boxes and fields, both separators), the number of
# files, each file's name (high bit: a stem with a suffix) and tag block, then the blocks (the last 128 bytes of tagged MP3 files).
mkdir -p "$corpus/renameall"
lame --quiet -b 8 --id3v1-only --tt "f1" "$tone" "$tone.mp3"
block() { tail -c 128 "$1"; }
{ printf '\200\000\000\000\000\000\000\001\002\000\000\000\000'; block "$corpus/id3v1/tagged.mp3"; } \
  >"$corpus/renameall/four-equal-titles"
{ printf '\200\201\000\000\000\000\001\003\003\000\001\000\001\000'; block "$corpus/id3v1/tagged.mp3"
  block "$corpus/renamer/marks.mp3"; } >"$corpus/renameall/two-tags-five-files"
{ printf '\200\000\000\000\000\000\000\005\001\000\000\000'; block "$tone.mp3"; } \
  >"$corpus/renameall/name-of-a-waiting-file"
lame --quiet -b 8 --id3v1-only --tt "f" "$tone" "$tone.mp3"
{ printf '\200\000\000\000\000\000\000\005\002\200\200\200\000'; block "$tone.mp3"; } \
  >"$corpus/renameall/suffixed-names-freed"
rm -f "$tone.mp3"
