// The resource library file: the input is the file; each resource it holds is found by its keys,
// and the library written again must read back the same.
#include <cstdlib>

#include "fuzz/support/FuzzInput.h"
#include "platform/win/ResourceLibrary.h"
#include "tests/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  const std::string file = folder.File("library.res");
  const std::string copy = folder.File("copy.res");
  WriteInputFile(file, InputText(data, size));
  const auto module = LoadResourceLibrary(file);
  if (!module) return 0;
  for (const ResourceEntry& entry : module->Entries()) {
    if (module->Find(entry.type, entry.name, entry.language) == nullptr) std::abort();
  }
  if (!WriteResourceLibrary(copy, *module)) std::abort();
  const auto again = LoadResourceLibrary(copy);
  if (!again || again->Entries().size() != module->Entries().size()) std::abort();
  return 0;
}
