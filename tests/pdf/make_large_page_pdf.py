#!/usr/bin/env python3
"""Writes large-page.pdf, one 3000 x 3000 point page with a red block (x 2500..2600) and a blue block
(x 2600..2700), both y 2500..2600, near its top right corner: at high resolutions the offset of that
corner in pixels no longer fits a 16.16 number.
Usage: make_large_page_pdf.py [FOLDER]"""
from pdfwriter import add_pages, output_path, write_pdf

CONTENT = ("1 0 0 rg 2500 2500 100 100 re f\n"
           "0 0 1 rg 2600 2500 100 100 re f\n")

objects = ["<< /Type /Catalog /Pages 2 0 R >>", None]
add_pages(objects, [(CONTENT, "/MediaBox [0 0 3000 3000]")])
write_pdf(output_path("large-page.pdf"), objects)
