#!/usr/bin/env python3
# Writes three PDFs whose stored zones are damaged in one way each, as another program or a hand edit
# might leave them; the last page of each holds a good zone with ID 9.
#   zone-faults-entry.pdf: page 0's private entry is a string; page 1's holds a number where the array
#     belongs, beside another product's array.
#   zone-faults-type.pdf: page 0 holds a zone without "Type" (ID 4) and one of another "Type" (ID 5).
#   zone-faults-keys.pdf: page 0 holds a zone (ID 6) whose other zone keys are no numbers.
# Usage: make_zone_faults_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf


def zone(ident, head=b"/Type /CPDFAnnot", keys=b"/ZoneType 0 /TextLayout 0 /Vertical 0"):
    return b"<< %s /Subtype /QRNC_VeskZone /Rect [100 200 300 400] %s /ID %d >>" % (head, keys, ident)


GOOD = b"<< /QRNC_Vesk [ %s ] >>" % zone(9)


def write(name, entries):
    """entries: the value of "QRNPrivAnnots" per page, or None for a page without it."""
    kids = b" ".join(b"%d 0 R" % (4 + i) for i in range(len(entries)))
    objs = [b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 612 792] >>" % (kids, len(entries)),
            stream(b"")]
    for entry in entries:
        private = b"" if entry is None else b" /QRNPrivAnnots " + entry
        objs.append(b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R%s >>" % private)
    write_pdf(output_path(name), objs)


write("zone-faults-entry.pdf",
      [b"(not a dictionary)", b"<< /QRNC_Vesk 7 /QRNC_Other [ << /Foo 1 >> ] >>", GOOD])
write("zone-faults-type.pdf",
      [b"<< /QRNC_Vesk [ %s %s ] >>" % (zone(4, b""), zone(5, b"/Type /Other")), GOOD])
write("zone-faults-keys.pdf",
      [b"<< /QRNC_Vesk [ %s ] >>" % zone(6, keys=b"/ZoneType (x) /Vertical << >> /TextLayout /Flow"
                                                b" /UsePreferences [1] /Resolution true /CustomRes (72)"
                                                b" /ColorDepth /Deep /ContinuousZones (1)"), GOOD])
