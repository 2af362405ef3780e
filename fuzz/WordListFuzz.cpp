// The word list ("english.dic"): the input is the file; the first word of each of its lines is
// looked up.
#include "fuzz/support/FuzzInput.h"
#include "layout/WordList.h"
#include "tests/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  const std::string file = folder.File("english.dic");
  const std::string_view text = InputText(data, size);
  WriteInputFile(file, text);
  CWordList list;
  if (list.Load(file.c_str()) == 0) return 0;
  for (std::string_view line : InputLines(text, 64)) {
    const std::string word(line.substr(0, line.find_first_of(" \t\r")));
    const char* value = nullptr;
    list.Lookup(word.c_str(), &value);
  }
  return 0;
}
