// Stored zones of a document: the input is a PDF, opened in a view (its zones load), extracted,
// saved with its zones and opened again.
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/PlugInSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlugInSandbox& sandbox = PlugInSandbox::Get();
  sandbox.ClearFolder();
  WriteInputFile(sandbox.Folder().File("in.pdf"), InputText(data, size));
  for (const char* command : {"openpdf;in.pdf;qrn;", "getnumpages;", "extract;0;out.txt;qrn;",
                              "set;0;10;10;50;90;1;150;3;qrn;", "closepdf;1;qrn;",
                              "openpdf;in.pdf;qrn;", "extract;0;again.txt;qrn;"}) {
    sandbox.Execute(command);
  }
  sandbox.CloseAll();
  return 0;
}
