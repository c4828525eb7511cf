#!/usr/bin/env bash
# Makes examples/demo.ssf, the demo theme for the bundled layout
# (theme/Tintwell.xml): draws its pictures with GraphicsMagick, writes the
# theme.json that describes them and builds the theme with tintwell-cli.
#
#   scripts/make-demo-theme.sh [path/to/tintwell-cli] [output.ssf]
set -euo pipefail
cd "$(dirname "$0")/.."

cli="${1:-build/dev/bin/tintwell-cli}"
out="${2:-examples/demo.ssf}"
layout="theme/Tintwell.xml"
font="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

if [ ! -x "$cli" ]; then
  echo "make-demo-theme: $cli not found; build the tintwell-cli target first" >&2
  exit 1
fi
command -v gm >/dev/null || { echo "make-demo-theme: GraphicsMagick (gm) is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/icons"
draw() { gm convert "$@"; }  # PNG32: keeps an alpha channel, alpha 0 = transparent on the phone

# Preview: a sunset disc.
draw -size 42x42 gradient:'#ff7a18'-'#af002d' +antialias -fill '#ffe29a' \
  -draw 'circle 21,24 21,12' -fill '#301934' -draw 'rectangle 0,30 41,41' "$work/preview.png"

# Idle screen.
draw -size 128x160 gradient:'#0f2027'-'#2c5364' +antialias \
  -fill '#ffd86b' -draw 'circle 108,25 108,14' \
  -fill '#ffffff' -draw 'point 14,46' -draw 'point 116,62' -draw 'point 8,84' -draw 'point 120,90' \
  -fill '#1b5e20' -draw 'polygon 0,160 0,118 34,96 70,122 100,100 128,116 128,160' \
  -fill '#43a047' -draw 'polygon 0,160 0,136 50,118 90,140 128,128 128,160' \
  "$work/icons/wallpaper.png"
for k in 0 1 2 3 4; do
  fill=$([ "$k" -le 1 ] && echo '#e53935' || echo '#43d047')
  draw -size 16x12 xc:none +antialias -fill none -stroke '#ffffff' -draw 'rectangle 0,2 13,9' \
    -stroke none -fill '#ffffff' -draw 'rectangle 14,4 15,7' \
    -fill "$fill" -draw "rectangle 2,4 $((2 + 2 * k + 1)),7" "PNG32:$work/icons/battery_$k.png"
done
for k in 0 1 2 3 4 5; do
  cmd=(-size 16x12 xc:none +antialias -fill '#ffffff')
  for b in 1 2 3 4 5; do
    [ "$b" -le "$k" ] && cmd+=(-fill '#4fc3f7') || cmd+=(-fill '#546e7a')
    cmd+=(-draw "rectangle $((b * 3 - 2)),$((11 - b * 2)) $((b * 3)),11")
  done
  draw "${cmd[@]}" "PNG32:$work/icons/signal_$k.png"
done
draw -size 16x12 xc:none +antialias -fill '#fff176' -draw 'rectangle 1,2 14,10' \
  -fill '#f57f17' -draw 'polygon 1,2 8,7 14,2' "PNG32:$work/icons/message.png"
for d in 0 1 2 3 4 5 6 7 8 9; do
  draw -size 12x20 xc:none +antialias -font "$font" -pointsize 18 -fill '#ffcc00' \
    -draw "text 0,17 '$d'" "PNG32:$work/icons/digit_$d.png"
done
draw -size 6x20 xc:none +antialias -fill '#ffcc00' -draw 'rectangle 2,5 3,7' \
  -draw 'rectangle 2,13 3,15' "PNG32:$work/icons/colon_on.png"
draw -size 6x20 xc:none "PNG32:$work/icons/colon_off.png"

# Menus.
draw -size 128x20 gradient:'#4a1a8c'-'#1f4e9c' "$work/icons/title.png"
draw -size 32x32 xc:none +antialias -fill '#29b6f6' -draw 'roundrectangle 2,6 29,25 4,4' \
  -fill '#ffffff' -draw 'polygon 4,8 16,17 27,8' "PNG32:$work/icons/messages.png"
draw -size 32x32 xc:none +antialias -fill '#66bb6a' -draw 'circle 16,11 16,4' \
  -draw 'ellipse 16,28 12,8 180,360' "PNG32:$work/icons/contacts.png"
teeth=('14,1 17,6' '25,14 30,17' '14,25 17,30' '1,14 6,17')  # a marker going round
for k in 0 1 2 3; do
  draw -size 32x32 xc:none +antialias -fill '#ffa726' -draw 'circle 16,16 16,4' \
    -fill '#5d4037' -draw 'circle 16,16 16,11' -fill '#ffffff' \
    -draw "rectangle ${teeth[$k]}" "PNG32:$work/icons/settings_$k.png"
done
draw -size 32x32 xc:none +antialias -fill '#ec407a' -draw 'roundrectangle 2,8 29,27 3,3' \
  -fill '#ad1457' -draw 'rectangle 10,4 21,8' -fill '#ffffff' -draw 'circle 16,17 16,11' \
  -fill '#212121' -draw 'circle 16,17 16,14' "PNG32:$work/icons/camera.png"
draw -size 128x18 gradient:'#f7971e'-'#ffd200' "$work/icons/selection.png"

# The colour table: one designed scheme, each entry coloured by the role its
# description in the layout names. Text stands light on the dark navy
# backgrounds and bars, and dark on the amber selections, so every text the
# layout places on a phone screen keeps a WCAG contrast of at least 4.5:1
# with what lies behind it (theme/tests checks it on examples/demo.ssf).
scheme_color() {  # description -> RRGGBB
  local d="${1,,}"
  case "$d" in
    *selected*text* | *"pressed button text"*) echo 14213D ;;       # on amber
    *warning* | *missed* | *error* | *muted*) echo FF6B6B ;;          # coral
    *"visited link"*) echo C77DFF ;;
    *link*) echo 4CC9F0 ;;
    *secondary* | *"date text"* | *hint* | *disabled* | *counter* | *"page number"* | \
      *"empty list"* | *artist* | *"done text"* | *weekend* | *"elapsed"*) echo A9BCD0 ;;
    *text* | *digits* | *name* | *number* | *timer* | *title) echo F5F1E8 ;;  # warm white
    *selected* | *selection* | *pressed* | *cursor* | *"today mark"* | *"unread row"*) echo FCA311 ;;
    *background*) echo 14213D ;;                                       # navy
    *fill* | *level* | *thumb* | *mark* | *equaliser* | *loading* | *notice*) echo 4CC9F0 ;;
    *bar*) echo 24385C ;;
    *shadow*) echo 0B1426 ;;
    *border* | *frame* | *separator*) echo 3D5A80 ;;
    *"bubble out"*) echo 2B4570 ;;
    *row* | *button* | *bubble* | *popup* | *keypad* | *header*) echo 1F2F4F ;;
    spare) echo 4A4E69 ;;
    *) echo F5F1E8 ;;
  esac
}
declare -A rgb=()
while IFS=$'\t' read -r index descr; do
  rgb[$index]=$(scheme_color "$descr")
done < <(grep -o '<color [^>]*>' "$layout" |
  sed -n 's/.* count="\([0-9]*\)" descr="\([^"]*\)".*/\1\t\2/p')

# theme.json: the header, the scheme's 137 colours, and the icons in the
# layout's walk order.
{
  echo '{'
  echo '  "model": "QOR-D500",'
  echo '  "name": "Demo Sunset",'
  echo '  "author": "Tintwell",'
  echo '  "reserved": "00000000",'
  echo '  "preview": "preview.png",'
  echo '  "colors": ['
  for i in $(seq 0 136); do
    sep=$([ "$i" -lt 136 ] && echo ',' || echo '')
    printf '    {"index": %d, "rgb": "%s"}%s\n' "$i" "${rgb[$i]:-14213D}" "$sep"
  done
  echo '  ],'
  icon() {  # path width height frames...
    local path="$1" w="$2" h="$3"; shift 3
    local list="" f
    for f in "$@"; do list+="${list:+, }\"icons/$f\""; done
    printf '    {"path": "%s", "width": %d, "height": %d, "frames": [%s]}' "$path" "$w" "$h" "$list"
  }
  echo '  "icons": ['
  icon "Idle screen/Wallpaper" 128 160 wallpaper.png; echo ','
  icon "Idle screen/Battery" 16 12 battery_{0,1,2,3,4}.png; echo ','
  icon "Idle screen/Signal" 16 12 signal_{0,1,2,3,4,5}.png; echo ','
  icon "Idle screen/New message" 16 12 message.png; echo ','
  icon "Idle screen/Clock/Digits" 12 20 digit_{0,1,2,3,4,5,6,7,8,9}.png; echo ','
  icon "Idle screen/Clock/Colon" 6 20 colon_on.png colon_off.png; echo ','
  icon "Menus/Title bar" 128 20 title.png; echo ','
  icon "Menus/Main menu icons/Messages" 32 32 messages.png; echo ','
  icon "Menus/Main menu icons/Contacts" 32 32 contacts.png; echo ','
  icon "Menus/Main menu icons/Settings" 32 32 settings_{0,1,2,3}.png; echo ','
  icon "Menus/Main menu icons/Camera" 32 32 camera.png; echo ','
  icon "Menus/Selection" 128 18 selection.png; echo
  echo '  ]'
  echo '}'
} >"$work/theme.json"

mkdir -p "$(dirname "$out")"
"$cli" --layout "$layout" build "$work" "$out"
echo "make-demo-theme: wrote $out"
