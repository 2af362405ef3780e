// "fontmap.dat": the input is the file; a list read from it is written again and must read back the
// same.
#include <cstdlib>

#include "fuzz/support/FuzzInput.h"
#include "plugin/base/FontList.h"
#include "tests/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  const std::string file = folder.File("fontmap.dat");
  const std::string copy = folder.File("copy.dat");
  WriteInputFile(file, InputText(data, size));
  FontListEntry* list = ReadFontMapFile(file);
  if (list == nullptr) return 0;
  if (!WriteFontMapFile(copy, list)) std::abort();
  FontListEntry* again = ReadFontMapFile(copy);
  if (!SameFontLists(list, again)) std::abort();
  FreeFontList(again);
  FreeFontList(list);
  return 0;
}
