// The CMap file parser: the input is the file of the first slot's CMap, then its codes are looked
// up.
#include <filesystem>
#include <memory>

#include "fuzz/support/FuzzInput.h"
#include "reader/CMapTables.h"
#include "tests/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  WriteInputFile(folder.File(CMapNameOfCode(0)), InputText(data, size));
  auto set = std::make_unique<CCMapTableSet>();
  if (!ParseCMapFile(*set, folder.path().string(), 0)) return 0;
  // The input's own bytes as codes: they reach whatever ranges the file entered.
  for (std::size_t at = 0; at < std::min<std::size_t>(size, 256); ++at) {
    int used = 0;
    set->roots[0].Lookup(data + at, size - at, used);
  }
  return 0;
}
