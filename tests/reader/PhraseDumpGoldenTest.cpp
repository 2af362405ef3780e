#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "reader/PageContentReader.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// The phrases of every page, as the phrase dump writes them, with addresses masked.
std::string DumpDocument(DocHandle doc) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  const std::int32_t pages = CallHost<pdmodel::PageCount>(doc);
  for (std::int32_t page = 0; page < pages; ++page) {
    CDocObjs result;
    const std::int32_t status = ReadPageContents(doc, page, page, &result, kReadZoneOptions, kReadGraphicsCap);
    std::fprintf(stream, "PAGE %d status %d\n", page, status);
    for (ItemPosition c = result.PageContainers.GetHeadPosition(); c != nullptr;) {
      const auto* container = static_cast<CPageContainer*>(result.PageContainers.GetNext(c));
      std::fprintf(stream, "\tstyles %d rotation %d\n", container->FontStyles.GetCount(), container->Rotation);
      for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
        static_cast<const CPhrase*>(container->Phrases.GetNext(at))->Dump(stream);
      }
    }
  }
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return std::regex_replace(text, std::regex("0x[0-9A-Fa-f]+"), "0x*");
}

TEST(PhraseDumpGoldenTest, RealDocumentReadsAsRecorded) {
  const std::filesystem::path pdf = std::filesystem::path(VESK_CORPUS_DIR) / "m27.pdf";
  if (!std::filesystem::exists(pdf)) GTEST_SKIP() << "no corpus document " << pdf;
  TestHost test;
  TestDocument doc(pdf.string());
  const std::string actual = DumpDocument(doc.doc());
  const std::filesystem::path golden = std::filesystem::path(VESK_TEST_GOLDEN_DIR) / "reader-m27.txt";
  std::ifstream in(golden);
  std::stringstream expected;
  expected << in.rdbuf();
  if (actual != expected.str()) {
    std::ofstream(golden.string() + ".actual") << actual;
    FAIL() << "phrase dump differs from " << golden << "; see the .actual file beside it";
  }
}

}  // namespace
