#!/usr/bin/env python3
"""Writes a text-heavy PDF: PAGES pages (default 60) of two columns of justified-looking lines of
dictionary words in Helvetica and Times, with a heading and a rule per page.
Usage: make_text_pages.py OUT.pdf [PAGES]"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pdf"))
from pdfwriter import add_pages, write_pdf

out_path = sys.argv[1]
pages = int(sys.argv[2]) if len(sys.argv) > 2 else 60
random.seed(7)
try:
    words = [w.strip() for w in open("/usr/share/dict/words", encoding="utf-8") if w.strip().isalpha()]
    words = [w for w in words if w.isascii()][:20000]
except OSError:
    words = ["lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit"]


def line():
    return " ".join(random.choice(words) for _ in range(7))


def page_content(number):
    parts = ["BT /F2 16 Tf 72 740 Td (Chapter %d) Tj ET" % number, "0.5 w 72 730 m 540 730 l S"]
    for column, x in enumerate((72, 316)):
        parts.append("BT /F1 9 Tf 11 TL %d 710 Td" % x)
        for _ in range(58):
            parts.append("(%s) '" % line())
        parts.append("ET")
    return "\n".join(parts)


objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
           "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
           "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>"]
PAGE = "/MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >>"
add_pages(objects, [(page_content(n), PAGE) for n in range(1, pages + 1)])
write_pdf(out_path, objects)
