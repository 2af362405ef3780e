// The page reader over the host: the input is a PDF whose pages (the first 16) are read as a zone
// and as text.
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/PlugInSandbox.h"
#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "platform/hostapi/HostFrame.h"
#include "reader/PageContentReader.h"
#include "tests/support/TestDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlugInSandbox& sandbox = PlugInSandbox::Get();
  const std::string file = sandbox.Folder().File("page.pdf");
  WriteInputFile(file, InputText(data, size));
  DocHandle doc = nullptr;
  if (RunGuarded([&] { doc = OpenHostDocument(file); })) return 0;
  std::int32_t pages = 0;
  RunGuarded([&] { pages = CallHost<pdmodel::PageCount>(doc); });
  for (std::int32_t page = 0; page < std::min(pages, 16); ++page) {
    for (std::int32_t options : {kReadZoneOptions, kReadTextOptions}) {
      CDocObjs result;
      ReadPageContents(doc, page, page, &result, options, kReadGraphicsCap);
    }
  }
  RunGuarded([&] { CallHost<pdmodel::CloseDocument>(doc); });
  return 0;
}
