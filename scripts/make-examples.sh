#!/usr/bin/env bash
# Makes the sample colour table and rule file in examples/ from text, with the
# toolkit's own console tools, so Huebook_Editor and Dial_Vox have something
# to open at once:
#   examples/colors_black.tab   a dark scheme (the name chooses the scheme)
#   examples/rules.cfg          four caller-ID rules
#
#   scripts/make-examples.sh [BIN_DIR]           writes them into examples/
#   scripts/make-examples.sh --check [BIN_DIR]   fails when examples/ differs
# BIN_DIR holds huebook-cli and dialvox-cli (default build/dev/bin).
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
bin="${1:-build/dev/bin}"
for tool in huebook-cli dialvox-cli; do
  [ -x "$bin/$tool" ] || { echo "make-examples: $bin/$tool not found; build it first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The colour table: every colour ID takes one of eight colours in turn, the
# demo theme's sunset on black. A hex palette names the IDs in order.
colours=(000000 FFFFFF FF7A18 303030 C0C0C0 AF002D FFE29A 1E90FF)
for ((id = 0; id < 320; id++)); do
  echo "#${colours[id % 8]}"
done >"$work/palette.hex"
head -c 640 /dev/zero >"$work/blank.tab"
"$bin/huebook-cli" import "$work/blank.tab" "$work/palette.hex" "$work/colors_black.tab" >/dev/null

# The rules, as dialvox-cli dump prints them: mode|prefix|mask|sound.
cat >"$work/rules.txt" <<'RULES'
2|8495|xxx-xx-xx|москва
2|8812|xxx-xx-xx|питер
2|89|xxx-xxx-xx-xx|мобильный
1|8800|xxx-xxx-xx-xx|бесплатный
RULES
"$bin/dialvox-cli" build "$work/rules.txt" "$work/rules.cfg"

if $check; then
  status=0
  for file in colors_black.tab rules.cfg; do
    if ! cmp -s "$work/$file" "examples/$file"; then
      echo "make-examples: examples/$file differs from what this script makes" >&2
      status=1
    fi
  done
  exit $status
fi
cp "$work/colors_black.tab" "$work/rules.cfg" examples/
echo "make-examples: wrote examples/colors_black.tab and examples/rules.cfg"
