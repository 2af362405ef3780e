#!/usr/bin/env python3
"""Writes a one-page PDF of FONTS fonts (default 2000), each a font dictionary of its own and each
used once: a word in a grid of small text, the fonts taking turns among five standard Type1 fonts.
Usage: make_font_page.py OUT.pdf [FONTS]"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pdf"))
from pdfwriter import add_pages, write_pdf

out_path = sys.argv[1]
fonts = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
STANDARD = ["Helvetica", "Times-Roman", "Courier", "Helvetica-Bold", "Times-Italic"]

objects = ["<< /Type /Catalog /Pages 2 0 R >>", None]
names = []
for n in range(fonts):
    objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>"
                   % STANDARD[n % len(STANDARD)])
    names.append("/F%d %d 0 R" % (n, len(objects)))

# Rows of 1 pt text 2 pt apart, as many columns as the page needs.
rows = 370
columns = (fonts + rows - 1) // rows
step = 560.0 / max(columns, 1)
parts = ["BT"]
for n in range(fonts):
    x = 26 + (n // rows) * step
    y = 760 - (n % rows) * 2.0
    parts.append("/F%d 1 Tf 1 0 0 1 %.2f %.2f Tm (w%d) Tj" % (n, x, y, n))
parts.append("ET")
page = "/MediaBox [0 0 612 792] /Resources << /Font << %s >> >>" % " ".join(names)
add_pages(objects, [("\n".join(parts), page)])
write_pdf(out_path, objects)
