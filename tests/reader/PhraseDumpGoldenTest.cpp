#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "reader/PageContentReader.h"
#include "tests/support/PhraseDump.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

TEST(PhraseDumpGoldenTest, RealDocumentReadsAsRecorded) {
  const std::filesystem::path pdf = std::filesystem::path(VESK_CORPUS_DIR) / "m27.pdf";
  if (!std::filesystem::exists(pdf)) GTEST_SKIP() << "no corpus document " << pdf;
  TestHost test;
  TestDocument doc(pdf.string());
  const std::string actual = DumpDocumentPhrases(doc.doc(), kReadZoneOptions);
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
