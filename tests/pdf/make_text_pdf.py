#!/usr/bin/env python3
"""Writes text.pdf, whose pages each show the text reader one feature:
1. Helvetica runs: a word, a kerned TJ with a wide gap, a dash and dots, Tc and Tz, a 0.8 point text, Tw;
2. a rotated text matrix;
3. a Type3 font, and a single-glyph Type3 font used three times in a row;
4. the single-glyph Type3 font with ordinary text between its uses;
5. a Type0 Identity-H font with W and ToUnicode (a code without a mapping, two CJK glyphs);
6. vertical writing: a Type0 Identity-V font with a TJ adjustment;
7. a simple font with ToUnicode: a ligature code, a code without a mapping;
8. the same font and size first with a space, then with a gap; then at another size;
9. a simple font with Differences naming a glyph nobody knows, and a ToUnicode for it;
10. a small-caps font;
11. a Type3 font whose FontBBox is all zero;
12. a Type3 font whose FontBBox reaches past the 16.16 range, at a size that takes its height past it;
13. a Type3 font whose FontMatrix moves glyphs past the 16.16 range.
Usage: make_text_pdf.py [FOLDER]"""
from pdfwriter import output_path, write_pdf


def stream(dictionary, data):
    return "<< %s /Length %d >>\nstream\n%s\nendstream" % (dictionary, len(data), data)


def to_unicode(lines):
    return stream("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                      "1 begincodespacerange <%s> <%s> endcodespacerange\n%s\n"
                      "endcmap CMapName currentdict /CMap defineresource pop end end"
                  % (lines[0], lines[1], lines[2]))


PAGES = [
    """BT /F1 10 Tf 72 700 Td (Hello) Tj ET
BT /F1 10 Tf 72 680 Td [(A) 50 (B) -2000 (C)] TJ ET
BT /F1 10 Tf 72 660 Td (A-B...) Tj ET
BT /F1 10 Tf 0.2 Tc 50 Tz 72 640 Td (AB) Tj ET
BT /F1 0.8 Tf 72 620 Td (tiny) Tj ET
BT /F1 10 Tf 0 Tc 100 Tz 3 Tw 72 600 Td (A B) Tj ET""",
    "BT /F1 10 Tf 0 1 -1 0 300 400 Tm (Up) Tj ET",
    """BT /F3 10 Tf 72 700 Td (AB) Tj ET
BT /F4 10 Tf 72 650 Td (A) Tj ET BT /F4 10 Tf 90 650 Td (A) Tj ET BT /F4 10 Tf 110 650 Td (A) Tj ET""",
    """BT /F4 10 Tf 72 650 Td (A) Tj ET BT /F1 10 Tf 72 600 Td (x) Tj ET
BT /F4 10 Tf 90 650 Td (A) Tj ET BT /F1 10 Tf 72 550 Td (y) Tj ET BT /F4 10 Tf 110 650 Td (A) Tj ET""",
    """BT /F5 10 Tf 72 700 Td <00010002000A> Tj ET
BT /F5 10 Tf 72 680 Td <000100030002> Tj ET
BT /F5 10 Tf 72 660 Td <00300031> Tj ET""",
    "BT /F6 20 Tf 100 700 Td [<0001> 500 <0002>] TJ ET",
    "BT /F7 10 Tf 72 700 Td <010241> Tj ET",
    """BT /F1 10 Tf 72 700 Td (A B) Tj ET
BT /F1 10 Tf 72 650 Td [(C) -2000 (D)] TJ ET
BT /F1 12 Tf 72 600 Td [(E) -2000 (F)] TJ ET""",
    "BT /F8 10 Tf 72 700 Td <0141> Tj ET",
    "BT /F9 10 Tf 72 700 Td (Hello) Tj ET",
    "BT /F10 10 Tf 72 700 Td (AB) Tj ET",
    "BT /F11 1000 Tf 72 100 Td (AB) Tj ET",
    "BT /F12 10 Tf 72 700 Td (AB) Tj ET",
]

FONTS = {
    "F1": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    "F3": "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0]"
          " /FirstChar 65 /LastChar 66 /Widths [500 600] /Encoding << /Differences [65 /A /B] >>"
          " /CharProcs << /A {glyph} /B {glyph} >> /Resources << >> >>",
    "F4": "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0]"
          " /FirstChar 65 /LastChar 65 /Widths [500] /Encoding << /Differences [65 /A] >>"
          " /CharProcs << /A {glyph} >> /Resources << >> >>",
    "F10": "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0.001 0 0 0.001 0 0]"
           " /FirstChar 65 /LastChar 66 /Widths [500 600] /Encoding << /Differences [65 /A /B] >>"
           " /CharProcs << /A {glyph} /B {glyph} >> /Resources << >> >>",
    "F11": "<< /Type /Font /Subtype /Type3 /FontBBox [0 -40000 1000 750] /FontMatrix [0.001 0 0 0.001 0 0]"
           " /FirstChar 65 /LastChar 66 /Widths [500 600] /Encoding << /Differences [65 /A /B] >>"
           " /CharProcs << /A {glyph} /B {glyph} >> /Resources << >> >>",
    "F12": "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [40000 0 40000 0.001 -10 0]"
           " /FirstChar 65 /LastChar 66 /Widths [500 600] /Encoding << /Differences [65 /A /B] >>"
           " /CharProcs << /A {glyph} /B {glyph} >> /Resources << >> >>",
    "F5": "<< /Type /Font /Subtype /Type0 /BaseFont /Gothic /Encoding /Identity-H"
          " /DescendantFonts [{gothic}] /ToUnicode {gothicmap} >>",
    "F6": "<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /Identity-V /DescendantFonts [{vert}] >>",
    "F7": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 1 /LastChar 65"
          " /Widths [556 %s 667] /ToUnicode {ligmap} >>" % " ".join(["0"] * 63),
    "F8": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding"
          " /Differences [1 /g001] >> /ToUnicode {eacutemap} >>",
    "F9": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontDescriptor {smallcaps} >>",
}

EXTRA = {
    "glyph": stream("", "500 0 0 0 750 750 d1 0 0 750 750 re f"),
    "gothic": "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Gothic"
              " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
              " /FontDescriptor << /Type /FontDescriptor /FontName /Gothic /Flags 4 /FontBBox [0 -120 1000 880]"
              " /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 >>"
              " /DW 1000 /W [1 [500 600] 10 20 700] >>",
    "gothicmap": to_unicode(["0000", "FFFF", "1 beginbfrange <0001> <0002> <0041> endbfrange\n"
                                             "1 beginbfrange <000A> <0014> <0061> endbfrange\n"
                                             "1 beginbfrange <0030> <0031> <4E00> endbfrange"]),
    "vert": "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Vert"
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /FontDescriptor << /Type /FontDescriptor /FontName /Vert /Flags 4 /FontBBox [0 -120 1000 880]"
            " /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 80 >> >>",
    "ligmap": to_unicode(["00", "FF", "2 beginbfchar <01> <00660069> <41> <0041> endbfchar"]),
    "eacutemap": to_unicode(["00", "FF", "1 beginbfchar <01> <00E9> endbfchar"]),
    "smallcaps": "<< /Type /FontDescriptor /FontName /Helvetica /Flags 131104 /FontBBox [-166 -225 1000 931]"
                 " /ItalicAngle 0 /Ascent 718 /Descent -207 /CapHeight 718 /StemV 88 >>",
}

# Object numbers: catalog 1, pages 2, then the pages and their contents, the fonts, the extras.
first_page = 3
page_count = len(PAGES)
font_base = first_page + 2 * page_count
extra_base = font_base + len(FONTS)
extra_numbers = {name: extra_base + i for i, name in enumerate(EXTRA)}
refs = {name: "%d 0 R" % number for name, number in extra_numbers.items()}
font_refs = " ".join("/%s %d 0 R" % (name, font_base + i) for i, name in enumerate(FONTS))

objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [%s] /Count %d /Resources << /Font << %s >> >> >>"
    % (" ".join("%d 0 R" % (first_page + 2 * i) for i in range(page_count)), page_count, font_refs),
]
for i, content in enumerate(PAGES):
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R >>"
                   % (first_page + 2 * i + 1))
    objects.append(stream("", content))
objects += [font.replace("{", "%(").replace("}", ")s") % refs for font in FONTS.values()]
objects += [extra.replace("{", "%(").replace("}", ")s") % refs if "{" in extra else extra
            for extra in EXTRA.values()]

write_pdf(output_path("text.pdf"), objects)
