#!/usr/bin/env python3
"""Writes a one-page PDF whose page holds ZONES text zones stored the way the plug-in stores them,
as a client that set zones for years would leave it.
Usage: make_zoned_page.py OUT.pdf [ZONES] (default 160000)"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pdf"))
from pdfwriter import stream, write_pdf

out_path = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 160000
zones = b" ".join(
    b"<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [%d 700 %d 710] /ZoneType 1 /TextLayout 0"
    b" /Vertical 0 /UsePreferences 1 /ID %d >>" % (i % 500, i % 500 + 9, i) for i in range(count))
objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
           b"<< /Type /Pages /Kids [4 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
           stream(b"BT /F1 12 Tf 72 720 Td (zoned) Tj ET"),
           b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R /Resources << /Font << /F1 << /Type /Font"
           b" /Subtype /Type1 /BaseFont /Helvetica >> >> >> /QRNPrivAnnots << /QRNC_Vesk [ " + zones +
           b" ] >> >>"]
write_pdf(out_path, objects)
