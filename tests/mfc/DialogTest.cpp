#include <algorithm>

#include "tests/mfc/ClassLibraryFixture.h"

namespace {

bool Changed(unsigned id, const std::string& property, const std::string& value) {
  const auto& log = ControlChangeLog();
  return std::any_of(log.begin(), log.end(), [&](const ControlChange& change) {
    return change.id == id && change.property == property && change.value == value;
  });
}

using DialogTest = ClassLibraryTest;

TEST_F(DialogTest, ModalRunShowsTheFieldsAndTakesTheAnsweredValues) {
  Answer(kFieldsDialog, {DialogStep::SetText(kNumber, "42"), DialogStep::SetText(kName, "hello"),
                         DialogStep::Click(kSecondChoice), DialogStep::Click(kTick),
                         DialogStep::Select(kColour, 2), DialogStep::Click(kIdDialogOk)});
  CFieldsDlg dialog;
  EXPECT_EQ(dialog.DoModal(), kIdDialogOk);
  EXPECT_EQ(dialog.Handle(), 0u);

  EXPECT_TRUE(Changed(kNumber, "text", "5"));  // the fields went into the controls first
  EXPECT_TRUE(Changed(kName, "text", "start"));
  EXPECT_TRUE(Changed(kFirstChoice, "check", "1"));
  EXPECT_EQ(dialog.number, 42);
  EXPECT_EQ(dialog.name, "hello");
  EXPECT_EQ(dialog.choice, 1);
  EXPECT_EQ(dialog.tick, 1);
  EXPECT_EQ(dialog.colour, 2);
  EXPECT_TRUE(Changed(kFirstChoice, "check", "0"));  // the group's other button was cleared
  EXPECT_EQ(dialog.commands, (std::vector<unsigned>{kSecondChoice, kTick, kIdDialogOk}));
}

TEST_F(DialogTest, AFieldThatIsNoIntegerKeepsTheDialogOpen) {
  for (const char* bad : {"abc", "4x", "", "-", "99999999999"}) {
    ResetMessageBoxes();
    Answer(kFieldsDialog, {DialogStep::SetText(kNumber, bad), DialogStep::Click(kIdDialogOk),
                           DialogStep::SetText(kNumber, " 7 "), DialogStep::Click(kIdDialogOk)});
    CFieldsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), kIdDialogOk) << bad;
    EXPECT_EQ(dialog.number, 7) << bad;
    ASSERT_EQ(MessageBoxLog().size(), 1u) << bad;
    EXPECT_EQ(MessageBoxLog()[0].text, "Enter a whole number.");
  }
  Answer(kFieldsDialog, {DialogStep::SetText(kNumber, "x"), DialogStep::SetText(kName, "kept?"),
                         DialogStep::Click(kIdDialogOk)});
  CFieldsDlg dialog;
  EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);  // still open when the answer ran out
  EXPECT_EQ(dialog.number, 5);
  EXPECT_EQ(dialog.name, "start");
}

TEST_F(DialogTest, DialogsEndWithCancelUnlessAnsweredOtherwise) {
  struct Case {
    const char* what;
    unsigned dialog;
    std::vector<DialogStep> steps;
    std::intptr_t result;
    std::size_t answersLeft;
  };
  // clang-format off
  const Case cases[] = {
      {"no answer", kAnyDialog, {}, kIdDialogCancel, 0},
      {"Escape",
       kFieldsDialog,
       {DialogStep::SetText(kName, "x"), DialogStep::Key(kKeyEscape)},
       kIdDialogCancel,
       0},
      {"Return presses the default button", kFieldsDialog, {DialogStep::Key(kKeyReturn)}, kIdDialogOk, 0},
      {"an answer for another dialog waits", 901, {DialogStep::Click(kIdDialogOk)}, kIdDialogCancel, 1},
      {"a disabled button takes no click", kFieldsDialog, {DialogStep::Click(kLocked)}, kIdDialogCancel, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    ResetDialogDriver();
    if (!c.steps.empty()) Answer(c.dialog, c.steps);
    CFieldsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(WaitingDialogAnswers(), c.answersLeft) << c.what;
    EXPECT_EQ(std::count(dialog.commands.begin(), dialog.commands.end(), kLocked), 0) << c.what;
    if (c.result == kIdDialogCancel) {
      EXPECT_EQ(dialog.name, "start") << c.what;
    }
  }
}

TEST_F(DialogTest, CreationCanFail) {
  CFieldsDlg missing(901);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.Create());

  CFieldsDlg refused;
  refused.refuseCreation = true;
  EXPECT_EQ(refused.DoModal(), -1);
  EXPECT_FALSE(refused.Create());
  EXPECT_EQ(refused.Handle(), 0u);
}

TEST_F(DialogTest, ModelessDialogTakesItsMessagesFromTheQueue) {
  CFieldsDlg dialog, other;
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(other.Create());
  ASSERT_TRUE(PostWindowMessage(other.Item(kTick).Handle(), kMsgClick));
  ASSERT_TRUE(PostWindowMessage(dialog.Item(kTick).Handle(), kMsgClick));
  ASSERT_TRUE(PostWindowMessage(dialog.Item(kName).Handle(), kMsgKeyDown, kKeyEscape));

  WindowMessage message;  // the filter takes the dialog's controls, and only them
  ASSERT_TRUE(PeekWindowMessage(message, dialog.Handle(), true));
  EXPECT_EQ(message.window, dialog.Item(kTick).Handle());
  EXPECT_TRUE(ProcessDialogMessage(dialog.Handle(), message));
  ASSERT_TRUE(PeekWindowMessage(message, dialog.Handle(), true));
  EXPECT_TRUE(ProcessDialogMessage(dialog.Handle(), message));
  EXPECT_EQ(dialog.commands, (std::vector<unsigned>{kTick, kIdDialogCancel}));
  EXPECT_FALSE(PeekWindowMessage(message, dialog.Handle(), false));

  ASSERT_TRUE(PeekWindowMessage(message, 0, false));
  EXPECT_FALSE(ProcessDialogMessage(dialog.Handle(), message));  // another dialog's message
  EXPECT_TRUE(other.DestroyWindow());
  EXPECT_EQ(other.Handle(), 0u);
  EXPECT_EQ(PendingMessageCount(), 0u);  // its control's message went with it
  EXPECT_FALSE(PostWindowMessage(message.window, kMsgClick));
}

}  // namespace
