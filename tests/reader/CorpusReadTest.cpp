/*
 * Reads every page of every PDF in the corpus folder through the test host, once with the zone
 * read options and once with the text read options, and skips the test when the folder is absent.
 * A document the host fails to open is passed over. Each read may give at most one page container,
 * and at least one document must be read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "platform/hostapi/HostFrame.h"
#include "reader/PageContentReader.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// Every page of every real document reads without a crash (the sanitizer build checks the memory).
TEST(CorpusReadTest, EveryPageReads) {
  const std::filesystem::path corpus = VESK_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  TestHost test;
  int documents = 0;
  for (const auto& file : std::filesystem::directory_iterator(corpus)) {
    if (file.path().extension() != ".pdf") continue;
    DocHandle doc = nullptr;
    // An open that RunGuarded reports as failed, or one that yields no document, skips the file.
    if (RunGuarded([&] { doc = OpenHostDocument(file.path().string()); }) || doc == nullptr)
      continue;
    const std::int32_t pages = CallHost<pdmodel::PageCount>(doc);
    for (std::int32_t page = 0; page < pages; ++page) {
      for (std::int32_t options : {kReadZoneOptions, kReadTextOptions}) {
        CDocObjs result;
        // The result code is ignored; only the container count is checked.
        ReadPageContents(doc, page, page, &result, options, kReadGraphicsCap);
        EXPECT_LE(result.PageContainers.GetCount(), 1) << file.path() << " page " << page;
      }
    }
    RunGuarded([&] { CallHost<pdmodel::CloseDocument>(doc); });
    ++documents;
  }
  EXPECT_GT(documents, 0);
}

}  // namespace
