#!/usr/bin/env bash
# Records one MP3 per pinyin reading with espeak-ng (its voice
# "cmn-latn-pinyin" speaks tone-marked pinyin) and ffmpeg.
# usage: make_pinyin_tones.sh <readings.txt> <out dir>
# The readings come from LmChineseSub/tools/gen_hanzi_db.py. Several readings
# are converted per ffmpeg run and the runs go in parallel, so the whole set
# (about 1500) takes a few minutes on two cores.
set -euo pipefail
list=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)

# 1. Speech as WAV, one file per reading (file names are numbered, the
#    readings being non-ASCII).
n=0
: > "$work/pairs"
while IFS= read -r r; do
  [ -n "$r" ] || continue
  [ -f "$out/$r.mp3" ] && continue
  n=$((n + 1))
  printf '%s\t%s\n' "$n" "$r" >> "$work/pairs"
done < "$list"
cut -f1,2 "$work/pairs" | tr '\t' '\n' | xargs -d '\n' -n 2 -P "$jobs" \
  sh -c 'espeak-ng -v cmn-latn-pinyin -s 130 -w "'"$work"'/$0.wav" "$1"'

# 2. MP3s, fifty readings per ffmpeg run.
split -l 50 "$work/pairs" "$work/batch."
for b in "$work"/batch.*; do echo "$b"; done | xargs -P "$jobs" -I{} bash -c '
  args=(); outs=(); i=0
  while IFS=$'"'"'\t'"'"' read -r num r; do
    args+=(-i "'"$work"'/$num.wav")
    outs+=(-map "$i" -ac 1 -ar 22050 -b:a 32k "'"$out"'/$r.mp3")
    i=$((i + 1))
  done < "{}"
  ffmpeg -nostdin -loglevel error -y "${args[@]}" "${outs[@]}"'
echo "make_pinyin_tones: $(ls "$out" | wc -l) recordings in $out"
