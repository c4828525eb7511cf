#!/usr/bin/env bash
# Makes the 38 example recordings in examples/recordings/: the number words in
# Russian, spoken by espeak-ng and encoded by lame as small mono MP3 files, so
# voicebank can be tried on real input at once. Needs espeak-ng and lame
# (scripts/install-deps.sh installs both).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in espeak-ng lame; do
  command -v "$tool" >/dev/null || { echo "make-recordings: $tool is missing" >&2; exit 1; }
done

out=examples/recordings
mkdir -p "$out"

# File name (without .mp3) and the words spoken in it.
words=(
  0 "ноль"          1 "один"          2 "два"           3 "три"
  4 "четыре"        5 "пять"          6 "шесть"         7 "семь"
  8 "восемь"        9 "девять"        10 "десять"       11 "одиннадцать"
  12 "двенадцать"   13 "тринадцать"   14 "четырнадцать" 15 "пятнадцать"
  16 "шестнадцать"  17 "семнадцать"   18 "восемнадцать" 19 "девятнадцать"
  20 "двадцать"     30 "тридцать"     40 "сорок"        50 "пятьдесят"
  60 "шестьдесят"   70 "семьдесят"    80 "восемьдесят"  90 "девяносто"
  100 "сто"         200 "двести"      300 "триста"      400 "четыреста"
  500 "пятьсот"     600 "шестьсот"    700 "семьсот"     800 "восемьсот"
  900 "девятьсот"   nophone "номер не определён"
)

for ((i = 0; i < ${#words[@]}; i += 2)); do
  name="${words[i]}"
  text="${words[i + 1]}"
  # Write beside the target first so an interrupted run never leaves a cut file.
  espeak-ng -v ru -s 150 --stdout "$text" |
    lame --quiet -m m -b 16 --resample 16 --noreplaygain - "$out/$name.mp3.part"
  mv "$out/$name.mp3.part" "$out/$name.mp3"
done

echo "make-recordings: $(( ${#words[@]} / 2 )) recordings in $out"
