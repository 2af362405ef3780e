// The automation service's commands as a client sends them: each line of the input is one execute
// string, run over a fresh copy of a small PDF ("a.pdf") in the sandbox.
#include <filesystem>

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/PlugInSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = InputText(data, size);
  // Commands name files to write; without '/' every name stays inside the sandbox.
  if (text.find('/') != text.npos) return 0;
  PlugInSandbox& sandbox = PlugInSandbox::Get();
  sandbox.ClearFolder();
  std::filesystem::copy_file(VESK_TEST_PDF_DIR "/extract.pdf", sandbox.Folder().File("a.pdf"));
  for (std::string_view line : InputLines(text, 16)) sandbox.Execute(line);
  sandbox.CloseAll();
  return 0;
}
