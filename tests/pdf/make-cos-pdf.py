#!/usr/bin/env python3
# Writes cos.pdf: pages with inherited boxes and rotations, a dictionary of every object kind (a string
# with zero bytes, streams inside an array and as an entry), a cycle of references and an information
# dictionary. Usage: make-cos-pdf.py tests/pdf/cos.pdf
import sys
objs = {
1: b"<< /Type /Catalog /Pages 2 0 R >>",
2: b"<< /Type /Pages /Kids [3 0 R 4 0 R 7 0 R] /Count 3 /Rotate 90 /MediaBox [0 0 500 600] >>",
3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [10 20 300.5 400] /Contents 5 0 R\n"
   b"   /VeskTest << /Int 42 /Real 2.5 /Bool true /Name /Hello /Str <41004200> /Null null\n"
   b"      /Nested << /Deep [1 [2 3] << /K (v) >>] >> /Stream 5 0 R /Arr [1 5 0 R 2 5 0 R] >>\n"
   b"   /Cycle 6 0 R >>",
4: b"<< /Type /Page /Parent 2 0 R /MediaBox [612 792 0 0] /Rotate -90 /Contents 5 0 R >>",
5: None,
6: b"<< /Name (A) /Next 8 0 R >>",
7: b"<< /Type /Page /Parent 2 0 R /Rotate 45 /Contents 5 0 R >>",
8: b"<< /Name (B) /Back 6 0 R >>",
9: b"<< /Producer (Vesk \\(test\\)) /Title <FEFF00480069> >>",
}
stream = b"BT ET"
out = bytearray(b"%PDF-1.4\n")
offsets = {}
for n in sorted(objs):
    offsets[n] = len(out)
    if objs[n] is None:
        out += b"%d 0 obj\n<< /Length %d >>\nstream\n" % (n, len(stream)) + stream + b"\nendstream\nendobj\n"
    else:
        out += b"%d 0 obj\n" % n + objs[n] + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 10\n0000000000 65535 f \n"
for n in range(1, 10):
    out += b"%010d 00000 n \n" % offsets[n]
out += b"trailer\n<< /Size 10 /Root 1 0 R /Info 9 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
open(sys.argv[1], "wb").write(out)
