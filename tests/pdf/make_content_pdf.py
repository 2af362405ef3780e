#!/usr/bin/env python3
"""Writes content.pdf, whose pages each show the content enumeration one thing:
1. painting order: a filled rectangle under q/Q, text, an image and a form drawn, an inline image,
   a stroked path of every segment kind, a clip-only path;
2. text showing: a kerned TJ with a leading adjustment, Tc/Tw/Tz/Ts, a rotated Tm, ' and ";
3. vertical writing: a Type0 font with Identity-V and a TJ adjustment;
4. colours: an ICC-based space, CMYK fill, gray stroke, line width and cap;
5. a compressed content stream cut off in the middle.
Usage: make_content_pdf.py [FOLDER]"""
import zlib

from pdfwriter import output_path, write_pdf


def stream(dictionary, data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    return b"<< %s /Length %d >>\nstream\n%s\nendstream" % (dictionary.encode("latin-1"), len(data), data)


PAINTING = """q 1 0 0 1 10 20 cm 0 0 1 rg 10 10 50 20 re f Q
BT /F1 12 Tf 100 700 Td (Hi) Tj ET
q 100 0 0 50 200 300 cm /Im1 Do Q
q 2 0 0 2 50 60 cm /Fm1 Do Q
q 20 0 0 10 300 300 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q
0 0 m 10 0 l 20 0 30 10 40 0 c 50 10 60 0 v 70 10 80 0 y h 5 5 10 10 re S
10 10 100 100 re W n"""

FORM = """1 1 2 2 re f
q 3 0 0 3 0 0 cm BT /F7 10 Tf 1 2 Td (x) Tj ET /Im1 Do Q"""

TEXT = """BT /F1 10 Tf 2 Tc 3 Tw 50 Tz 5 Ts 1 0 0 1 100 200 Tm
[-500 (AB) 250 (C) -100 () 200 (D)] TJ (E F) Tj ET
BT /F1 10 Tf 0 Tc 0 Tw 100 Tz 0 Ts 0 1 -1 0 300 400 Tm (R) Tj ET
BT /F1 10 Tf 14 TL 50 500 Td (L1) Tj (L2) ' 4 1 (L3) " ET"""

VERTICAL = "BT /F2 20 Tf 100 700 Td [<0001> 500 <0002>] TJ <0001> Tj ET"

COLOURS = """/CS0 cs 0.2 0.4 0.6 sc 0.5 G 3 w 1 J BT /F1 10 Tf 10 10 Td (c) Tj ET
0.1 0.2 0.3 0.4 k 10 10 m 20 20 l S"""

BROKEN_PREFIX = "BT /F1 10 Tf 10 10 Td (ok) Tj ET 0 0 10 10 re f\n"


def broken_stream():
    filler = "".join("q %d 0 0 %d 0 0 cm 0 0 1 1 re f Q\n" % (i % 7 + 1, i % 5 + 1) for i in range(4000))
    data = zlib.compress((BROKEN_PREFIX + filler).encode("latin-1"), 9)
    return stream("/Filter /FlateDecode", data[: len(data) // 2])


def page(contents):
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R >>" % contents


TO_UNICODE = """/CIDInit /ProcSet findresource begin 12 dict begin begincmap
1 begincodespacerange <0000> <FFFF> endcodespacerange
1 beginbfrange <0001> <0002> <4E00> endbfrange
endcmap CMapName currentdict /CMap defineresource pop end end"""

objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 /Resources << /Font << /F1 13 0 R"
    " /F2 15 0 R >> /XObject << /Im1 14 0 R /Fm1 18 0 R >> /ColorSpace << /CS0 [/ICCBased 19 0 R] >> >> >>",
    page(8), page(9), page(10), page(11), page(12),
    stream("", PAINTING),
    stream("", TEXT),
    stream("", VERTICAL),
    stream("", COLOURS),
    broken_stream(),
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
           "\x80"),
    "<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /Identity-V /DescendantFonts [16 0 R]"
    " /ToUnicode 17 0 R >>",
    "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Vert"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
    " /FontDescriptor << /Type /FontDescriptor /FontName /Vert /Flags 4 /FontBBox [0 -120 1000 880]"
    " /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 80 >> /DW 1000 /DW2 [880 -1000] >>",
    stream("", TO_UNICODE),
    stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 1 5 5]"
           " /Resources << /Font << /F7 13 0 R >> /XObject << /Im1 14 0 R >> >>", FORM),
    stream("/N 3", "not a profile"),
]

write_pdf(output_path("content.pdf"), objects)
