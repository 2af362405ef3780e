"""Writes small uncompressed PDF files from a list of object bodies, for the test and sample generators."""
import os
import sys


def _bytes(body):
    return body if isinstance(body, bytes) else body.encode("latin-1")


def output_path(name):
    """Where a generator writes NAME: into the folder given as its one argument, else beside the scripts."""
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    return os.path.join(folder, name)


def stream(data):
    """A stream object with no entries but its length."""
    data = _bytes(data)
    return b"<< /Length %d >>\nstream\n%s\nendstream" % (len(data), data)


def write_pdf(path, objects, info=None):
    """Writes the objects numbered from 1 (str in Latin-1, or bytes); object 1 is the catalog and info,
    when given, the number of the information dictionary."""
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, _bytes(body))
    xref = len(out)
    size = len(objects) + 1
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    info_entry = b" /Info %d 0 R" % info if info is not None else b""
    out += b"trailer\n<< /Size %d /Root 1 0 R%s >>\nstartxref\n%d\n%%%%EOF\n" % (size, info_entry, xref)
    with open(path, "wb") as f:
        f.write(out)


def add_pages(objects, pages):
    """Appends each page's content stream and then the page itself, and makes object 2 the page tree.
    pages: (content, entries) pairs, entries being the page dictionary's own keys."""
    kids = []
    for content, entries in pages:
        objects.append(stream(content))
        objects.append("<< /Type /Page /Parent 2 0 R %s /Contents %d 0 R >>" % (entries, len(objects)))
        kids.append("%d 0 R" % len(objects))
    objects[1] = "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), len(kids))
