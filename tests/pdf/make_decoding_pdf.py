#!/usr/bin/env python3
"""Writes decoding.pdf, whose pages each show one way fonts say which characters their codes are
(every glyph 500 units wide, size 10):
1. a ToUnicode map that covers only the ligature codes (ff, ffi, Th), over WinAnsi;
2. the same with Differences naming the ligature glyphs f_f, f_f_i and T_h;
3. ligature glyphs known by name (fi, uniFB02), without ToUnicode;
4. the same names with a ToUnicode map giving their letters;
5. an embedded Type1 program whose built-in encoding is not the standard one, symbolic, no /Encoding;
6. the same program in a non-symbolic font;
7. a Type3 font naming its glyphs by number (a72, g33);
8. a symbolic TrueType program without /Encoding: its (3,0) cmap and 'post' names give the codes' glyphs.
Usage: make_decoding_pdf.py [FOLDER]"""
import struct

from pdfwriter import add_pages, output_path, stream, write_pdf

WIDTHS = "/FirstChar 1 /LastChar 255 /Widths [%s]" % " ".join(["500"] * 255)


def to_unicode(entries):
    body = "".join("<%02X> <%s>\n" % (code, "".join("%04X" % ord(c) for c in text)) for code, text in entries)
    return stream("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                  "1 begincodespacerange <00> <FF> endcodespacerange\n"
                  "%d beginbfchar\n%sendbfchar\n"
                  "endcmap CMapName currentdict /CMap defineresource pop end end" % (len(entries), body))


def encrypt(data, key, skip=4):
    out = bytearray()
    for byte in bytes(skip) + data:
        cipher = byte ^ (key >> 8)
        key = ((cipher + key) * 52845 + 22719) & 0xFFFF
        out.append(cipher)
    return bytes(out)


def type1_program():
    """A Type1 program whose built-in encoding names the codes A, B, C, D C, a, f, eacute."""
    clear = ("%!PS-AdobeFont-1.0: VeskCafe 001.000\n"
             "11 dict begin\n/FontName /VeskCafe def\n/PaintType 0 def\n/FontType 1 def\n"
             "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/FontBBox {0 0 500 700} readonly def\n"
             "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
             "dup 65 /C put\ndup 66 /a put\ndup 67 /f put\ndup 68 /eacute put\nreadonly def\n"
             "currentdict end\ncurrentfile eexec\n").encode("latin-1")
    glyph = encrypt(bytes([139, 248, 136, 13, 14]), 4330)  # 0 500 hsbw endchar
    names = [".notdef", "C", "a", "f", "eacute"]
    private = b"dup /Private 8 dict dup begin\n/RD{string currentfile exch readstring pop}executeonly def\n" \
              b"/ND{noaccess def}executeonly def\n/NP{noaccess put}executeonly def\n" \
              b"/BlueValues [] ND\n/MinFeature{16 16}ND\n/password 5839 def\n/lenIV 4 def\n" \
              b"2 index /CharStrings %d dict dup begin\n" % len(names)
    for name in names:
        private += b"/%s %d RD %s ND\n" % (name.encode(), len(glyph), glyph)
    private += b"end\nend\nreadonly put\nnoaccess put\ndup/FontName get exch definefont pop\n" \
               b"mark currentfile closefile\n"
    secret = encrypt(private, 55665)
    trailer = ("0" * 64 + "\n") * 8 + "cleartomark\n"
    return clear, secret, trailer.encode("latin-1")


def font_file():
    clear, secret, trailer = type1_program()
    data = clear + secret + trailer
    return b"<< /Length %d /Length1 %d /Length2 %d /Length3 %d >>\nstream\n%s\nendstream" % (
        len(data), len(clear), len(secret), len(trailer), data)


def checksum(data):
    data += bytes(-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap_format4(chars):
    """A (3,0) cmap subtable: one segment per (character, glyph) and the closing segment."""
    segments = [(c, g - c) for c, g in chars] + [(0xFFFF, 1)]
    count = len(segments)
    body = struct.pack(">%dH" % count, *[c for c, _ in segments]) + bytes(2)
    body += struct.pack(">%dH" % count, *[c for c, _ in segments])
    body += struct.pack(">%dh" % count, *[((d + 0x8000) & 0xFFFF) - 0x8000 for _, d in segments])
    body += bytes(2 * count)
    table = struct.pack(">7H", 4, 14 + len(body), 0, 2 * count, 0, 0, 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 0, 12) + table


def truetype_program(names, codes):
    """Empty glyphs 1.. named by a format 2 'post' table, reached from 0xF000 + code."""
    n = len(names) + 1
    tables = {
        b"cmap": cmap_format4([(0xF000 + code, glyph + 1) for glyph, code in enumerate(codes)]),
        b"glyf": b"",
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                             0, 0, 500, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 700, 0, 0, 500, 0, 0, 500, 1,
                             0, 0, 0, 0, 0, 0, 0, n),
        b"hmtx": struct.pack(">%dH" % (2 * n), *([500, 0] * n)),
        b"loca": bytes(2 * (n + 1)),
        b"maxp": struct.pack(">IH", 0x5000, n),
        b"post": struct.pack(">IIhhIIIIIH", 0x20000, 0, 0, 0, 0, 0, 0, 0, 0, n)
        + struct.pack(">%dH" % n, 0, *range(258, 258 + n - 1))
        + b"".join(bytes([len(name)]) + name.encode() for name in names),
    }
    out = struct.pack(">IHHHH", 0x10000, len(tables), 128, 3, len(tables) * 16 - 128)
    offset = 12 + 16 * len(tables)
    body = b""
    for tag, data in sorted(tables.items()):
        out += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += data + bytes(-len(data) % 4)
    return out + body


def font_file2():
    data = truetype_program(["C", "a", "f", "eacute"], [0x41, 0x42, 0x43, 0x44])
    return b"<< /Length %d /Length1 %d >>\nstream\n%s\nendstream" % (len(data), len(data), data)


def descriptor(flags):
    return ("<< /Type /FontDescriptor /FontName /VeskCafe /Flags %d /FontBBox [0 0 500 700] /ItalicAngle 0"
            " /Ascent 700 /Descent 0 /CapHeight 700 /StemV 80 /FontFile {program} >>" % flags)


LIGATURES = to_unicode([(1, "ff"), (2, "ffi"), (3, "Th")])

PAGES = [
    ("F1", r"(\003e di\001erent O\002ce)"),
    ("F2", r"(\003e di\001erent O\002ce)"),
    ("F3", r"(\001nd \002ow)"),
    ("F4", r"(\001nd \002ow)"),
    ("F5", "(ABCD)"),
    ("F6", "(ABCD)"),
    ("F7", "<010203030405>"),
    ("F8", "(ABCD)"),
]

FONTS = {
    "F1": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding %s"
          " /ToUnicode {ligatures} >>" % WIDTHS,
    "F2": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding"
          " /Differences [1 /f_f /f_f_i /T_h] >> %s /ToUnicode {ligatures} >>" % WIDTHS,
    "F3": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding"
          " /Differences [1 /fi /uniFB02] >> %s >>" % WIDTHS,
    "F4": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding"
          " /Differences [1 /fi /uniFB02] >> %s /ToUnicode {letters} >>" % WIDTHS,
    "F5": "<< /Type /Font /Subtype /Type1 /BaseFont /VeskCafe %s /FontDescriptor {symbolic} >>" % WIDTHS,
    "F6": "<< /Type /Font /Subtype /Type1 /BaseFont /VeskCafe %s /FontDescriptor {roman} >>" % WIDTHS,
    "F7": "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700] /FontMatrix [0.001 0 0 0.001 0 0]"
          " /FirstChar 1 /LastChar 5 /Widths [500 500 500 500 500]"
          " /Encoding << /Differences [1 /a72 /a101 /a108 /a111 /g33] >>"
          " /CharProcs << /a72 {glyph} /a101 {glyph} /a108 {glyph} /a111 {glyph} /g33 {glyph} >>"
          " /Resources << >> >>",
    "F8": "<< /Type /Font /Subtype /TrueType /BaseFont /VeskSym %s /FontDescriptor {truetype} >>" % WIDTHS,
}

EXTRA = {
    "ligatures": LIGATURES,
    "letters": to_unicode([(1, "fi"), (2, "fl")]),
    "program": font_file(),
    "symbolic": descriptor(4),
    "roman": descriptor(32),
    "glyph": stream("500 0 0 0 500 700 d1 0 0 500 700 re f"),
    "program2": font_file2(),
    "truetype": "<< /Type /FontDescriptor /FontName /VeskSym /Flags 4 /FontBBox [0 0 500 700] /ItalicAngle 0"
                " /Ascent 700 /Descent 0 /CapHeight 700 /StemV 80 /FontFile2 {program2} >>",
}

# Object numbers: catalog 1, pages 2, the fonts, the extras, then the pages and their contents.
font_numbers = {name: 3 + i for i, name in enumerate(FONTS)}
extra_numbers = {name: 3 + len(FONTS) + i for i, name in enumerate(EXTRA)}
refs = {name: "%d 0 R" % number for name, number in extra_numbers.items()}


def fill(body):
    return body.replace("{", "%(").replace("}", ")s") % refs if isinstance(body, str) else body


objects = ["<< /Type /Catalog /Pages 2 0 R >>", None]
objects += [fill(font) for font in FONTS.values()]
objects += [fill(extra) for extra in EXTRA.values()]
add_pages(objects, [("BT /%s 10 Tf 72 700 Td %s Tj ET" % (font, text),
                     "/MediaBox [0 0 612 792] /Resources << /Font << /%s %d 0 R >> >>"
                     % (font, font_numbers[font]))
                    for font, text in PAGES])
write_pdf(output_path("decoding.pdf"), objects)
