#!/usr/bin/env python3
"""Writes graphics.pdf, one page per graphics limit the page reader keeps:
1. three words, each covered afterwards by its own white rectangle (for the graphics cap);
2. rules under three words: red 12 pt across, red 9 pt across, red 12 pt oblique, and a 20 pt stroke
   shorter than it is thick, which is a bar across its middle;
3. a clip polygon of 1000 segments around the middle of the page, a word inside it and one outside;
   then one filled path of 1000 subpaths (small squares), and a red filled subpath of 305 segments that
   reaches over the place of a later word only after its 255th segment;
4. four plain words, one text object each.
Usage: make_graphics_pdf.py [FOLDER]"""
import math

from pdfwriter import add_pages, output_path, write_pdf


def text(x, y, s, size=12):
    return "BT /F1 %d Tf %d %d Td (%s) Tj ET\n" % (size, x, y, s)


def polygon(cx, cy, r, n):
    points = [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]
    return "%.3f %.3f m\n" % points[0] + "".join("%.3f %.3f l\n" % p for p in points[1:]) + "h\n"


def squares(count):
    return "".join("%d %d 2 2 re\n" % (20 + 4 * (k % 100), 20 + 4 * (k // 100)) for k in range(count))


def late_reach():
    # 300 short steps in a corner, then one segment over the word at (400, 200) and back.
    steps = "".join("%d %d l\n" % (10 + k % 2, 300 + k) for k in range(300))
    return "10 300 m\n" + steps + "500 230 l 380 230 l 380 190 l 10 300 l h\n"


PAGES = [
    text(100, 700, "One") + text(100, 600, "Two") + text(100, 500, "Three") +
    "1 1 1 rg 90 690 100 30 re f 90 590 100 30 re f 90 490 100 30 re f\n",
    "1 0 0 RG 12 w 90 705 m 300 705 l S 9 w 90 605 m 300 605 l S 12 w 90 495 m 300 515 l S\n"
    "20 w 95 405 m 105 405 l S\n" +
    text(100, 700, "Thick") + text(100, 600, "Thin") + text(100, 500, "Oblique") + text(97, 400, "B", 6),
    "q " + polygon(300, 400, 100, 1000) + "W n\n" + text(280, 400, "Inside") + text(100, 700, "Outside") + "Q\n"
    + "0 0 1 rg " + squares(1000) + "f\n" + "1 0 0 rg " + late_reach() + "f 0 g\n" + text(400, 200, "Late"),
    text(100, 700, "One") + text(100, 600, "Two") + text(100, 500, "Three") + text(100, 400, "Four"),
]

objects = ["<< /Type /Catalog /Pages 2 0 R >>", None, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
add_pages(objects, [(content, "/MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>")
                    for content in PAGES])

write_pdf(output_path("graphics.pdf"), objects)
