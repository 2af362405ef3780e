// Opening a document is a reading: the open, the repair of a damaged file (which searches the whole
// file for its objects) and the walk of its page tree end at the render budget's deadline and once
// the host is told to stop. A refused open keeps nothing of the document, and the next open works.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "platform/host/PdfEngine.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/OpenFailure.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/LargePdfs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kWholePdf = VESK_TEST_PDF_DIR "/pages.pdf";

void Quiet(void*, const char*) {}

// Stops the host as a signal would, once the engine starts repairing a file.
void StopAtTheRepair(void*, const char* message) {
  if (std::strstr(message, "repairing") != nullptr) RequestHostStop();
}

class OpenBoundsTest : public ::testing::Test {
 protected:
  TestHost test;
  ScratchFolder folder;

  PdfEngine& Engine() { return test.host().Engine(); }
  std::optional<ErrorCode> Open(const std::string& file) {
    return RunGuarded([&] { OpenHostDocument(file); });
  }
};

TEST_F(OpenBoundsTest, AnOpenStoppedInTheRepairOfADamagedFileIsRefusedAndKeepsNothing) {
  const std::string file = folder.File("damaged.pdf");
  WriteDamagedPdf(file, 20000);
  const std::size_t before = Engine().Memory().LiveBytes();
  fz_set_warning_callback(Engine().Context(), &StopAtTheRepair, nullptr);
  const auto raised = Open(file);
  fz_set_warning_callback(Engine().Context(), &Quiet, nullptr);
  const bool stopped = HostStopRequested();
  ClearHostStop();
  ASSERT_TRUE(stopped) << "the engine did not repair the file";
  EXPECT_EQ(raised.value_or(0), kErrReadingStopped);
  EXPECT_EQ(OpenFailureReason(file, kErrReadingStopped), "the host was told to stop");
  EXPECT_EQ(test.host().Documents().Count(), 0u);
  EXPECT_EQ(Engine().Memory().LiveBytes(), before) << "the engine dropped what it built";

  TestDocument again(file);
  EXPECT_EQ(CallHost<pdmodel::PageCount>(again.doc()), 20000) << "the host goes on";
}

// A render budget of nothing passes the deadline at the open's first read, whatever the machine.
TEST_F(OpenBoundsTest, AnOpenPastItsDeadlineIsRefusedSayingSo) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {{"a whole file", kWholePdf}, {"a damaged file", folder.File("damaged.pdf")}};
  WriteDamagedPdf(cases[1].file, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Engine().Memory().LiveBytes();
    Engine().SetRenderBudget(std::chrono::milliseconds(0));
    const auto raised = Open(c.file);
    Engine().SetRenderBudget(kTestRenderBudget);
    EXPECT_EQ(raised.value_or(0), kErrReadingTooLong);
    EXPECT_EQ(OpenFailureReason(c.file, kErrReadingTooLong), "the document took too long to open");
    EXPECT_EQ(test.host().Documents().Count(), 0u);
    EXPECT_EQ(Engine().Memory().LiveBytes(), before);
    EXPECT_EQ(RunGuarded([&] { TestDocument again(c.file); }), std::nullopt)
        << "the same file opens within the budget";
  }
}

// Listed again after a change of the page tree, the pages are a reading of their own.
TEST_F(OpenBoundsTest, APageTreeWalkPastItsDeadlineOrStoppedIsRefusedAndMadeAgainLater) {
  TestDocument pdf(kWholePdf);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  const std::int32_t pages = doc.PageCount();
  doc.ForgetPages();
  Engine().SetRenderBudget(std::chrono::milliseconds(0));
  EXPECT_EQ(RunGuarded([&] { doc.PageCount(); }).value_or(0), kErrReadingTooLong);
  Engine().SetRenderBudget(kTestRenderBudget);
  RequestHostStop();
  EXPECT_EQ(RunGuarded([&] { doc.PageCount(); }).value_or(0), kErrReadingStopped);
  ClearHostStop();
  EXPECT_EQ(doc.PageCount(), pages);
}

}  // namespace
