#!/usr/bin/env bash
# Photographs the three editors for the user guide, in English and Russian,
# from the real programs on Qt's offscreen platform with the files in
# examples/, and writes the pictures to docs/images/NAME.LANGUAGE.png.
#
#   scripts/screenshots.sh [PRESET]   PRESET: the build to use (dev by default)
#
# Each picture is one start of a program with a probe plugin loaded
# (platform/testing/screenshot_probe.cpp) that takes the steps below and
# saves the window. Settings and recovery folders are empty scratch ones, so
# nothing of the user's own shows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
preset="${1:-dev}"
build=$root/build/$preset

bash scripts/install-deps.sh >/dev/null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target Tintwell Huebook_Editor Dial_Vox screenshot_probe \
  theme_picture_magick

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs/images

# shot NAME LANGUAGE PROGRAM FILE STEPS
shot() {
  local name=$1 language=$2 program=$3 file=$4 steps=$5
  local locale=en_US.UTF-8
  [ "$language" = ru ] && locale=ru_RU.UTF-8
  rm -rf "$scratch/config" "$scratch/state"
  env -u LANGUAGE -u LC_MESSAGES LC_ALL=$locale LANG=$locale \
    XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" \
    XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$build/screenshot-probe" QT_QPA_GENERIC_PLUGINS=screenshotprobe \
    SCREENSHOT_OUT="$root/docs/images/$name.$language.png" SCREENSHOT_STEPS="$steps" \
    timeout 60 "$build/bin/$program" "$root/$file" 2>"$scratch/log" || {
      cat "$scratch/log" >&2
      echo "screenshots.sh: $name.$language failed" >&2
      exit 1
    }
  echo "docs/images/$name.$language.png"
}

for language in en ru; do
  colour_id="Colour ID"; screen="Screen"; phone_screen="Phone screen"
  if [ "$language" = ru ]; then colour_id="ID цвета"; screen="Экран"; phone_screen="Экран телефона"; fi
  shot tintwell $language Tintwell examples/demo.ssf "select:Battery"
  # The phone screen, open at start, closed to give the tree its room.
  shot tintwell-colours $language Tintwell examples/demo.ssf \
    "action:$phone_screen;select:001 Clock digits"
  # A theme named at start opens with the phone screen shown.
  shot tintwell-phone-screen $language Tintwell examples/demo.ssf \
    "choose:$screen|Menus;select:Settings"
  shot huebook-editor $language Huebook_Editor examples/colors_black.tab "choose:$colour_id|ID 7"
  shot dial-vox $language Dial_Vox examples/rules.cfg ""
done
