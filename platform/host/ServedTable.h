// One host table as the host serves it; unserved entries stay null and raise on the plug-in side.
#pragma once

#include <vector>

#include "platform/hostapi/HostTable.h"

class ServedTable {
 public:
  explicit ServedTable(TableId id) : id_(id) {}
  ServedTable(const ServedTable&) = delete;
  ServedTable& operator=(const ServedTable&) = delete;

  template <class Entry>
  void Serve(typename Entry::Proc proc) {
    static_assert(Entry::number >= 0);
    if (procs_.size() <= static_cast<std::size_t>(Entry::number)) procs_.resize(Entry::number + 1);
    procs_[Entry::number] = reinterpret_cast<HostProc>(proc);
    view_ = HostTable{static_cast<std::uint32_t>(procs_.size()), procs_.data()};
  }

  TableId Id() const { return id_; }
  const HostTable* Table() const { return &view_; }

 private:
  TableId id_;
  std::vector<HostProc> procs_;
  HostTable view_{0, nullptr};
};
