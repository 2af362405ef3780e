#!/usr/bin/env python3
"""Writes cjk.pdf: CJK text in Type0 fonts with predefined CMaps and no ToUnicode, one page each:
1. Japanese in UniJIS-UCS2-H (Adobe-Japan1), "日本語" then "テスト" further down;
2. Simplified Chinese in UniGB-UCS2-H (Adobe-GB1), "中文".
The fonts are not embedded. Usage: make_cjk_pdf.py [FOLDER]"""
from pdfwriter import add_pages, output_path, write_pdf


def ucs2(text):
    return "<%s>" % "".join("%04X" % ord(c) for c in text)


def show(x, y, text):
    return "BT /F1 20 Tf %d %d Td %s Tj ET\n" % (x, y, ucs2(text))


def type0(base, cmap, ordering, descriptor):
    return ("<< /Type /Font /Subtype /Type0 /BaseFont /%s /Encoding /%s /DescendantFonts [<< /Type /Font "
            "/Subtype /CIDFontType0 /BaseFont /%s /CIDSystemInfo << /Registry (Adobe) /Ordering (%s) "
            "/Supplement 2 >> /FontDescriptor %d 0 R /DW 1000 >>] >>" % (base, cmap, base, ordering, descriptor))


def descriptor(base):
    return ("<< /Type /FontDescriptor /FontName /%s /Flags 4 /FontBBox [0 -120 1000 880] /ItalicAngle 0 "
            "/Ascent 880 /Descent -120 /CapHeight 740 /StemV 80 >>" % base)


objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
           type0("KozMinPro-Regular", "UniJIS-UCS2-H", "Japan1", 4), descriptor("KozMinPro-Regular"),
           type0("STSong-Light", "UniGB-UCS2-H", "GB1", 6), descriptor("STSong-Light")]
pages = [(3, show(100, 700, "日本語") + show(100, 600, "テスト")), (5, show(100, 700, "中文"))]
add_pages(objects, [(content, "/MediaBox [0 0 612 792] /Resources << /Font << /F1 %d 0 R >> >>" % font)
                    for font, content in pages])

write_pdf(output_path("cjk.pdf"), objects)
