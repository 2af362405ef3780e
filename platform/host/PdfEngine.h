// The PDF engine behind the viewer stand-in: one MuPDF context for the host's lifetime. The
// engine's warnings and errors are not printed: the host reports failures through its own codes.
#pragma once

#include <mupdf/fitz.h>

class PdfEngine {
 public:
  PdfEngine();
  ~PdfEngine();
  PdfEngine(const PdfEngine&) = delete;
  PdfEngine& operator=(const PdfEngine&) = delete;

  fz_context* Context() const { return context_; }

 private:
  fz_context* context_;
};
