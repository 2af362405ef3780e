#!/usr/bin/env python3
# Writes zones.pdf: one page of 200 x 100 points with Helvetica 10 words "Left" at (10, 70) and
# "Right" at (120, 70), and "Up" turned by 90 degrees at (100, 20).
# Usage: make_zones_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf
content = (b"BT /F1 10 Tf 10 70 Td (Left) Tj ET\n"
           b"BT /F1 10 Tf 120 70 Td (Right) Tj ET\n"
           b"BT /F1 10 Tf 0 1 -1 0 100 20 Tm (Up) Tj ET")
objs = {1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 100] >>",
        3: b"<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        4: stream(content),
        5: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}
write_pdf(output_path("zones.pdf"), [objs[n] for n in sorted(objs)])
