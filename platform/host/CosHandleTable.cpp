/*
 * Hands out 32-bit handles on engine objects, with the low 24 bits holding a slot index plus one
 * and the high 8 bits the slot's generation. Add first looks the object up in an open-addressing
 * index keyed by its address. A repeated hand-out returns the same handle and bumps the slot's
 * count; otherwise Add takes a released slot or appends one, and keeps an engine reference.
 * Release counts down, and at zero it frees the slot, bumps its generation, removes the index
 * entry by shifting later entries back, and drops the reference. The destructor drops every
 * reference still held.
 */
#include "platform/host/CosHandleTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/host/Host.h"

CosHandleTable::~CosHandleTable() {
  for (const Slot& slot : slots_)
    if (slot.object != nullptr) pdf_drop_obj(ctx_, slot.object);
}

CosHandleTable::Slot* CosHandleTable::SlotOf(std::uint32_t handle) {
  // Handle 0 and indices past the slots give null. For example, handle 0x01000003 is slot index 2
  // under generation 1, and it matches only while that slot is in use under generation 1.
  const std::uint32_t index = (handle & kSlotMask) - 1;
  if ((handle & kSlotMask) == 0 || index >= slots_.size()) return nullptr;
  Slot& slot = slots_[index];
  return slot.object != nullptr && slot.generation == handle >> kSlotBits ? &slot : nullptr;
}

std::size_t CosHandleTable::Home(const pdf_obj* object) const {
  // Fibonacci hashing: objects allocated next to each other land apart.
  return static_cast<std::size_t>(
      (reinterpret_cast<std::uintptr_t>(object) * std::uint64_t{0x9E3779B97F4A7C15}) >>
      (64 - indexBits_));
}

std::size_t CosHandleTable::Position(const pdf_obj* object) const {
  const std::size_t mask = index_.size() - 1;
  std::size_t at = Home(object);
  while (index_[at].object != nullptr && index_[at].object != object) at = (at + 1) & mask;
  return at;
}

void CosHandleTable::MakeRoom() {
  // Grows before the next entry would pass half full. The first growth gives 16 entries, and each
  // later one doubles, rehashing every live entry to its new position.
  if (2 * (indexed_ + 1) <= index_.size()) return;
  std::vector<Indexed> old = std::exchange(index_, {});
  indexBits_ = std::max(indexBits_ + 1, 4u);
  index_.resize(std::size_t{1} << indexBits_);
  for (const Indexed& entry : old)
    if (entry.object != nullptr) index_[Position(entry.object)] = entry;
}

void CosHandleTable::Unindex(const pdf_obj* object) {
  const std::size_t mask = index_.size() - 1;
  std::size_t hole = Position(object);
  index_[hole] = Indexed{};
  --indexed_;
  // Each entry after the hole that the hole lies between its home and itself moves back into it,
  // so no entry is ever cut off from its home by a free one.
  for (std::size_t at = (hole + 1) & mask; index_[at].object != nullptr; at = (at + 1) & mask) {
    // Skips an entry whose distance from its home is less than its distance from the hole. For
    // example, with 16 entries, a hole at 5 and an entry at 7 whose home is 6: distance 1 is less
    // than 2, so the entry stays.
    if (((at - Home(index_[at].object)) & mask) < ((at - hole) & mask)) continue;
    index_[hole] = std::exchange(index_[at], Indexed{});
    hole = at;
  }
}

std::uint32_t CosHandleTable::Add(pdf_obj* object) {
  if (object == nullptr || object == PDF_NULL) return 0;
  MakeRoom();
  const std::size_t at = Position(object);
  if (index_[at].object != nullptr) {
    ++SlotOf(index_[at].handle)->handOuts;
    return index_[at].handle;
  }
  if (free_.empty()) {
    // At most kSlotMask slots exist, so index + 1 always fits the 24 low bits.
    if (slots_.size() >= kSlotMask) Host::Raise(kErrNoMemory);
    slots_.emplace_back();
    free_.push_back(static_cast<std::uint32_t>(slots_.size() - 1));
  }
  const std::uint32_t index = free_.back();
  Slot& slot = slots_[index];
  const std::uint32_t handle = slot.generation << kSlotBits | (index + 1);
  index_[at] = Indexed{object, handle};
  ++indexed_;
  free_.pop_back();
  slot.object = object;
  slot.handOuts = 1;
  // Only a first hand-out keeps a reference. Repeats only raise handOuts, and the reference is
  // dropped once, when handOuts reaches zero.
  pdf_keep_obj(ctx_, object);
  return handle;
}

pdf_obj* CosHandleTable::Find(std::uint32_t handle) const {
  const Slot* slot = const_cast<CosHandleTable*>(this)->SlotOf(handle);
  return slot == nullptr ? nullptr : slot->object;
}

bool CosHandleTable::Release(std::uint32_t handle) {
  Slot* slot = SlotOf(handle);
  if (slot == nullptr) return false;
  if (--slot->handOuts > 0) return true;
  free_.push_back((handle & kSlotMask) - 1);
  pdf_obj* object = std::exchange(slot->object, nullptr);
  // The generation wraps within the 8 high bits, so after 256 reuses of a slot an old handle's
  // generation comes round again.
  slot->generation = (slot->generation + 1) & (0xFFFFFFFFu >> kSlotBits);
  Unindex(object);
  pdf_drop_obj(ctx_, object);
  return true;
}
