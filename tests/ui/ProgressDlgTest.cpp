/*
 * Tests the progress dialog against a test host whose modeless-dialog unregistration is replaced
 * by a recorder. The fixture's SetUp installs RecordUnregister, and TearDown checks that every
 * dialog left the host's modeless list. Each test builds a CProgressDlg and drives it through
 * StartTask, SetProgress, CheckCancel, Close or deletion. It then checks the texts of the caption
 * and counter items, the bar's range and position, and when and how often the host heard of the
 * unregistration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/hostapi/Win.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/TestHost.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr unsigned kCaption = 1903, kCounter = 1900, kBar = 1901;

// Each unregistration, with whether the window was still there when the host heard of it.
std::vector<bool> gUnregisteredAlive;

// Records whether the window still existed, then removes it from the host's list so TearDown's
// emptiness check and RouteToModelessDialogs see the dialog as gone.
void RecordUnregister(WindowHandle window) {
  gUnregisteredAlive.push_back(WindowExists(window));
  std::erase(Host::Current().ModelessDialogs(), window);
}

class ProgressDlgTest : public DialogFixture {
 protected:
  ProgressDlgTest() : DialogFixture(VeskModule()) {}
  void SetUp() override {
    DialogFixture::SetUp();
    gUnregisteredAlive.clear();
    // Replaces the host's unregistration entry with the recorder for the whole test; the vector is
    // cleared first so each test starts with no recorded unregistrations.
    host_.host().Served(TableId::Win).Serve<win::UnregisterModelessDialog>(&RecordUnregister);
  }
  void TearDown() override {
    // Every dialog made in a test must have unregistered itself by now, whether it was cancelled,
    // closed or deleted.
    EXPECT_TRUE(host_.host().ModelessDialogs().empty());
    DialogFixture::TearDown();
  }

  Host& host() { return host_.host(); }
  static std::string Text(const CProgressDlg& dialog, unsigned id) {
    return dialog.Item(id).Text();
  }
  // Wraps the bar item's handle in a new control object each call, so each High or Position read
  // goes to the window itself.
  static CProgressControl Bar(const CProgressDlg& dialog) {
    return CProgressControl(dialog.Item(kBar).Handle());
  }

 private:
  TestHost host_;
};

TEST_F(ProgressDlgTest, ShowsTheCaptionTheCounterAndTheBar) {
  CProgressDlg dialog;
  ASSERT_NE(dialog.Handle(), 0u);
  EXPECT_TRUE(dialog.IsVisible());
  // changes is the recording of control changes kept by the fixture; the count is taken right
  // after construction, before any message is pumped.
  const auto& log = changes.Changes();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const ControlChange& change) {
                            return change.id == 0 && change.property == "painted";
                          }),
            1)
      << "painted once made, without waiting for the loop";
  EXPECT_EQ(host().ModelessDialogs(), std::vector<WindowHandle>{dialog.Handle()});

  dialog.StartTask("Analyzing zones...", 5);
  EXPECT_EQ(Text(dialog, kCaption), "Analyzing zones...");
  // The counter stays empty after StartTask until a SetProgress call that asks for the counter.
  EXPECT_EQ(Text(dialog, kCounter), "");
  dialog.SetProgress(0, true);
  // The counter shows the zero-based index plus one, so index 0 of 5 reads "1 of 5".
  EXPECT_EQ(Text(dialog, kCounter), "1 of 5");
  EXPECT_EQ(Bar(dialog).High(), 5);
  EXPECT_EQ(Bar(dialog).Position(), 0);
  dialog.SetProgress(3, false);  // the writing pass shows the bar only
  EXPECT_EQ(Text(dialog, kCounter), "");
  EXPECT_EQ(Bar(dialog).Position(), 3);
}

TEST_F(ProgressDlgTest, APassLongerThanTheBarsRangeIsScaledIntoIt) {
  CProgressDlg dialog;
  struct Case {
    int total, high;
  };
  for (const Case& c :
       {Case{65535, 65535}, Case{65536, 32768}, Case{70000, 35000}, Case{200000, 50000}}) {
    dialog.StartTask("Generating output...", c.total);
    EXPECT_EQ(Bar(dialog).High(), c.high) << c.total;
    dialog.SetProgress(c.total / 2, false);
    // Halfway through the pass the bar must be within one step of halfway, allowing for the
    // rounding of the scaling.
    EXPECT_NEAR(Bar(dialog).Position(), c.high / 2, 1) << c.total;
    dialog.SetProgress(c.total - 1, false);
    // The last index must land on or one below the top of the scaled range.
    EXPECT_GE(Bar(dialog).Position(), c.high - 1) << c.total;
  }
}

// A Cancel waiting behind other messages of the window is still seen; messages of other windows
// wait.
TEST_F(ProgressDlgTest, CancelByButtonOrEscapeClosesTheWindowThroughTheHost) {
  // Runs once with the Cancel button's click and once with Escape pressed in the counter item.
  for (bool escape : {false, true}) {
    gUnregisteredAlive.clear();
    int otherCalls = 0;
    // A second dialog-class window whose procedure only counts calls, used to show that
    // CheckCancel leaves messages of other windows in the queue.
    const WindowHandle other =
        CreateWindowRecord({kClassDialog, "", 0, 0, 0, {}, {}, [&otherCalls](const WindowMessage&) {
                              ++otherCalls;
                              return std::intptr_t{0};
                            }});
    auto dialog = std::make_unique<CProgressDlg>();
    dialog->StartTask("Analyzing zones...", 5);
    // With an empty queue CheckCancel reports no cancel and leaves the dialog open.
    EXPECT_FALSE(dialog->CheckCancel());  // nothing pending

    // The caption click is queued ahead of the cancel, so CheckCancel has to get past it to find
    // the cancel.
    PostWindowMessage(dialog->Item(kCaption).Handle(), kMsgClick);
    PostWindowMessage(other, kMsgClick);
    if (escape) {
      PostWindowMessage(dialog->Item(kCounter).Handle(), kMsgKeyDown, kKeyEscape);
    } else {
      PostWindowMessage(dialog->Item(kIdDialogCancel).Handle(), kMsgClick);
    }
    EXPECT_TRUE(dialog->CheckCancel()) << escape;
    EXPECT_EQ(dialog->Handle(), 0u);
    EXPECT_EQ(gUnregisteredAlive, std::vector<bool>{true}) << escape;  // before the window went
    // Only the other window's click is left queued; the dialog's own messages have all been taken.
    EXPECT_EQ(PendingMessageCount(), 1u);
    EXPECT_EQ(otherCalls, 0);

    // The destructor sees the window already gone and must not unregister it again.
    dialog.reset();  // the owner deletes it, and nothing is unregistered twice
    EXPECT_EQ(gUnregisteredAlive.size(), 1u);
    DestroyWindowRecord(other);
  }
}

TEST_F(ProgressDlgTest, TheHostsLoopHandsEscapeToTheRegisteredWindow) {
  CProgressDlg dialog;
  PostWindowMessage(dialog.Item(kCounter).Handle(), kMsgKeyDown, kKeyEscape);
  WindowMessage message;
  // Takes the Escape message off the queue the way the host's loop does, then hands it to the
  // host.
  ASSERT_TRUE(PeekWindowMessage(message, 0, true));
  EXPECT_TRUE(host().RouteToModelessDialogs(message));
  EXPECT_EQ(dialog.Handle(), 0u);
  EXPECT_FALSE(host().RouteToModelessDialogs(message));  // no longer registered
}

TEST_F(ProgressDlgTest, DeletingAnOpenDialogClosesIt) {
  auto dialog = std::make_unique<CProgressDlg>();
  // The dialog is open and showing progress when it is deleted, so the destructor itself must
  // close it and unregister it while the window still exists.
  dialog->SetProgress(0, true);
  dialog.reset();
  EXPECT_EQ(gUnregisteredAlive, std::vector<bool>{true});
}

TEST_F(ProgressDlgTest, WithoutItsTemplateNothingIsRegistered) {
  // With no dialog resources the template cannot be found, so the window is never created.
  SetDialogResources(nullptr);
  CProgressDlg dialog;
  EXPECT_EQ(dialog.Handle(), 0u);
  dialog.StartTask("Analyzing zones...", 5);
  dialog.SetProgress(0, true);
  // Every call on the window-less dialog is a no-op; Close reports false and no unregistration is
  // ever recorded.
  EXPECT_FALSE(dialog.Close());
  EXPECT_TRUE(gUnregisteredAlive.empty());
}

}  // namespace
