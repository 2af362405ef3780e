// The one guard of a host page: every page it was given goes back exactly once, however the scope
// ends, and a missing page is either raised or answered as null.
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "platform/host/Host.h"
#include "platform/hostapi/AcquiredPage.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// These hold the host's own page entries, so the wrappers served by the fixture can still acquire
// and release real pages.
pdmodel::AcquirePage::Proc gAcquire = nullptr;
pdmodel::ReleasePage::Proc gRelease = nullptr;
// These switches are set by each case and read by the wrappers. gReleases counts release calls for
// the case being run.
bool gNoPage = false;
bool gReleaseRaises = false;
int gReleases = 0;

class AcquiredPageTest : public ::testing::Test {
 protected:
  // Replaces both page entries with wrappers. Acquire answers a null page while gNoPage is set.
  // Release counts the call, releases the page for real, and then raises kErrBadArgument if
  // gReleaseRaises is set.
  AcquiredPageTest() {
    gAcquire = HostEntryProc<pdmodel::AcquirePage>();
    gRelease = HostEntryProc<pdmodel::ReleasePage>();
    ServedTable& table = test.host().Served(TableId::PDModel);
    table.Serve<pdmodel::AcquirePage>([](DocHandle doc, std::int32_t index) {
      return gNoPage ? PageHandle{} : gAcquire(doc, index);
    });
    table.Serve<pdmodel::ReleasePage>([](PageHandle page) {
      ++gReleases;
      gRelease(page);
      if (gReleaseRaises) Host::Raise(kErrBadArgument);
    });
  }

  TestHost test;
  TestDocument pdf{VESK_TEST_PDF_DIR "/pages.pdf"};
};

// Each row drives one scope. It says which constructor form to use, whether the page is missing,
// and whether the scope or the release raises. It also gives the code expected outside the scope,
// whether get() named a page, and how many releases happened.
TEST_F(AcquiredPageTest, EveryPageGivenIsReleasedOnceAndAMissingOneIsNeverReleased) {
  enum Form { kRaising, kNothrow };
  const struct {
    const char* what;
    Form form;
    bool noPage, raiseInScope, releaseRaises;
    std::optional<ErrorCode> raised;  // what reaches the frame around the scope
    bool held;                        // get() named a page
    int releases;
  } cases[] = {
      {"a page", kRaising, false, false, false, std::nullopt, true, 1},
      {"a page, nothrow", kNothrow, false, false, false, std::nullopt, true, 1},
      {"a raise leaves the scope", kRaising, false, true, false, 7, true, 1},
      {"a release that raises stays silent", kRaising, false, false, true, std::nullopt, true, 1},
      {"no page", kRaising, true, false, false, kErrMissingObject, false, 0},
      {"no page, nothrow", kNothrow, true, false, false, std::nullopt, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gNoPage = c.noPage;
    gReleaseRaises = c.releaseRaises;
    gReleases = 0;
    bool held = false;
    // RunGuarded answers the code that escaped the lambda, or nullopt if nothing did.
    const std::optional<ErrorCode> raised = RunGuarded([&] {
      if (c.form == kRaising) {
        const AcquiredPage page(pdf.doc(), 0);
        held = page.get() != nullptr;
        // Raising while the page is held checks that unwinding still releases it: the row expects
        // code 7 outside and one release.
        if (c.raiseInScope) HostRaise(7);
      } else {
        // With std::nothrow, a missing page leaves get() null instead of raising
        // kErrMissingObject, and nothing is released.
        const AcquiredPage page(pdf.doc(), 0, std::nothrow);
        held = page.get() != nullptr;
      }
    });
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(gReleases, c.releases);
    // No case may leave a host frame pushed, not even one whose release raised.
    EXPECT_EQ(test.host().FrameDepth(), 0u);
  }
  // Clears the switches so that a later test served through these wrappers forwards plainly.
  gNoPage = gReleaseRaises = false;
}

}  // namespace
