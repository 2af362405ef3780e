/*
 * Interns path texts: each distinct text is stored once, and its handle is its index plus one, so
 * a null handle is never made.
 */
#include "platform/host/PathTable.h"

PathHandle PathTable::FromText(std::string_view text) {
  auto found = indexes_.find(text);
  if (found == indexes_.end()) {
    texts_.push_back(std::make_unique<std::string>(text));
    // The map's key views the string owned through texts_, whose heap address stays fixed as the
    // vector grows.
    found = indexes_.emplace(*texts_.back(), texts_.size() - 1).first;
  }
  return reinterpret_cast<PathHandle>(static_cast<std::uintptr_t>(found->second + 1));
}

const std::string* PathTable::Find(PathHandle path) const {
  const auto value = reinterpret_cast<std::uintptr_t>(path);
  if (value == 0 || value > texts_.size()) return nullptr;
  return texts_[value - 1].get();
}
