#!/usr/bin/env python3
"""Writes form-tree.pdf, a page of a few kilobytes that no renderer finishes: its content draws form 1,
form k draws form k + 1 twice, 30 deep, and the last form fills its box (100 points square, blue), so
drawing the page fills 2^30 squares. The page also shows the line "Form tree" as text. The last
form ends with an operator no one knows ("leaf"), which the engine reports as an error each time it
meets it: a test can act from the middle of the drawing.
Usage: make_form_tree_pdf.py [FOLDER]"""
from pdfwriter import output_path, stream, write_pdf

DEPTH = 30
FIRST_FORM = 5


def form(number):
    if number == DEPTH:
        body, resources = "0 0 1 rg 0 0 100 100 re f leaf", ""
    else:
        body = "q /X Do Q q 0.5 0 0 0.5 0 0 cm /X Do Q"
        resources = " /Resources << /XObject << /X %d 0 R >> >>" % (FIRST_FORM + number)
    head = "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100]%s /Length %d >>" % (
        resources, len(body))
    return "%s\nstream\n%s\nendstream" % (head, body)


objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources"
    " << /XObject << /X %d 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica"
    " >> >> >> >>" % FIRST_FORM,
    stream("BT /F1 12 Tf 20 170 Td (Form tree) Tj ET\nq 1 0 0 1 100 20 cm /X Do Q\n"),
] + [form(n) for n in range(1, DEPTH + 1)]
write_pdf(output_path("form-tree.pdf"), objects)
