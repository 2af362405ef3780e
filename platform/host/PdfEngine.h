// The PDF engine behind the viewer stand-in: one MuPDF context for the host's lifetime, allocating
// through a counter of its memory. The engine's warnings and errors are not printed: the host
// reports failures through its own codes.
#pragma once

#include <mupdf/fitz.h>

#include <chrono>

#include "platform/host/EngineMemory.h"

// The time one drawing of a page may take before it is abandoned as a failure.
inline constexpr std::chrono::milliseconds kRenderBudget = std::chrono::seconds(30);

class PdfEngine {
 public:
  PdfEngine();
  ~PdfEngine();
  PdfEngine(const PdfEngine&) = delete;
  PdfEngine& operator=(const PdfEngine&) = delete;

  fz_context* Context() const { return context_; }
  EngineMemory& Memory() { return memory_; }
  std::chrono::milliseconds RenderBudget() const { return renderBudget_; }
  void SetRenderBudget(std::chrono::milliseconds budget) { renderBudget_ = budget; }

 private:
  EngineMemory memory_;  // first: the context is made and dropped through it
  fz_context* context_;
  std::chrono::milliseconds renderBudget_ = kRenderBudget;
};
