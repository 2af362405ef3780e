#!/usr/bin/env python3
"""Writes two one-page PDFs of fonts. Usage: make_fonts_pdf.py [FOLDER]
fonts.pdf: inherited resources holding a font of every kind the reader handles (standard 14 without
widths, TrueType with Differences, Type3, Type0 with Identity-H and ToUnicode, Type0 with a
predefined CMap) and a form with a font of its own.
fontcache.pdf: fonts that show how the font cache reads names, encodings, widths and CID metrics."""
from pdfwriter import output_path, write_pdf


def stream(dictionary, data):
    return "<< %s /Length %d >>\nstream\n%s\nendstream" % (dictionary, len(data) + 1, data)


TO_UNICODE = """/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
1 begincodespacerange
<0000> <FFFF>
endcodespacerange
2 beginbfrange
<0001> <0002> <0041>
<000A> <0014> <0061>
endbfrange
endcmap
CMapName currentdict /CMap defineresource pop
end
end"""

objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 5 0 R /F2 6 0 R /F3 8 0 R"
    " /F4 11 0 R /F5 14 0 R /F6 16 0 R >> /XObject << /Fm1 17 0 R /Im1 19 0 R >> >> >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
    stream("", "BT /F1 12 Tf 10 10 Td (Hello) Tj ET /Fm1 Do"),
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial-BoldMT /FirstChar 65 /LastChar 67"
    " /Widths [722 722.6 -722.4] /FontDescriptor 7 0 R"
    " /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [65 /G66 /C67] >> >>",
    "<< /Type /FontDescriptor /FontName /ABCDEF+Arial-BoldMT /Flags 32.4 /FontBBox [2000 1010 -628 -376]"
    " /ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 716 /StemV 136 /MissingWidth 250 >>",
    "<< /Type /Font /Subtype /Type3 /Name /T3 /FontBBox [0 750 750 0] /FontMatrix [0.001 0 0 0.001 0 0]"
    " /FirstChar 65 /LastChar 66 /Widths [500.5 600] /Encoding << /Differences [65 /A /B] >>"
    " /CharProcs << /A 9 0 R /B 10 0 R >> /Resources << >> >>",
    stream("", "500 0 0 0 750 750 d1 0 0 750 750 re f"),
    stream("", "600 0 0 0 750 750 d1 0 0 750 750 re f"),
    "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Gothic /Encoding /Identity-H"
    " /DescendantFonts [12 0 R] /ToUnicode 13 0 R >>",
    "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
    " /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Gothic /Flags 4 /FontBBox [0 -141 1000 859]"
    " /ItalicAngle 0 /Ascent 859 /Descent -141 /CapHeight 859 /StemV 80 >>"
    " /DW 1000 /W [1 [500 600] 10 20 700] /DW2 [880 -1000] >>",
    stream("", TO_UNICODE),
    "<< /Type /Font /Subtype /Type0 /BaseFont /Mincho /Encoding /90ms-RKSJ-H /DescendantFonts [15 0 R] >>",
    "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Mincho"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >>"
    " /FontDescriptor << /Type /FontDescriptor /FontName /Mincho /Flags 6 /FontBBox [0 -141 1000 859]"
    " /ItalicAngle 0 /Ascent 859 /Descent -141 /CapHeight 859 /StemV 80 >> >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>",
    stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 10 20]"
           " /Resources << /Font << /F7 18 0 R >> >>", "BT /F7 10 Tf (x) Tj ET"),
    "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
           "\x80"),
]



def simple_font(subtype, base, flags, extra=""):
    descriptor = "<< /Type /FontDescriptor /FontName /%s /Flags %d /FontBBox [0 -200 1000 800] /ItalicAngle 0" \
                 " /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>" % (base, flags)
    return "<< /Type /Font /Subtype /%s /BaseFont /%s /FontDescriptor %s %s >>" % (subtype, base, descriptor, extra)


def cid_font(encoding, widths, extra=""):
    descendant = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic" \
                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>" \
                 " /FontDescriptor << /Type /FontDescriptor /FontName /Gothic /Flags 4 /FontBBox [0 -141 1000 859]" \
                 " /ItalicAngle 0 /Ascent 859 /Descent -141 /CapHeight 800 /Leading 9 /StemV 80 >> %s >>" \
                 % widths
    return "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Gothic /Encoding /%s /DescendantFonts [%s] %s >>" \
           % (encoding, descendant, extra)


def type3_font(first, last, widths, differences):
    return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /FirstChar %d" \
           " /LastChar %d /Widths [%s] /Encoding << /Differences [%s] >> /CharProcs << >> /Resources << >> >>" \
           % (first, last, widths, differences)


CACHE_FONTS = [
    ("Helvetica", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"),
    ("NumericTwoDigits", simple_font("TrueType", "ABCDEF+Arial-BoldMT", 4, "/FirstChar 65 /LastChar 67"
                                     " /Widths [722 722.6 0] /Encoding << /Differences [65 /G66 /C67] >>")),
    ("RomanOwnEncoding", simple_font("TrueType", "Roman", 32, "/FirstChar 32 /LastChar 32 /Widths [0]"
                                     " /Encoding << /BaseEncoding /MacRomanEncoding /Differences [128 /Euro] >>")),
    ("NumericDecimal", simple_font("TrueType", "Decimal", 4, "/Encoding << /Differences [1 /G041 /G300 /Gamma] >>")),
    ("NumericHex", simple_font("TrueType", "Hex", 4, "/Encoding << /Differences [1 /G4A /G41 /C12x] >>")),
    ("NoNumbers", simple_font("TrueType", "Greek", 4, "/Encoding << /Differences [1 /Gamma] >>")),
    ("ZeroWidths", simple_font("TrueType", "Zero", 32, "/FirstChar 65 /LastChar 66 /Widths [0 0]")),
    ("ShortPrefix", "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDE+Foo >>"),
    ("BarePrefix", "<< /Type /Font /Subtype /MMType1 /BaseFont /ABCDEF+ >>"),
    ("Type3Tail", type3_font(250, 259, "0.6 0.6 0.6 0.6 0.6 0.6 0.6 0.6 0.6 0.6", "250 /A")),
    ("Type3Single", type3_font(65, 65, "500", "65 /A")),
    ("Type3Pair", type3_font(65, 66, "500 600", "65 /A /B")),
    ("Type0", cid_font("Identity-H", "/W [1 [500 600] 10 20 700.4] /W2 [30 [-900 250 880]]",
                       "/ToUnicode 5 0 R")),
    ("Type0Vertical", cid_font("Identity-V", "/DW 900 /DW2 [880 -1000] /W [1 [500 (x)]]")),
    ("Type0UnknownCMap", cid_font("Custom-H", "/W [-5 [100] 70000 70001 500 3 2 9 1 2 300]")),
    ("Type0MalformedAtTop", cid_font("Identity-H", "/DW 900 /W [(x) 1]")),
    ("NotAFont", "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Loose >>"),
]

cache_objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << %s >> >> >>"
    % " ".join("/%s %d 0 R" % (name, 6 + i) for i, (name, _) in enumerate(CACHE_FONTS)),
    stream("", ""),
    stream("", TO_UNICODE),
] + [body for _, body in CACHE_FONTS]

write_pdf(output_path("fonts.pdf"), objects)
write_pdf(output_path("fontcache.pdf"), cache_objects)
