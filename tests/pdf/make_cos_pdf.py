#!/usr/bin/env python3
# Writes cos.pdf: pages with inherited boxes and rotations, a dictionary of every object kind (a string
# with zero bytes, streams inside an array and as an entry), a cycle of references and an information
# dictionary. Usage: make_cos_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf
objs = {
1: b"<< /Type /Catalog /Pages 2 0 R >>",
2: b"<< /Type /Pages /Kids [3 0 R 4 0 R 7 0 R] /Count 3 /Rotate 90 /MediaBox [0 0 500 600] >>",
3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [10 20 300.5 400] /Contents 5 0 R\n"
   b"   /VeskTest << /Int 42 /Real 2.5 /Bool true /Name /Hello /Str <41004200> /Null null\n"
   b"      /Nested << /Deep [1 [2 3] << /K (v) >>] >> /Stream 5 0 R /Arr [1 5 0 R 2 5 0 R] >>\n"
   b"   /Cycle 6 0 R >>",
4: b"<< /Type /Page /Parent 2 0 R /MediaBox [612 792 0 0] /Rotate -90 /Contents 5 0 R >>",
5: stream(b"BT ET"),
6: b"<< /Name (A) /Next 8 0 R >>",
7: b"<< /Type /Page /Parent 2 0 R /Rotate 45 /Contents 5 0 R >>",
8: b"<< /Name (B) /Back 6 0 R >>",
9: b"<< /Producer (Vesk \\(test\\)) /Title <FEFF00480069> >>",
}
write_pdf(output_path("cos.pdf"), [objs[n] for n in sorted(objs)], info=9)
