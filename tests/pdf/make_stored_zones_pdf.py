#!/usr/bin/env python3
# Writes stored-zones.pdf: three letter pages holding zones the way the plug-in stores them, as a file
# from an older or damaged save might. Page 0: two good zones among a number, a dictionary without
# "Rect", one of another subtype and one whose "Rect" has three numbers, plus another product's array.
# Page 1: no stored zones and a link annotation at [10 10 60 40]. Page 2: a zone with an integer "Rect".
# Usage: make_stored_zones_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf

def zone(rect, ident, kind=0):
    return (b"<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [%s] /ZoneType %d /TextLayout 0"
            b" /Vertical 0 /UsePreferences 1 /ID %d >>" % (rect, kind, ident))

page0 = (b"<< /QRNC_Vesk [ %s 5 << /Subtype /QRNC_VeskZone /ZoneType 0 >> "
         b"<< /Subtype /Other /Rect [1 2 3 4] >> << /Subtype /QRNC_VeskZone /Rect [1 2 3] >> %s ]"
         b" /QRNC_Other [ << /Foo 1 /Bar (kept) >> ] >>"
         % (zone(b"100.0 200.0 300.0 400.0", 1), zone(b"61.19995 79.19998 305.99976 395.99991", 2, 1)))
page2 = b"<< /QRNC_Vesk [ %s ] >>" % zone(b"10 20 110 220", 3, 2)
objs = {1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [4 0 R 5 0 R 6 0 R] /Count 3 /MediaBox [0 0 612 792] >>",
        3: stream(b""),
        4: b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R /QRNPrivAnnots " + page0 + b" >>",
        5: b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R"
           b" /Annots [<< /Type /Annot /Subtype /Link /Rect [10 10 60 40] /Border [0 0 0] >>] >>",
        6: b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R /QRNPrivAnnots " + page2 + b" >>"}
write_pdf(output_path("stored-zones.pdf"), [objs[n] for n in sorted(objs)])
