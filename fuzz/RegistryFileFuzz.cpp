// The registry file: the input is the file; the keys and names of its lines are asked for, then a
// value is written (the whole file is rewritten) and must read back as written.
#include <stdlib.h>

#include <cstdlib>

#include "fuzz/support/FuzzInput.h"
#include "platform/win/Registry.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string_view FieldOf(std::string_view line, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == line.npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line.substr(0, line.find('\t'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  static const std::string file = folder.File("registry");
  setenv("VESK_REGISTRY", file.c_str(), 1);
  const std::string_view text = InputText(data, size);
  WriteInputFile(file, text);
  for (std::string_view line : InputLines(text, 8)) {
    std::string_view key = FieldOf(line, 0);
    const RegistryRoot root =
        key.starts_with("HKLM") ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    key.remove_prefix(std::min<std::size_t>(key.size(), 4));
    RegistryKeyExists(root, key);
    ReadRegistryValue(root, key, FieldOf(line, 1));
  }
  const RegistryValue written = RegistryString("C:\\Program Files\\Vesk");
  if (WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Vesk", "Install", written)) {
    const auto read = ReadRegistryValue(RegistryRoot::CurrentUser, "software\\VESK", "install");
    if (!read || read->type != written.type || read->data != written.data) std::abort();
  }
  return 0;
}
