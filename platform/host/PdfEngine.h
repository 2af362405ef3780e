// The PDF engine behind the viewer stand-in: one MuPDF context for the host's lifetime. The engine's
// warnings and errors are kept, not printed: the host reports failures through its own codes.
#pragma once

#include <mupdf/fitz.h>

#include <string>

class PdfEngine {
 public:
  PdfEngine();
  ~PdfEngine();
  PdfEngine(const PdfEngine&) = delete;
  PdfEngine& operator=(const PdfEngine&) = delete;

  fz_context* Context() const { return context_; }
  // The engine's last error or warning message.
  const std::string& LastMessage() const { return lastMessage_; }

 private:
  static void Keep(void* engine, const char* message);

  fz_context* context_;
  std::string lastMessage_;
};
