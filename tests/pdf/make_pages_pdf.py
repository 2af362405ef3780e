#!/usr/bin/env python3
# Writes pages.pdf: ten small empty pages of 200 x 100 points; page 1 has a crop box [50 20 150 80]
# and page 2 is turned by 90 degrees. Usage: make_pages_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf
count = 10
objs = {1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 200 100] >>"
           % (b" ".join(b"%d 0 R" % (4 + i) for i in range(count)), count),
        3: stream(b"")}
extra = {1: b" /CropBox [50 20 150 80]", 2: b" /Rotate 90"}
for i in range(count):
    objs[4 + i] = b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R%s >>" % extra.get(i, b"")
write_pdf(output_path("pages.pdf"), [objs[n] for n in sorted(objs)])
