#include "platform/host/CosHandleTable.h"

#include <utility>

#include "platform/host/Host.h"

CosHandleTable::~CosHandleTable() {
  for (const Slot& slot : slots_)
    if (slot.object != nullptr) pdf_drop_obj(ctx_, slot.object);
}

CosHandleTable::Slot* CosHandleTable::SlotOf(std::uint32_t handle) {
  const std::uint32_t index = (handle & kSlotMask) - 1;
  if ((handle & kSlotMask) == 0 || index >= slots_.size()) return nullptr;
  Slot& slot = slots_[index];
  return slot.object != nullptr && slot.generation == handle >> kSlotBits ? &slot : nullptr;
}

std::uint32_t CosHandleTable::Add(pdf_obj* object) {
  if (object == nullptr || object == PDF_NULL) return 0;
  if (auto found = handles_.find(object); found != handles_.end()) {
    ++SlotOf(found->second)->handOuts;
    return found->second;
  }
  if (free_.empty()) {
    if (slots_.size() >= kSlotMask) Host::Raise(kErrNoMemory);
    slots_.emplace_back();
    free_.push_back(static_cast<std::uint32_t>(slots_.size() - 1));
  }
  const std::uint32_t index = free_.back();
  Slot& slot = slots_[index];
  const std::uint32_t handle = slot.generation << kSlotBits | (index + 1);
  handles_.emplace(object, handle);
  free_.pop_back();
  slot.object = object;
  slot.handOuts = 1;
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
  slot->generation = (slot->generation + 1) & (0xFFFFFFFFu >> kSlotBits);
  handles_.erase(object);
  pdf_drop_obj(ctx_, object);
  return true;
}
