#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/ from the test fixtures and example
files, plus a few small files made here where no fixture exists. Run from
anywhere; it rewrites only fuzz/corpus/."""

import json
import pathlib
import shutil
import struct
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
PICTURES = ROOT / "theme" / "tests" / "data" / "picture"
SEPARATOR = b"\n--part--\n"

# The extension lists of the picture harnesses, as fuzz/CMakeLists.txt gives them.
FAMILIES = {
    "picture_qt": "png jpg gif bmp tif webp ico xpm svg ppm pgm pbm",
    "picture_stb": "tga psd",
    "picture_magick": "pcx sgi pcd cut rla wmf pam pbm",
    "picture_own": "eps cel pic",
}
# Fixtures of each family (the Photo-CD fixture is large and packed: left out).
FAMILY_FIXTURES = {
    "picture_qt": ["colour.png", "palette.png", "alpha.png", "colour.jpg", "colour.gif",
                   "palette8.bmp", "v3.bmp", "v5.bmp", "grey.tif", "preview.tif",
                   "lossless.webp", "lossy.webp", "colour.ico", "colour.xpm", "colour.svg", "colour.ppm",
                   "grey.pgm", "mono.pbm"],
    "picture_stb": ["bottom_up.tga", "bottom_up_rle_alpha.tga", "top_down_rle.tga",
                    "packbits.psd", "raw.psd"],
    "picture_magick": ["palette8.pcx", "planes24.pcx", "alpha.sgi", "rle.sgi", "verbatim.rgb",
                       "colour.cut", "colour.rla", "colour.wmf", "colour.pam", "plain.pbm"],
    "picture_own": ["preview.eps", "no_preview.eps", "colour.cel"],
}
EXTENSION_ALIASES = {"rgb": "sgi", "jpeg": "jpg"}


def write(harness, name, data):
    folder = CORPUS / harness
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def pictures():
    for harness, names in FAMILY_FIXTURES.items():
        extensions = FAMILIES[harness].split()
        for name in names:
            extension = name.rsplit(".", 1)[1]
            extension = EXTENSION_ALIASES.get(extension, extension)
            selector = extensions.index(extension)
            write(harness, name, bytes([selector]) + (PICTURES / name).read_bytes())


def color_tables():
    codes = [(i * 0x0841 + 0xF800 * (i % 3)) & 0xFFFF for i in range(320)]
    table = b"".join(struct.pack("<H", c) for c in codes)
    write("color_table", "full.tab", table)
    write("color_table", "short_odd.tab", table[:7])
    write("color_table", "trailing.tab", table + b"\x12\x34\x56")


def descriptions():
    for name in ["Black.desc", "White.desc"]:
        data = (ROOT / "palette" / "ColorDescriptions" / name).read_bytes()
        write("descriptions", name, struct.pack("<H", 7) + data)
    text = ("[ColorDescription]\r\nID 7 = \"Фон\"\r\n; note\r\n[Other]\r\nID 7=x\r\n"
            .encode("cp1251"))
    write("descriptions", "quoted.desc", struct.pack("<H", 7) + text)
    write("descriptions", "bom.desc",
          struct.pack("<H", 3) + b"\xEF\xBB\xBF[colordescription]\nid 3=\xD0\xA4\n")


def rule_record(mode, prefix, mask, sound):
    return (bytes([mode]) + prefix.ljust(13, b"\0") + struct.pack(">H", mask) +
            sound.ljust(16, b"\0"))


def rules():
    records = [rule_record(2, b"84", 0x0223, b"office"),
               rule_record(1, b"+7912", 0x0322, b"mobile"),
               rule_record(2, b"84|95", 0x0223, b"a|b"),
               rule_record(0, "8мск".encode("cp1251"), 0x0000, "звонок".encode("cp1251")),
               rule_record(255, b"1234567890123", 0xFFFF, b"x" * 16)]
    write("rule_file", "rules.cfg", b"".join(records) + b"\0\0")
    write("rule_file", "cut.cfg", b"".join(records[:2]) + records[2][:20])
    write("rule_file", "lone_zero.cfg", records[0] + b"\0")
    text = ("2|84|xxx-xx-xx|office\n1|+7912|xxx-xx-xxx|mobile\r\n\n"
            "0|8мск||звонок\n255|1\\\\2|x|a\\x01b\n").encode("utf-8")
    write("rule_text", "rules.txt", b"\xEF\xBB\xBF" + text)
    write("rule_text", "bad_line.txt", b"2|84|xx|a\n2||xx|b\n")


def layouts():
    bundled = (ROOT / "theme" / "Tintwell.xml").read_bytes()
    write("layout", "bundled.xml", bundled)
    write("layout", "small.xml", SMALL_LAYOUT)


SMALL_LAYOUT = b"""<?xml version="1.0"?>
<layout>
  <colors name="Colours" type="colors" count="4">
    <color name="0" type="color" count="0" descr="first"/>
    <color name="9" type="color" count="9" descr="outside"/>
  </colors>
  <group name="Icons" type="group">
    <icon name="A" type="icon" width="4" height="3" count="2" ofs="0x15C0"/>
    <icon name="B" type="icon" width="2" height="2" count="1" ofs="0x0" descr="after A"/>
  </group>
  <plain name="hidden"><icon name="C" type="icon" width="1" height="1" count="1" ofs="0x0"/></plain>
</layout>
"""


def theme_header(name=b"Demo", author=b"Fuzz"):
    header = bytearray(60)
    header[0:14] = b"SAMSUNG THEME\0"
    header[14:23] = b"SGH-E700\0"[:9]
    header[24:24 + len(name)] = name
    header[40:40 + len(author)] = author
    return bytes(header)


def themes():
    demo = (ROOT / "examples" / "demo.ssf").read_bytes()
    write("theme", "demo.ssf", demo)
    write("theme", "demo_cut.ssf", demo[:6000])
    # The small layout's theme: header, preview, 4 colours, then the frames
    # of A at 0x15C0 and B right after them; one pixel of each is the
    # transparency key (top bit of green set, as the phone marks it).
    preview = bytes((i * 7) & 0xFF for i in range(42 * 42 * 3))
    colours = bytes(range(12))
    frames = bytes((i * 13) & 0xFF for i in range(4 * 3 * 3 * 2 + 2 * 2 * 3))
    body = theme_header() + preview + colours
    body = body.ljust(0x15C0, b"\0") + frames
    write("theme_layout", "small", SMALL_LAYOUT + SEPARATOR + body)
    write("theme_layout", "bundled_demo_cut", (ROOT / "theme" / "Tintwell.xml").read_bytes() +
          SEPARATOR + demo[:6000])


def walk_icons(element, path):
    """The bundled layout's icons in the order a theme stores them."""
    for child in element:
        kind = (child.get("type") or "")[:10]
        if not kind:
            continue
        child_path = path + [child.get("name") or ""]
        yield from walk_icons(child, child_path)
        if kind == "icon":
            yield child_path, child


def ppm(width, height, seed):
    pixels = bytes((seed * 31 + i * 5) & 0xFF for i in range(width * height * 3))
    return b"P6\n%d %d\n255\n" % (width, height) + pixels


def theme_json():
    layout = ET.parse(ROOT / "theme" / "Tintwell.xml").getroot()
    files = {"preview.ppm": ppm(42, 42, 1)}
    icons = []
    for path, icon in walk_icons(layout, []):
        width, height = int(icon.get("width")), int(icon.get("height"))
        name = "f%dx%d.ppm" % (width, height)
        files.setdefault(name, ppm(width, height, width + height))
        icons.append({"path": "/".join(path), "width": width, "height": height,
                      "frames": [name] * int(icon.get("count"))})
    document = {"model": "SGH-E700", "name": "Fuzz", "author": "Seed", "reserved": "00000000",
                "preview": "preview.ppm",
                "colors": [{"index": i, "rgb": "%02X%02X%02X" % (i, 255 - i, i * 3 % 256)}
                           for i in range(0, 137, 9)],
                "icons": icons}
    parts = [json.dumps(document, ensure_ascii=False, indent=1).encode("utf-8")]
    parts += [name.encode() + b"\n" + data for name, data in files.items()]
    write("theme_json", "bundled", SEPARATOR.join(parts))
    document["preview"] = "missing.png"
    write("theme_json", "missing_picture", json.dumps(document).encode("utf-8"))


def exchange_files():
    """Palettes of each format huebook-cli import reads, and rule CSVs."""
    codes = [(i * 0x0841 + 0xF800 * (i % 3)) & 0xFFFF for i in range(320)]

    def rgb(code):
        r, g, b = code >> 11, (code >> 5) & 63, code & 31
        return (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)

    colours = [rgb(c) for c in codes]
    gpl = "GIMP Palette\nName: colour table\nColumns: 20\n#\n" + "".join(
        "%3d %3d %3d\tID %d\n" % (r, g, b, i) for i, (r, g, b) in enumerate(colours))
    write("palette_gpl", "full.gpl", gpl.encode())
    write("palette_gpl", "odd.gpl", b"GIMP Palette\r\n# note\r\n 1 2 3 \xd0\xb4\r\n255\t0\t0\r\n")
    pal = "JASC-PAL\r\n0100\r\n%d\r\n" % len(colours) + "".join(
        "%d %d %d\r\n" % c for c in colours)
    write("palette_pal", "full.pal", pal.encode())
    write("palette_pal", "two.pal", b"JASC-PAL\n0100\n2\n0 0 0\n255 255 255\n")
    write("palette_hex", "full.hex", "".join("#%02X%02X%02X\n" % c for c in colours).encode())
    write("palette_hex", "bare.hex", b"\xef\xbb\xbfff0000\r\n\r\n#00Ff00\n")
    csv = "\ufeffID,code,R,G,B,description\r\n" + "".join(
        '%d,%04X,%d,%d,%d,"a, ""b"""\r\n' % ((i, codes[i]) + c) for i, c in enumerate(colours))
    write("palette_csv", "full.csv", csv.encode())
    write("palette_csv", "semicolon.csv", b"r;g;b;id\n1;2;3;7\n4;5;6;2\n")
    write("rule_csv", "rules.csv",
          "\ufeffmode,prefix,mask,sound\r\n2,8495,xxx-xx-xx,office\r\n"
          '0,"+7,9",-xx,"\u0437\u0432\u0443\u043a ""1"""\r\n1,903,,\r\n'.encode())
    write("rule_csv", "names.csv",
          "Sound;Mode;Prefix;Mask\noffice;\u0412\u043a\u043b\u044e\u0447\u0435\u043d\u043e;8495;XX-x\n".encode())


def recordings():
    # MPEG 1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes a frame.
    frame = bytes([0xFF, 0xFB, 0x90, 0x00]) + bytes(413)

    def tag(body, footer=False):
        n = len(body)
        size = bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
        flags = 0x10 if footer else 0
        return (b"ID3" + bytes([4, 0, flags]) + size + body +
                (b"3DI" + bytes([4, 0, flags]) + size if footer else b""))

    write("recording_check", "frames.mp3", frame * 3)
    write("recording_check", "tagged.mp3", tag(b"TIT2" + bytes(20)) + frame * 2 + b"TAG" + bytes(125))
    write("recording_check", "tag_footer_padding.mp3", tag(bytes(30), True) + bytes(100) + frame * 2)
    write("recording_check", "tag_only.mp3", tag(bytes(50)))
    write("recording_check", "noise.bin", bytes((i * 7919 + 13) % 251 for i in range(600)))


if __name__ == "__main__":
    shutil.rmtree(CORPUS, ignore_errors=True)
    pictures()
    color_tables()
    descriptions()
    rules()
    layouts()
    themes()
    theme_json()
    exchange_files()
    recordings()
