#!/usr/bin/env python3
# Writes kept-elements.pdf: elements of the plug-in's own stored array that are no zones, as another
# version of it or a hand edit might leave them. Page 0 holds, in this order: a note dictionary of
# another subtype, zone 1, a number, a reference to a stream, a zone entry without "Rect" and zone 2.
# Page 1 holds a note and no zone.
# Usage: make_kept_elements_pdf.py [FOLDER]

from pdfwriter import output_path, stream, write_pdf

NOTE = b"<< /Subtype /QRNC_VeskNote /Text (a note) /Scale 0.1 /Items [1 /Two (3) [4.25]] >>"


def zone(ident):
    return (b"<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [100 200 300 400] /ZoneType 0"
            b" /TextLayout 0 /Vertical 0 /UsePreferences 1 /ID %d >>" % ident)


page0 = b"<< /QRNC_Vesk [ %s %s 7 6 0 R << /Subtype /QRNC_VeskZone /ZoneType 0 >> %s ] >>" % (
    NOTE, zone(1), zone(2))
page1 = b"<< /QRNC_Vesk [ << /Subtype /QRNC_VeskNote /Text (alone) >> ] >>"
objs = [b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 2 /MediaBox [0 0 612 792] >>",
        stream(b""),
        b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R /QRNPrivAnnots " + page0 + b" >>",
        b"<< /Type /Page /Parent 2 0 R /Contents 3 0 R /QRNPrivAnnots " + page1 + b" >>",
        stream(b"data")]
write_pdf(output_path("kept-elements.pdf"), objs)
