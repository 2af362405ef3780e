#!/usr/bin/env python3
"""Writes extract.pdf, three 300 x 300 point pages of Helvetica text for whole extractions:
1. three blocks: two lines with an e-acute (y 270 and 256), "The story goes" (y 170), "on and on." (y 90);
2. one line "Page two text." (y 270);
3. nothing.
Run it from this folder."""


def stream(data):
    return "<< /Length %d >>\nstream\n%s\nendstream" % (len(data), data)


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
out = "%PDF-1.4\n"
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(out.encode("latin-1")))
    out += "%d 0 obj\n%s\nendobj\n" % (number, body)
xref = len(out.encode("latin-1"))
out += "xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
out += "".join("%010d 00000 n \n" % offset for offset in offsets)
out += "trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open("extract.pdf", "wb").write(out.encode("latin-1"))
