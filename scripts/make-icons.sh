#!/usr/bin/env bash
# Makes the editors' menu icons in packaging/icons/: a scalable SVG for each
# editor, drawn here, and 48x48 and 256x256 PNGs rendered from it with
# GraphicsMagick. The outputs are committed, like the demo theme.
#
#   scripts/make-icons.sh [output-folder]
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-packaging/icons}"
command -v gm >/dev/null || { echo "make-icons: GraphicsMagick (gm) is missing" >&2; exit 1; }
mkdir -p "$out"

# Every icon sits on the same rounded tile so the three read as one family;
# a light tile gets an outline so it stands out on a light menu.
tile() {
  cat <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="40" ry="40" fill="$1" stroke="${2:-none}" stroke-width="4"/>
SVG
}

# Tintwell: a phone whose screen shows a theme (sky, sun, hills, status bar).
{
  tile '#263238'
  cat <<'SVG'
  <rect x="66" y="24" width="124" height="208" rx="20" ry="20" fill="#eceff1"/>
  <rect x="78" y="52" width="100" height="132" fill="#1e88e5"/>
  <circle cx="150" cy="86" r="18" fill="#ffd54f"/>
  <polygon points="78,184 78,150 108,128 138,152 160,136 178,148 178,184" fill="#43a047"/>
  <rect x="78" y="52" width="100" height="12" fill="#0d47a1"/>
  <rect x="84" y="55" width="14" height="6" fill="#ffffff"/>
  <rect x="160" y="55" width="12" height="6" fill="#ffffff"/>
  <rect x="112" y="34" width="32" height="6" rx="3" ry="3" fill="#90a4ae"/>
  <circle cx="128" cy="208" r="12" fill="#90a4ae"/>
</svg>
SVG
} >"$out/tintwell.svg"

# Huebook_Editor: a table of colour swatches, one picked out.
{
  tile '#fafafa' '#90a4ae'
  colours=('#e53935' '#fb8c00' '#fdd835' '#43a047'
           '#00acc1' '#1e88e5' '#5e35b1' '#d81b60'
           '#6d4c41' '#757575' '#212121' '#ffffff')
  for i in "${!colours[@]}"; do
    x=$((36 + (i % 4) * 48))
    y=$((56 + (i / 4) * 52))
    echo "  <rect x=\"$x\" y=\"$y\" width=\"40\" height=\"44\" rx=\"6\" ry=\"6\" fill=\"${colours[$i]}\" stroke=\"#455a64\" stroke-width=\"2\"/>"
  done
  cat <<'SVG'
  <rect x="128" y="104" width="48" height="56" rx="8" ry="8" fill="none" stroke="#263238" stroke-width="6"/>
  <rect x="36" y="28" width="184" height="14" rx="7" ry="7" fill="#455a64"/>
</svg>
SVG
} >"$out/huebook-editor.svg"

# Dial_Vox: a handset that speaks the caller's number.
{
  tile '#00695c'
  cat <<'SVG'
  <path d="M 62 58 L 96 50 L 112 96 L 92 110 Q 104 140 132 160 L 148 142 L 194 160 L 186 194 Q 180 208 164 208 Q 96 200 58 126 Q 48 90 50 74 Q 52 62 62 58 Z" fill="#ffffff"/>
  <path d="M 150 58 Q 186 66 194 102" fill="none" stroke="#ffd54f" stroke-width="12" stroke-linecap="round"/>
  <path d="M 148 28 Q 214 40 224 106" fill="none" stroke="#ffd54f" stroke-width="12" stroke-linecap="round"/>
  <circle cx="146" cy="98" r="12" fill="#ffd54f"/>
</svg>
SVG
} >"$out/dial-vox.svg"

for name in tintwell huebook-editor dial-vox; do
  for size in 48 256; do
    mkdir -p "$out/${size}x${size}"
    # -strip keeps the files free of dates, so an unchanged drawing gives the same bytes.
    gm convert -background none "$out/$name.svg" -resize "${size}x${size}" -strip \
      "PNG32:$out/${size}x${size}/$name.png"
  done
done
echo "make-icons: wrote $out"
