#!/usr/bin/env python3
"""Writes tiling.pdf, four 300 x 200 point pages filled with tiling patterns. The first three use a
pattern whose steps are 0.0001 point, so that drawing one of them would paint some 10^12 tiles: the
first page fills itself with it, the second draws a form that does, the third fills itself with a
pattern of 50 point steps whose one tile is filled with the tiny one. The fourth is the ordinary
tiling the others exaggerate: a pattern of 2 point steps whose tile is a blue square of one point
at its origin.
Usage: make_tiling_pdf.py [FOLDER]"""
from pdfwriter import add_pages, output_path, write_pdf

TINY, FORM, OUTER, DOTS = 3, 4, 5, 6
FILL = "/Pattern cs /P scn 0 0 %d %d re f"


def pattern(step, size, body, resources):
    head = ("<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 %d %d]"
            " /XStep %s /YStep %s /Resources << %s >> /Length %d >>" % (
                size, size, step, step, resources, len(body)))
    return "%s\nstream\n%s\nendstream" % (head, body)


objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    None,
    pattern("0.0001", 1, "0 0 1 rg 0 0 1 1 re f", ""),
    "<< /Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Pattern << /P %d 0 R >> >>"
    " /Length %d >>\nstream\n%s\nendstream" % (TINY, len(FILL % (300, 200)), FILL % (300, 200)),
    pattern("50", 50, FILL % (50, 50), "/Pattern << /P %d 0 R >>" % TINY),
    pattern("2", 1, "0 0 1 rg 0 0 1 1 re f", ""),
]
page = "/MediaBox [0 0 300 200] /Resources << /Pattern << /P %d 0 R >> /XObject << /X %d 0 R >> >>"
add_pages(objects, [
    (FILL % (300, 200), page % (TINY, FORM)),
    ("/X Do", page % (TINY, FORM)),
    (FILL % (300, 200), page % (OUTER, FORM)),
    (FILL % (300, 200), page % (DOTS, FORM)),
])
write_pdf(output_path("tiling.pdf"), objects)
