#!/usr/bin/env python3
"""Writes extract.pdf, three 300 x 300 point pages of Helvetica text for whole extractions:
1. three blocks: two lines with an e-acute (y 270 and 256), "The story goes" (y 170), "on and on." (y 90);
2. one line "Page two text." (y 270);
3. nothing.
Usage: make_extract_pdf.py [FOLDER]"""
from pdfwriter import output_path, stream, write_pdf


def line(x, y, text):
    return "BT /F1 10 Tf %d %d Td (%s) Tj ET" % (x, y, text)


PAGES = [
    "\n".join([line(30, 270, "Caf\\351 prices rise"), line(30, 256, "in the morning."),
               line(30, 170, "The story goes"), line(30, 90, "on and on.")]),
    line(30, 270, "Page two text."),
    "",
]
FONT = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"

first_page = 3
font_number = first_page + 2 * len(PAGES)
objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [%s] /Count %d /Resources << /Font << /F1 %d 0 R >> >> >>"
    % (" ".join("%d 0 R" % (first_page + 2 * i) for i in range(len(PAGES))), len(PAGES), font_number),
]
for i, content in enumerate(PAGES):
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents %d 0 R >>"
                   % (first_page + 2 * i + 1))
    objects.append(stream(content))
objects.append(FONT)
write_pdf(output_path("extract.pdf"), objects)
