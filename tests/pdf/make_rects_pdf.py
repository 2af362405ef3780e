#!/usr/bin/env python3
"""Writes rects.pdf, two 300 x 200 point pages for graphic zones, the second turned by /Rotate 90:
each has the line "Coloured blocks" in Helvetica at (20, 170) and, in the square x 0..200, y 0..100,
a red block (x 0..100, y 50..100), a green block (x 100..200, y 50..100), a blue block
(x 0..100, y 0..50) and the white paper (x 100..200, y 0..50).
Usage: make_rects_pdf.py [FOLDER]"""
from pdfwriter import output_path, stream, write_pdf

CONTENT = ("BT /F1 12 Tf 20 170 Td (Coloured blocks) Tj ET\n"
           "1 0 0 rg 0 50 100 50 re f\n"
           "0 1 0 rg 100 50 100 50 re f\n"
           "0 0 1 rg 0 0 100 50 re f\n")
FONT = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"

objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Resources << /Font << /F1 6 0 R >> >> >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Rotate 90 /Contents 5 0 R >>",
    stream(CONTENT),
    FONT,
]
write_pdf(output_path("rects.pdf"), objects)
