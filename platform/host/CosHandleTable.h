// The Cos values a document has handed out. Each handle keeps its object alive until it is released
// or the table goes with its document, so a value stays safe after its container dropped the
// object. Handing out the same object again reuses its handle and counts one more release.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <unordered_map>

class CosHandleTable {
 public:
  explicit CosHandleTable(fz_context* ctx) : ctx_(ctx) {}
  ~CosHandleTable();
  CosHandleTable(const CosHandleTable&) = delete;
  CosHandleTable& operator=(const CosHandleTable&) = delete;

  // 0 for no object or the PDF null; raises kErrNoMemory when the 32-bit handles run out.
  std::uint32_t Add(pdf_obj* object);
  // Null for a handle not handed out (or released).
  pdf_obj* Find(std::uint32_t handle) const;
  // False for a handle not handed out.
  bool Release(std::uint32_t handle);
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    pdf_obj* object;
    std::uint32_t handOuts;
  };

  fz_context* ctx_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  std::unordered_map<pdf_obj*, std::uint32_t> handles_;
  std::uint32_t next_ = 1;
};
