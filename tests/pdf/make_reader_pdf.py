#!/usr/bin/env python3
"""Writes reader.pdf, one page per thing the page reader decides:
1. a white rectangle painted over earlier text hides it; later text stays;
2. a clip narrows the visible area, and the pop restores it;
3. a form drawn twice gives its text twice, and its clip ends with it;
4. a rotated page with a crop box reaching beyond its media box;
5. invisible text (render mode 3) is kept;
6. an inline image hides the text under it;
7. two pieces of one word on one baseline become one phrase;
8. a text object whose font is missing is skipped, the rest of the page is kept.
Usage: make_reader_pdf.py [FOLDER]"""
from pdfwriter import add_pages, output_path, write_pdf


def text(x, y, s, size=12):
    return "BT /F1 %d Tf %d %d Td (%s) Tj ET\n" % (size, x, y, s)


PAGES = [
    ("", text(100, 700, "Hidden") + "1 1 1 rg 90 690 100 30 re f 0 g\n" + text(100, 600, "Shown")),
    ("", "q 0 0 200 200 re W n\n" + text(300, 300, "Out") + text(50, 50, "In") + "Q\n" + text(300, 400, "Back")),
    ("", "q 1 0 0 1 100 100 cm /Fm1 Do Q q 1 0 0 1 100 300 cm /Fm1 Do Q\n" + text(300, 500, "After")),
    ("/Rotate 90 /CropBox [-50 100 500 900]", text(100, 700, "Turned")),
    ("", "3 Tr " + text(100, 700, "Ghost") + "0 Tr " + text(100, 600, "Seen")),
    ("", text(100, 700, "Under") + "q 100 0 0 30 90 690 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n"),
    ("", "BT /F1 12 Tf 100 700 Td (Wo) Tj (rd) Tj ET\n"),
    ("", "BT /F9 12 Tf 100 700 Td (Lost) Tj ET\n" + text(100, 600, "Kept")),
]

FORM = "q 0 0 40 40 re W n " + text(5, 5, "Form") + "Q 0 0 10 10 re W n"

objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
           "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
           b"<< /Type /XObject /Subtype /Form /BBox [0 0 200 100] /Resources << /Font << /F1 3 0 R >> >> /Length %d >>\nstream\n%s\nendstream"
           % (len(FORM), FORM.encode("latin-1"))]
resources = "/Resources << /Font << /F1 3 0 R >> /XObject << /Fm1 4 0 R >> >>"
add_pages(objects, [(content, "/MediaBox [0 0 612 792] %s %s" % (extra, resources))
                    for extra, content in PAGES])

write_pdf(output_path("reader.pdf"), objects)
