// The Cos values a document has handed out. Each handle keeps its object alive until it is released
// or the table goes with its document, so a value stays safe after its container dropped the
// object. Handing out the same object again reuses its handle and counts one more release. A
// released handle's slot is taken again by a later object under a new generation, so a long
// session never runs out of handles and a stale handle finds nothing for 255 reuses of its slot.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <vector>

class CosHandleTable {
 public:
  explicit CosHandleTable(fz_context* ctx) : ctx_(ctx) {}
  ~CosHandleTable();
  CosHandleTable(const CosHandleTable&) = delete;
  CosHandleTable& operator=(const CosHandleTable&) = delete;

  // 0 for no object or the PDF null; raises kErrNoMemory when 2^24 - 1 handles are out at once.
  std::uint32_t Add(pdf_obj* object);
  // Null for a handle not handed out (or released).
  pdf_obj* Find(std::uint32_t handle) const;
  // False for a handle not handed out.
  bool Release(std::uint32_t handle);
  // The handles out now.
  std::size_t Size() const { return indexed_; }

 private:
  struct Slot {
    pdf_obj* object = nullptr;  // null while free
    std::uint32_t handOuts = 0;
    std::uint32_t generation = 0;
  };
  static constexpr unsigned kSlotBits = 24;
  static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

  // An object out now and its handle; no object for a free entry.
  struct Indexed {
    pdf_obj* object = nullptr;
    std::uint32_t handle = 0;
  };

  // The slot of a handle out now, or null.
  Slot* SlotOf(std::uint32_t handle);
  // Where object is in the index, or the free entry where it would go.
  std::size_t Position(const pdf_obj* object) const;
  std::size_t Home(const pdf_obj* object) const;
  // Doubles the index once it would be more than half full.
  void MakeRoom();
  void Unindex(const pdf_obj* object);

  fz_context* ctx_;
  std::vector<Slot> slots_;          // handle & kSlotMask is the index + 1
  std::vector<std::uint32_t> free_;  // indices of released slots
  // The handle of each object out, by open addressing on its address: every value handed out and
  // given up passes here, and a node-based map allocated and freed one node per value.
  std::vector<Indexed> index_;  // a power of two long, or empty
  unsigned indexBits_ = 0;
  std::size_t indexed_ = 0;
};
