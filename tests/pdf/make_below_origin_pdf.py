#!/usr/bin/env python3
"""Writes below-origin.pdf, two pages whose media box [0 -792 612 0] lies below the origin, as some
producers write them; the second is turned by /Rotate 90. Each has the line "Below the origin" in
Helvetica at (72, -100), near the top of what a viewer shows.
Usage: make_below_origin_pdf.py [FOLDER]"""
from pdfwriter import output_path, stream, write_pdf

CONTENT = "BT /F1 24 Tf 72 -100 Td (Below the origin) Tj ET\n"
FONT = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"

objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 -792 612 0]"
    " /Resources << /Font << /F1 6 0 R >> >> >>",
    "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
    "<< /Type /Page /Parent 2 0 R /Rotate 90 /Contents 5 0 R >>",
    stream(CONTENT),
    FONT,
]
write_pdf(output_path("below-origin.pdf"), objects)
