// Atoms: 16-bit, stable per string, never released. Numbered from 1 in order of first use.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/hostapi/HostTypes.h"

class AtomTable {
 public:
  // Raises kErrNoMemory when every 16-bit atom is taken.
  Atom FromString(std::string_view text);
  // Null for an atom never made.
  const char* ToString(Atom atom) const;

 private:
  std::vector<std::unique_ptr<std::string>> strings_;  // index = atom - 1; stable addresses
  std::unordered_map<std::string_view, Atom> atoms_;
};
