#include "platform/host/CosHandleTable.h"

#include "platform/host/Host.h"

CosHandleTable::~CosHandleTable() {
  for (auto& [handle, entry] : entries_) pdf_drop_obj(ctx_, entry.object);
}

std::uint32_t CosHandleTable::Add(pdf_obj* object) {
  if (object == nullptr || object == PDF_NULL) return 0;
  if (auto found = handles_.find(object); found != handles_.end()) {
    ++entries_.at(found->second).handOuts;
    return found->second;
  }
  if (next_ == 0) Host::Raise(kErrNoMemory);
  const std::uint32_t handle = next_;
  handles_.emplace(object, handle);
  try {
    entries_.emplace(handle, Entry{object, 1});
  } catch (...) {
    handles_.erase(object);
    throw;
  }
  ++next_;
  pdf_keep_obj(ctx_, object);
  return handle;
}

pdf_obj* CosHandleTable::Find(std::uint32_t handle) const {
  const auto found = entries_.find(handle);
  return found == entries_.end() ? nullptr : found->second.object;
}

bool CosHandleTable::Release(std::uint32_t handle) {
  const auto found = entries_.find(handle);
  if (found == entries_.end()) return false;
  if (--found->second.handOuts > 0) return true;
  pdf_obj* object = found->second.object;
  handles_.erase(object);
  entries_.erase(found);
  pdf_drop_obj(ctx_, object);
  return true;
}
