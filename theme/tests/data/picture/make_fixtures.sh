#!/usr/bin/env bash
# Rebuilds the picture fixtures in this folder: writers.py draws the known
# pictures and writes the formats no installed tool writes; GraphicsMagick and
# netpbm convert the rest. Needs python3, gm and netpbm.
set -euo pipefail
cd "$(dirname "$0")"

python3 writers.py .  # colour.ppm, grey.pgm and mono.pbm are the sources below

gm convert colour.ppm -compress LZW preview.tif
python3 writers.py .  # again, now that the EPS has its TIFF preview

gm convert colour.ppm PNG24:colour.png
gm convert colour.ppm PNG8:palette.png
gm convert colour.ppm -quality 100 -sampling-factor 1x1 colour.jpg
gm convert colour.ppm colour.gif
gm convert colour.ppm BMP3:v3.bmp
gm convert colour.ppm -type Palette BMP3:palette8.bmp
gm convert colour.ppm -define webp:lossless=true lossless.webp
gm convert colour.ppm -filter Point -resize 320x80! -quality 90 lossy.webp
gm convert grey.pgm -compress None grey.tif
ppmtopcx colour.ppm >palette8.pcx 2>/dev/null
ppmtopcx -24bit colour.ppm >planes24.pcx 2>/dev/null
pnmtosgi -rle colour.ppm >rle.sgi 2>/dev/null
gm convert alpha.png SGI:alpha.sgi
pnmtosgi -verbatim colour.ppm >verbatim.rgb 2>/dev/null
pnmtopnm -plain mono.pbm >plain.pbm 2>/dev/null
pnmtopnm -plain grey.pgm >plain.pgm 2>/dev/null
pnmtopnm -plain colour.ppm >plain.ppm 2>/dev/null
gm convert colour.ppm PAM:colour.pam
gm convert colour.ppm colour.xpm
# Photo-CD holds 768x512 only: each pixel of the colour picture becomes a
# 19x51 block (40 x 19 = 760, 10 x 51 = 510), black beyond. The file is large,
# so it is kept deflated (Qt's qCompress form) and unpacked by the test.
gm convert colour.ppm -filter Point -resize 760x510! -background black -extent 768x512 \
  -compress None PCD:photo.pcd
python3 -c 'import sys, zlib, struct; d = open("photo.pcd", "rb").read(); \
open("photo.pcd.qz", "wb").write(struct.pack(">I", len(d)) + zlib.compress(d, 9))'
rm -f photo.pcd
