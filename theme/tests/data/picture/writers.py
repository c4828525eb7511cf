#!/usr/bin/env python3
"""Small writers for the picture fixtures that no installed tool writes.

Every fixture shows one of three known 40x10 pictures, rebuilt in the test by
the same formulas: "colour" (64 colours from the levels 0, 85, 170, 255),
"grey" (16 grey levels) and "mono" (black and white).
Usage: writers.py OUTPUT_FOLDER
"""
import gzip
import struct
import sys
import zlib
from pathlib import Path

W, H = 40, 10
LEVELS = (0, 85, 170, 255)


def index(x, y):
    return (x * 5 + y * 11) % 64


def colour(x, y):
    i = index(x, y)
    return (LEVELS[(i >> 4) & 3], LEVELS[(i >> 2) & 3], LEVELS[i & 3])


def grey(x, y):
    return ((x * 3 + y * 7) % 16) * 17


def mono(x, y):
    return 255 if (x + 2 * y) % 3 == 0 else 0


def alpha(x, y):
    return (x * 6 + y * 25) % 256


def palette():
    """The 64 colours of the "colour" picture, by index."""
    return [(LEVELS[(i >> 4) & 3], LEVELS[(i >> 2) & 3], LEVELS[i & 3]) for i in range(64)]


def rows_rgb():
    return [[colour(x, y) for x in range(W)] for y in range(H)]


def write_ppm(path):
    body = bytes(c for row in rows_rgb() for px in row for c in px)
    path.write_bytes(b"P6\n%d %d\n255\n" % (W, H) + body)


def write_pgm(path):
    body = bytes(grey(x, y) for y in range(H) for x in range(W))
    path.write_bytes(b"P5\n%d %d\n255\n" % (W, H) + body)


def write_pbm(path):
    body = bytearray()
    for y in range(H):
        bits = 0
        row = bytearray()
        for x in range(W):
            bits = (bits << 1) | (0 if mono(x, y) else 1)  # 1 is black in PBM
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        body += row
    path.write_bytes(b"P4\n%d %d\n" % (W, H) + bytes(body))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png_rgba(path):
    raw = bytearray()
    for y in range(H):
        raw.append(0)
        for x in range(W):
            raw += bytes(colour(x, y)) + bytes([alpha(x, y)])
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    data += png_chunk(b"IDAT", zlib.compress(bytes(raw)))
    data += png_chunk(b"IEND", b"")
    path.write_bytes(data)


def tga_rle(pixels):
    """Targa run-length packets over pixel byte strings."""
    out = bytearray()
    i = 0
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < 128 and pixels[i + run] == pixels[i]:
            run += 1
        if run > 1:
            out.append(0x80 | (run - 1))
            out += pixels[i]
            i += run
            continue
        lit = 1
        while (i + lit < len(pixels) and lit < 128
               and (i + lit + 1 >= len(pixels) or pixels[i + lit] != pixels[i + lit + 1])):
            lit += 1
        out.append(lit - 1)
        for p in pixels[i:i + lit]:
            out += p
        i += lit
    return bytes(out)


def write_tga(path, top_down, rle, with_alpha):
    depth = 32 if with_alpha else 24
    descriptor = (0x20 if top_down else 0) | (8 if with_alpha else 0)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, W, H, depth,
                         descriptor)
    order = range(H) if top_down else range(H - 1, -1, -1)
    pixels = []
    for y in order:
        for x in range(W):
            r, g, b = colour(x, y)
            p = bytes([b, g, r]) + (bytes([alpha(x, y)]) if with_alpha else b"")
            pixels.append(p)
    body = tga_rle(pixels) if rle else b"".join(pixels)
    path.write_bytes(header + body)


def packbits(row):
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and run < 128 and row[i + run] == row[i]:
            run += 1
        if run > 1:
            out += bytes([257 - run, row[i]])
            i += run
            continue
        lit = 1
        while (i + lit < len(row) and lit < 128
               and (i + lit + 1 >= len(row) or row[i + lit] != row[i + lit + 1])):
            lit += 1
        out.append(lit - 1)
        out += row[i:i + lit]
        i += lit
    return bytes(out)


def write_psd(path, rle):
    header = b"8BPS" + struct.pack(">H6xHIIHH", 1, 3, H, W, 8, 3)
    planes = [[bytes(colour(x, y)[c] for x in range(W)) for y in range(H)] for c in range(3)]
    if rle:
        packed = [[packbits(row) for row in plane] for plane in planes]
        counts = b"".join(struct.pack(">H", len(r)) for plane in packed for r in plane)
        data = struct.pack(">H", 1) + counts + b"".join(r for plane in packed for r in plane)
    else:
        data = struct.pack(">H", 0) + b"".join(r for plane in planes for r in plane)
    # Empty colour mode data, image resources and layer sections.
    path.write_bytes(header + struct.pack(">III", 0, 0, 0) + data)


def write_cel(path):
    """Autodesk Animator CEL/PIC: 32-byte header, 6-bit palette, 8-bit pixels."""
    header = struct.pack("<HHHHHBBI16x", 0x9119, W, H, 0, 0, 8, 0, W * H)
    pal = bytearray(768)
    for i, (r, g, b) in enumerate(palette()):
        pal[i * 3:i * 3 + 3] = bytes([r * 63 // 255, g * 63 // 255, b * 63 // 255])
    body = bytes(index(x, y) for y in range(H) for x in range(W))
    path.write_bytes(header + bytes(pal) + body)


def write_cut(path, pal_path):
    """Dr. Halo CUT (run-length rows) with its palette file beside it."""
    out = bytearray(struct.pack("<HHH", W, H, 0))
    for y in range(H):
        line = bytearray()
        row = bytes(index(x, y) for x in range(W))
        i = 0
        while i < W:
            run = 1
            while i + run < W and run < 127 and row[i + run] == row[i]:
                run += 1
            if run > 2:
                line += bytes([0x80 | run, row[i]])
                i += run
            else:
                n = min(W - i, 127)
                line += bytes([n]) + row[i:i + n]
                i += n
        line.append(0)
        out += struct.pack("<H", len(line)) + line
    path.write_bytes(bytes(out))
    pal = bytearray(b"AH" + struct.pack("<HHBBHHHHHH", 0, 0, ord("A"), 0, 0, 0, 255, 255, 255,
                                        255))
    pal += b"Dr. Halo".ljust(20, b"\0")
    for i in range(256):
        if len(pal) % 512 > 512 - 6:
            pal += bytes(512 - len(pal) % 512)
        r, g, b = palette()[i] if i < 64 else (0, 0, 0)
        pal += struct.pack("<HHH", r, g, b)
    pal_path.write_bytes(bytes(pal))


def rla_channel(values):
    """Wavefront RLA run-length data of one channel of one row."""
    out = bytearray()
    i = 0
    while i < len(values):
        n = min(len(values) - i, 128)
        out.append(256 - n)
        out += bytes(values[i:i + n])
        i += n
    return bytes(out)


def write_rla(path):
    header = bytearray(740)
    struct.pack_into(">4h4h6h", header, 0, 0, W - 1, 0, H - 1, 0, W - 1, 0, H - 1,
                     0, 0, 3, 0, 0, -2)
    struct.pack_into(">5h", header, 658, 8, 0, 0, 0, 0)
    header[28:32] = b"2.2\0"
    header[580:584] = b"rgb\0"
    offsets = []
    body = bytearray()
    base = 740 + 4 * H
    for y in range(H - 1, -1, -1):  # bottom row first
        offsets.append(base + len(body))
        for c in range(3):
            data = rla_channel([colour(x, y)[c] for x in range(W)])
            body += struct.pack(">H", len(data)) + data
    path.write_bytes(bytes(header) + b"".join(struct.pack(">I", o) for o in offsets) + body)


def write_eps(path, tiff_path):
    """DOS-binary EPS: a 30-byte header, a PostScript part and a TIFF preview."""
    ps = b"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 10\nshowpage\n"
    tiff = tiff_path.read_bytes() if tiff_path else b""
    ps_offset = 30
    tiff_offset = ps_offset + len(ps) if tiff else 0
    header = struct.pack("<IIIIIIIH", 0xC6D3D0C5, ps_offset, len(ps), 0, 0, tiff_offset,
                         len(tiff), 0xFFFF)
    path.write_bytes(header + ps + tiff)


def write_ico(path):
    """An icon holding one 32-bit DIB with alpha."""
    dib = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    for y in range(H - 1, -1, -1):
        for x in range(W):
            r, g, b = colour(x, y)
            dib += bytes([b, g, r, 255])
    mask_row = ((W + 31) // 32) * 4
    dib += bytes(mask_row * H)
    entry = struct.pack("<BBBBHHII", W, H, 0, 0, 1, 32, len(dib), 6 + 16)
    path.write_bytes(struct.pack("<HHH", 0, 1, 1) + entry + dib)


def write_bmp_v5(path):
    """A top-down 32-bit bitmap with a version 5 header and bit-field masks."""
    info = struct.pack("<IiiHHIIiiII", 124, W, -H, 1, 32, 3, W * H * 4, 2835, 2835, 0, 0)
    info += struct.pack("<IIIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x73524742)
    info += bytes(36 + 12) + struct.pack("<IIII", 4, 0, 0, 0)
    pixels = b"".join(bytes([b, g, r, 255]) for y in range(H) for x in range(W)
                      for r, g, b in [colour(x, y)])
    offset = 14 + len(info)
    path.write_bytes(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + pixels)


def write_wmf(path):
    """A placeable Windows metafile that fills one 8x8 rectangle per pixel
    (the renderer blurs the edges of smaller ones)."""
    k = 8
    def record(function, *words):
        return struct.pack("<IH%dH" % len(words), 3 + len(words), function, *(w & 0xFFFF for w in words))

    records = [record(0x020B, 0, 0), record(0x020C, H * k, W * k)]  # window origin and extent
    records.append(record(0x02FA, 5, 0, 0, 0, 0))  # a null pen (object 0) ...
    records.append(record(0x012D, 0))  # ... selected, so rectangles have no outline
    for y in range(H):
        for x in range(W):
            r, g, b = colour(x, y)
            records.append(record(0x02FC, 0, r | g << 8, b, 0))  # solid brush, object 1
            records.append(record(0x012D, 1))
            # Rectangle(bottom, right, top, left)
            records.append(record(0x041B, (y + 1) * k, (x + 1) * k, y * k, x * k))
            records.append(record(0x01F0, 1))
    records.append(record(0x0000))
    body = b"".join(records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 2,
                         max(len(r) for r in records) // 2, 0)
    placeable = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, 0, 0, W * k, H * k, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    path.write_bytes(placeable + struct.pack("<H", checksum) + header + body)


def write_svg(path):
    rects = "".join(
        '<rect x="%d" y="%d" width="1" height="1" fill="#%02x%02x%02x"/>' % ((x, y) + colour(x, y))
        for y in range(H) for x in range(W))
    path.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                    'shape-rendering="crispEdges">%s</svg>\n' % (W, H, rects))


def write_xbm(path):
    # A set bit is a black pixel, bits LSB first, rows padded to bytes.
    data = []
    for y in range(H):
        for x0 in range(0, W, 8):
            byte = 0
            for bit in range(8):
                x = x0 + bit
                if x < W and (x + 2 * y) % 3 != 0:
                    byte |= 1 << bit
            data.append("0x%02x" % byte)
    body = ",\n  ".join(", ".join(data[i:i + 12]) for i in range(0, len(data), 12))
    path.write_text("#define mono_width %d\n#define mono_height %d\n"
                    "static unsigned char mono_bits[] = {\n  %s};\n" % (W, H, body))


def main():
    out = Path(sys.argv[1])
    write_ppm(out / "colour.ppm")
    write_pgm(out / "grey.pgm")
    write_pbm(out / "mono.pbm")
    write_png_rgba(out / "alpha.png")
    write_tga(out / "bottom_up.tga", top_down=False, rle=False, with_alpha=False)
    write_tga(out / "top_down_rle.tga", top_down=True, rle=True, with_alpha=False)
    write_tga(out / "bottom_up_rle_alpha.tga", top_down=False, rle=True, with_alpha=True)
    write_psd(out / "raw.psd", rle=False)
    write_psd(out / "packbits.psd", rle=True)
    write_cel(out / "colour.cel")
    write_cut(out / "colour.cut", out / "colour.pal")
    write_rla(out / "colour.rla")
    write_ico(out / "colour.ico")
    write_svg(out / "colour.svg")
    (out / "colour.svgz").write_bytes(gzip.compress((out / "colour.svg").read_bytes(), mtime=0))
    write_xbm(out / "mono.xbm")
    write_bmp_v5(out / "v5.bmp")
    write_wmf(out / "colour.wmf")
    if (out / "preview.tif").exists():
        write_eps(out / "preview.eps", out / "preview.tif")
    write_eps(out / "no_preview.eps", None)


if __name__ == "__main__":
    main()
