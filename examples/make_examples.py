#!/usr/bin/env python3
"""Writes the sample documents of examples/: paragraphs.pdf (a letter of plain paragraphs),
columns.pdf (two pages of two-column text), table.pdf (a ruled table with a vertical side label).
Usage: make_examples.py [FOLDER]   (default: the folder of this script)"""
import os
import sys
import textwrap

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pdf"))
from pdfwriter import add_pages, write_pdf

PROSE = [
    "The harbour office opens at eight in the morning and closes at six in the evening. Boats that "
    "arrive after the office has closed tie up at the outer pier and report to the warden at first light.",
    "Fuel is sold by the litre at the north quay. Payment is taken in cash or by card, and a receipt "
    "is given for every sale. The price board beside the pump is updated each Monday.",
    "Visitors who stay longer than three nights are asked to register at the office, so that the "
    "warden knows who is aboard each boat in case of a storm warning or a fire on the pier.",
    "Fresh water is free for every berth. Please close the taps after use and report any leak to the "
    "office at once, because the supply to the whole pier is shared by a single pipe.",
    "The slipway may be booked for one tide at a time. Boats left on the slipway after the tide has "
    "turned are moved by the harbour crew, and the owner is charged for the work.",
    "Rubbish goes in the green bins at the head of each pier. Oil, batteries and paint are taken at "
    "the store behind the office on Saturdays between ten and noon.",
]

TABLE = [
    ("Berth", "Length", "Depth", "Price"),
    ("A1", "12 m", "3.0 m", "24.00"),
    ("A2", "12 m", "3.0 m", "24.00"),
    ("B1", "15 m", "3.5 m", "31.50"),
    ("B2", "18 m", "4.0 m", "38.00"),
    ("C1", "22 m", "4.5 m", "52.00"),
]


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def text_block(x, y, lines, size=10, leading=13, font="F1"):
    parts = ["BT /%s %d Tf %d TL %d %d Td" % (font, size, leading, x, y)]
    parts += ["(%s) '" % escape(line) for line in lines]
    parts.append("ET")
    return parts


def paragraphs(x, top, width_chars, texts, gap=8):
    parts, y = [], top
    for text in texts:
        lines = textwrap.wrap(text, width_chars)
        parts += text_block(x, y, lines)
        y -= 13 * len(lines) + gap
    return parts


def heading(text, y=740):
    return ["BT /F2 16 Tf 72 %d Td (%s) Tj ET" % (y, escape(text))]


def paragraphs_pages():
    return ["\n".join(heading("Harbour rules") + paragraphs(72, 710, 88, PROSE))]


def columns_pages():
    pages = []
    for number, texts in enumerate((PROSE, list(reversed(PROSE))), 1):
        parts = heading("Notes for visitors, part %d" % number)
        parts += paragraphs(72, 710, 42, texts[:3]) + paragraphs(320, 710, 42, texts[3:])
        pages.append("\n".join(parts))
    return pages


def table_pages():
    left, top, widths, height = 100, 700, (110, 110, 110, 110), 24
    parts = heading("Berth prices per night")
    parts.append("0.8 w")
    right = left + sum(widths)
    for row in range(len(TABLE) + 1):
        parts.append("%d %d m %d %d l S" % (left, top - row * height, right, top - row * height))
    x = left
    for width in widths + (0,):
        parts.append("%d %d m %d %d l S" % (x, top, x, top - len(TABLE) * height))
        x += width
    for row, cells in enumerate(TABLE):
        x = left
        font = "F2" if row == 0 else "F1"
        size = 11 if row == 0 else 10
        for width, cell in zip(widths, cells):
            parts.append("BT /%s %d Tf %d %d Td (%s) Tj ET" % (font, size, x + 8, top - row * height - 16,
                                                               escape(cell)))
            x += width
    # The side label reads bottom to top, beside the table.
    parts.append("BT /F2 12 Tf 0 1 -1 0 80 560 Tm (Summer season) Tj ET")
    parts += paragraphs(100, 520, 80, PROSE[4:5])
    return ["\n".join(parts)]


def write_document(path, pages):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"]
    add_pages(objects, [(content, "/MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >>")
                        for content in pages])
    write_pdf(path, objects)


folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
write_document(os.path.join(folder, "paragraphs.pdf"), paragraphs_pages())
write_document(os.path.join(folder, "columns.pdf"), columns_pages())
write_document(os.path.join(folder, "table.pdf"), table_pages())
