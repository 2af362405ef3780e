/*
 * Reads every page of a corpus document with kReadZoneOptions and compares the resulting phrase
 * dump with the recorded golden file reader-m27.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reader/PageContentReader.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PhraseDump.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

TEST(PhraseDumpGoldenTest, RealDocumentReadsAsRecorded) {
  const std::filesystem::path pdf = std::filesystem::path(VESK_CORPUS_DIR) / "m27.pdf";
  // When the corpus file does not exist, the test is skipped rather than failed, and the skip
  // message gives the path it looked for.
  if (!std::filesystem::exists(pdf)) {
    GTEST_SKIP() << "\n*** NOT RUN: the golden phrase dump needs the corpus document " << pdf
                 << ". ***";
  }
  TestHost test;
  TestDocument doc(pdf.string());
  EXPECT_TRUE(MatchesGolden("reader-m27.txt", DumpDocumentPhrases(doc.doc(), kReadZoneOptions)));
}

}  // namespace
