#!/usr/bin/env python3
"""Writes document-fonts.pdf, the fonts a document uses as the host lists them:
1. two fonts of the page, and a form that draws another form, which draws the first one again;
   each form has a font of its own;
2. the first page's Helvetica again (one font dictionary, listed once) and a second Times-Roman
   dictionary (a font of its own).
Usage: make_document_fonts_pdf.py [FOLDER]"""
from pdfwriter import add_pages, output_path, write_pdf


def font(base):
    return "<< /Type /Font /Subtype /Type1 /BaseFont /%s >>" % base


def form(resources):
    content = b"BT /F 10 Tf 0 0 Td (x) Tj ET"
    return b"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << %s >> /Length %d >>\nstream\n%s\nendstream" % (
        resources.encode(), len(content), content)


objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "",
    font("Helvetica"),       # 3
    font("Times-Roman"),     # 4
    font("Courier"),         # 5
    font("Symbol"),          # 6
    font("Times-Roman"),     # 7
    form("/Font << /F 5 0 R >> /XObject << /Fm2 9 0 R >>"),   # 8
    form("/Font << /F 6 0 R >> /XObject << /Fm1 8 0 R >>"),   # 9
]
add_pages(objects, [
    ("BT /F1 12 Tf 72 700 Td (One) Tj /F2 12 Tf (Two) Tj ET /Fm1 Do",
     "/MediaBox [0 0 300 300] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> /XObject << /Fm1 8 0 R >> >>"),
    ("BT /F1 12 Tf 72 700 Td (Three) Tj /F2 12 Tf (Four) Tj ET",
     "/MediaBox [0 0 300 300] /Resources << /Font << /F1 3 0 R /F2 7 0 R >> >>"),
])
write_pdf(output_path("document-fonts.pdf"), objects)
