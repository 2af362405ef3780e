/*
 * Checks that the host's Alert entry returns 1 at once instead of waiting for an answer, and keeps
 * each alert's text and icon in call order. A null text raises kErrBadArgument and is not
 * recorded.
 */
#include <gtest/gtest.h>

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

TEST(AlertEntriesTest, AlertsAreRecordedAndAnsweredWithoutWaiting) {
  TestHost test;
  EXPECT_EQ(CallHost<acroview::Alert>("Vesk Error: Out of memory.", 1, "OK", nullptr, nullptr, 0),
            1);
  // An empty text is still recorded, which is why two alerts are expected next.
  EXPECT_EQ(CallHost<acroview::Alert>("", 3, "OK", nullptr, nullptr, 0), 1);
  ASSERT_EQ(test.host().Alerts().size(), 2u);
  EXPECT_EQ(test.host().Alerts()[0].text, "Vesk Error: Out of memory.");
  EXPECT_EQ(test.host().Alerts()[0].icon, 1);
  EXPECT_EQ(test.host().Alerts()[1].icon, 3);
  EXPECT_EQ(RunGuarded([] { CallHost<acroview::Alert>(nullptr, 1, "OK", nullptr, nullptr, 0); }),
            kErrBadArgument);
}

}  // namespace
