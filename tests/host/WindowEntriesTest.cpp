/*
 * Checks the modeless-dialog list of the window system. Registering one window twice leaves a
 * single entry, and unregistering a window that is no longer listed does nothing. A destroyed
 * window is refused with kErrBadArgument, and the list stays empty.
 */
#include <gtest/gtest.h>

#include "platform/hostapi/Win.h"
#include "platform/win/WindowSystem.h"
#include "tests/support/TestHost.h"

namespace {

TEST(WindowEntriesTest, RegistersEachLiveWindowOnce) {
  TestHost test;
  const WindowHandle window = CreateWindowRecord({kClassDialog, "", 0, 0, 0, {}, {}, nullptr});
  CallHost<win::RegisterModelessDialog>(window);
  CallHost<win::RegisterModelessDialog>(window);
  EXPECT_EQ(test.host().ModelessDialogs(), std::vector<WindowHandle>{window});
  CallHost<win::UnregisterModelessDialog>(window);
  CallHost<win::UnregisterModelessDialog>(window);  // no longer registered: nothing happens
  EXPECT_TRUE(test.host().ModelessDialogs().empty());

  // Once the record is destroyed, the handle no longer names a live window, so registering it must
  // raise instead of adding an entry.
  DestroyWindowRecord(window);
  try {
    CallHost<win::RegisterModelessDialog>(window);
    ADD_FAILURE() << "a destroyed window was registered";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code, kErrBadArgument);
  }
  EXPECT_TRUE(test.host().ModelessDialogs().empty());
}

}  // namespace
