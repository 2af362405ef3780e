// The fonts or XObjects a document has handed out: one number per object (its resolved dictionary
// or stream), kept until the document closes, so a handle stays the same for the same object.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class ResourceHandleTable {
 public:
  explicit ResourceHandleTable(fz_context* ctx) : ctx_(ctx) {}
  ~ResourceHandleTable();
  ResourceHandleTable(const ResourceHandleTable&) = delete;
  ResourceHandleTable& operator=(const ResourceHandleTable&) = delete;

  // The number of the object (from 1), kept from its first hand-out.
  std::uint32_t Add(pdf_obj* object);
  // Null for a number never handed out.
  pdf_obj* Find(std::uint32_t number) const;

 private:
  fz_context* ctx_;
  std::vector<pdf_obj*> objects_;
  std::unordered_map<pdf_obj*, std::uint32_t> numbers_;
};

// Handles carry the document id in their high half and the number in their low half.
template <class Handle>
Handle MakeResourceHandle(std::uint32_t docId, std::uint32_t number) {
  static_assert(sizeof(void*) >= 8, "resource handles carry the document id and the number");
  return reinterpret_cast<Handle>((static_cast<std::uintptr_t>(docId) << 32) | number);
}

template <class Handle>
std::pair<std::uint32_t, std::uint32_t> SplitResourceHandle(Handle handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  return {static_cast<std::uint32_t>(value >> 32), static_cast<std::uint32_t>(value & 0xFFFFFFFFu)};
}
