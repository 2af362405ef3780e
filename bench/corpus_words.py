#!/usr/bin/env python3
"""Word check of our text output against pdftotext -layout over a folder of PDFs (not a test: it
reports). For every document and page, vesk-host serve and vesk-dde make a full-page text zone that
keeps its lines ("set" type 2), extract it as ANSI text and remove it; pdftotext -layout extracts the
same page. The words (whitespace-separated, NFKC, compared as multisets) give precision, recall and F1
per document and in total. Listed apart, and left out of the total, as limits of the system: documents
mostly in scripts outside the ANSI code page, documents whose permissions forbid copying, and pages whose
crop box lies below the origin.
  bench/corpus_words.py [BUILD] [CORPUS]   (defaults build/release and ../shared/corpus)"""
import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unicodedata

ANSI = "cp1252"


def words(text):
    """Formatting marks (bidi embeddings) and pdftotext's replacement characters are no letters."""
    text = "".join(c for c in unicodedata.normalize("NFKC", text)
                   if c != "\ufffd" and unicodedata.category(c) != "Cf")
    return collections.Counter(text.split())


def page_count_and_copy(pdf):
    """The page count, or None when the document needs a password; whether copying is allowed."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1)) if "Pages:" in info else None
    return pages, "copy:no" not in info


def crop_bottoms(pdf, pages):
    info = subprocess.run(["pdfinfo", "-box", "-f", "1", "-l", str(pages), pdf],
                          capture_output=True, text=True).stdout
    return {int(m.group(1)): float(m.group(2))
            for m in re.finditer(r"^Page\s+(\d+) CropBox:\s+\S+\s+(\S+)", info, re.M)}


def outside_ansi(text):
    letters = [c for c in text if unicodedata.category(c).startswith("L")]
    foreign = 0
    for c in letters:
        try:
            c.encode(ANSI)
        except UnicodeEncodeError:
            foreign += 1
    return len(letters) > 0 and foreign > 0.2 * len(letters)


def pdftotext(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-q", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, errors="replace").stdout


class Host:
    """vesk-host serve on a private socket, driven through vesk-dde."""

    def __init__(self, build, work):
        self.dde = os.path.join(build, "platform/host/vesk-dde")
        self.socket = os.path.join(work, "vesk-dde.sock")
        log = open(os.path.join(work, "host.log"), "w")
        self.process = subprocess.Popen(
            [os.path.join(build, "platform/host/vesk-host"), "--registry", os.path.join(work, "registry"),
             "--install", os.path.join(build, "root/install"), "serve " + self.socket],
            stdout=log, stderr=log)
        for _ in range(100):
            if os.path.exists(self.socket):
                return
            time.sleep(0.1)
        raise RuntimeError("vesk-host serve did not start")

    def send(self, *commands):
        subprocess.run([self.dde, "--socket", self.socket, *commands], capture_output=True)

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=30)


def our_pages(host, pdf, pages, work):
    commands = ["openpdf;%s;qrn;" % pdf]
    paths = []
    for page in range(pages):
        path = os.path.join(work, "page-%d.txt" % page)
        paths.append(path)
        commands += ["set;%d;0;0;100;100;2;150;3;qrn;" % page, "extract;0;%s;qrn;" % path, "removeallzones;"]
    host.send(*(commands + ["closepdf;0;qrn;"]))
    texts = []
    for path in paths:
        texts.append(open(path, "rb").read().decode(ANSI, errors="replace") if os.path.exists(path) else "")
        if os.path.exists(path):
            os.remove(path)
    return texts


def score(ours, theirs):
    common = sum((ours & theirs).values())
    precision = common / max(sum(ours.values()), 1)
    recall = common / max(sum(theirs.values()), 1)
    f1 = 2 * precision * recall / (precision + recall) if precision + recall > 0 else 0.0
    return precision, recall, f1


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    corpus = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "../shared/corpus")
    work = tempfile.mkdtemp()
    host = Host(build, work)
    total_ours, total_theirs = collections.Counter(), collections.Counter()
    apart = []
    print("%-64s %5s %9s %6s %6s %6s" % ("document", "pages", "words", "prec", "recall", "F1"))
    try:
        for name in sorted(f for f in os.listdir(corpus) if f.lower().endswith(".pdf")):
            pdf = os.path.join(work, name)
            shutil.copy(os.path.join(corpus, name), pdf)
            pages, copyable = page_count_and_copy(pdf)
            if pages is None:
                apart.append((name, "it needs a password"))
                os.remove(pdf)
                continue
            bottoms = crop_bottoms(pdf, pages) if pages else {}
            ours_texts = our_pages(host, pdf, pages, work) if copyable else [""] * pages
            ours, theirs, low = collections.Counter(), collections.Counter(), []
            reference = ""
            for page in range(pages):
                text = pdftotext(pdf, page + 1)
                if bottoms.get(page + 1, 0) < 0:
                    low.append(page + 1)
                    continue
                reference += text
                ours += words(ours_texts[page])
                theirs += words(text)
            precision, recall, f1 = score(ours, theirs)
            print("%-64s %5d %9d %6.3f %6.3f %6.3f" % (name[:64], pages, sum(theirs.values()), precision, recall, f1))
            if not copyable:
                apart.append((name, "its permissions forbid copying"))
            elif outside_ansi(reference):
                apart.append((name, "mostly in scripts outside the ANSI code page"))
            else:
                if low:
                    apart.append((name, "pages %s: crop box below the origin" % low))
                total_ours += ours
                total_theirs += theirs
            os.remove(pdf)
    finally:
        host.close()
        shutil.rmtree(work, ignore_errors=True)
    precision, recall, f1 = score(total_ours, total_theirs)
    print("%-64s %5s %9d %6.3f %6.3f %6.3f" % ("total (without the limits below)", "", sum(total_theirs.values()),
                                               precision, recall, f1))
    for name, reason in apart:
        print("apart: %s: %s" % (name, reason))


if __name__ == "__main__":
    main()
