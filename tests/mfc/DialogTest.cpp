/*
 * Checks the fields dialog, driven by scripted answers, in modal and modeless use. The checks
 * cover data exchange into and out of the controls, an integer check that keeps the dialog open,
 * the ways a run ends with Cancel, failed creation, and posted messages filtered to one dialog.
 * Each modal run plays the answer queued for its template id and ends with Cancel once the steps
 * run out while it is still open. The edit tests build bare windows under a parent that records
 * command notifications, then check how typed characters replace a selection and when a focus
 * notice is sent.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/mfc/ClassLibraryFixture.h"

namespace {

// True when the change recording holds any entry for this control with exactly this property and
// value. Order and count are ignored, so a later change to the same property does not hide an
// earlier one.
bool Changed(const CControlChangeRecording& changes, unsigned id, const std::string& property,
             const std::string& value) {
  const auto& log = changes.Changes();
  return std::any_of(log.begin(), log.end(), [&](const ControlChange& change) {
    return change.id == id && change.property == property && change.value == value;
  });
}

using DialogTest = ClassLibraryTest;

// A bare parent window that notes the control id of each command with the notification.
WindowHandle ParentNoting(unsigned notification, std::vector<unsigned>& ids) {
  // Commands with another notification, and all other messages, are ignored; the procedure returns
  // 0 for every message.
  const auto note = [notification, &ids](const WindowMessage& message) -> std::intptr_t {
    if (message.message == kMsgCommand && CommandNotification(message.wParam) == notification)
      ids.push_back(CommandId(message.wParam));
    return 0;
  };
  // A top-level window with id 0 and no parent, whose procedure is the lambda above; the caller
  // destroys it.
  return CreateWindowRecord({kClassDialog, "", 0, 0, 0, {0, 0, 100, 100}, {}, note});
}

TEST_F(DialogTest, ModalRunShowsTheFieldsAndTakesTheAnsweredValues) {
  // The steps play once DoModal is running: after the fields have been put into the controls, and
  // before OK reads them back.
  Answer(kFieldsDialog, {DialogStep::SetText(kNumber, "42"), DialogStep::SetText(kName, "hello"),
                         DialogStep::Click(kSecondChoice), DialogStep::Click(kTick),
                         DialogStep::Select(kColour, 2), DialogStep::Click(kIdDialogOk)});
  CFieldsDlg dialog;
  EXPECT_EQ(dialog.DoModal(), kIdDialogOk);
  // DoModal returns the id of the button that ended the run and leaves no window: the handle is 0
  // afterwards.
  EXPECT_EQ(dialog.Handle(), 0u);

  EXPECT_TRUE(Changed(changes, kNumber, "text", "5"));  // the fields went into the controls first
  EXPECT_TRUE(Changed(changes, kName, "text", "start"));
  EXPECT_TRUE(Changed(changes, kFirstChoice, "check", "1"));
  EXPECT_EQ(dialog.number, 42);
  EXPECT_EQ(dialog.name, "hello");
  // The choice is 1 because kSecondChoice is the group's second button, counted from kFirstChoice
  // at 0.
  EXPECT_EQ(dialog.choice, 1);
  EXPECT_EQ(dialog.tick, 1);
  EXPECT_EQ(dialog.colour, 2);
  EXPECT_TRUE(
      Changed(changes, kFirstChoice, "check", "0"));  // the group's other button was cleared
  // SetText and Select steps add nothing here; only the two clicks and OK do.
  EXPECT_EQ(dialog.commands, (std::vector<unsigned>{kSecondChoice, kTick, kIdDialogOk}));
}

TEST_F(DialogTest, AFieldThatIsNoIntegerKeepsTheDialogOpen) {
  // Each text fails the integer exchange: letters, trailing letters, empty, a lone sign, and a
  // value too large for an int. The retry " 7 " succeeds, so blanks around the digits are
  // accepted.
  for (const char* bad : {"abc", "4x", "", "-", "99999999999"}) {
    // Cleared for each text so the log holds only this text's one message box.
    ResetMessageBoxes();
    Answer(kFieldsDialog, {DialogStep::SetText(kNumber, bad), DialogStep::Click(kIdDialogOk),
                           DialogStep::SetText(kNumber, " 7 "), DialogStep::Click(kIdDialogOk)});
    CFieldsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), kIdDialogOk) << bad;
    EXPECT_EQ(dialog.number, 7) << bad;
    ASSERT_EQ(MessageBoxLog().size(), 1u) << bad;
    EXPECT_EQ(MessageBoxLog()[0].text, "Enter a whole number.");
  }
  // This answer has no valid retry, so the steps run out while the dialog is still open.
  Answer(kFieldsDialog, {DialogStep::SetText(kNumber, "x"), DialogStep::SetText(kName, "kept?"),
                         DialogStep::Click(kIdDialogOk)});
  CFieldsDlg dialog;
  EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);  // still open when the answer ran out
  // The refused OK stored no field, not even the name, and the Cancel that ended the run took none
  // either.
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
    // Drops answers left from the previous case, including the one the "another dialog" case
    // leaves waiting.
    ResetDialogDriver();
    // An empty step list queues nothing, so the "no answer" case's dialog id is never used.
    if (!c.steps.empty()) Answer(c.dialog, c.steps);
    CFieldsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    // Only the answer for template 901 stays queued, because no dialog with that id runs.
    EXPECT_EQ(WaitingDialogAnswers(), c.answersLeft) << c.what;
    // Clicking the disabled kLocked button never reaches the dialog's own handler.
    EXPECT_EQ(std::count(dialog.commands.begin(), dialog.commands.end(), kLocked), 0) << c.what;
    // A cancelled run leaves name at its start value even when a step set the control's text.
    if (c.result == kIdDialogCancel) {
      EXPECT_EQ(dialog.name, "start") << c.what;
    }
  }
}

TEST_F(DialogTest, CreationCanFail) {
  // No template is registered under 901, so both ways of creating the dialog fail.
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
  // The other dialog's click is posted first, so a peek that took any window's message would
  // return it before the dialog's own.
  ASSERT_TRUE(PostWindowMessage(other.Item(kTick).Handle(), kMsgClick));
  ASSERT_TRUE(PostWindowMessage(dialog.Item(kTick).Handle(), kMsgClick));
  ASSERT_TRUE(PostWindowMessage(dialog.Item(kName).Handle(), kMsgKeyDown, kKeyEscape));

  WindowMessage message;  // the filter takes the dialog's controls, and only them
  // With the dialog's handle, the peek skips the other dialog's click and returns the first
  // message for one of this dialog's controls; true takes the message off the queue.
  ASSERT_TRUE(PeekWindowMessage(message, dialog.Handle(), true));
  EXPECT_EQ(message.window, dialog.Item(kTick).Handle());
  EXPECT_TRUE(ProcessDialogMessage(dialog.Handle(), message));
  ASSERT_TRUE(PeekWindowMessage(message, dialog.Handle(), true));
  // Escape in the name edit turns into a Cancel command, recorded after the tick's click.
  EXPECT_TRUE(ProcessDialogMessage(dialog.Handle(), message));
  EXPECT_EQ(dialog.commands, (std::vector<unsigned>{kTick, kIdDialogCancel}));
  // None of the dialog's messages remain; a peek with false leaves a found message queued, as the
  // next lines depend on.
  EXPECT_FALSE(PeekWindowMessage(message, dialog.Handle(), false));

  // Handle 0 matches any window, so this finds the other dialog's click and leaves it queued.
  ASSERT_TRUE(PeekWindowMessage(message, 0, false));
  EXPECT_FALSE(ProcessDialogMessage(dialog.Handle(), message));  // another dialog's message
  EXPECT_TRUE(other.DestroyWindow());
  EXPECT_EQ(other.Handle(), 0u);
  // Destroying the other dialog dropped the click queued for its control, and posting to that
  // control's old handle now fails.
  EXPECT_EQ(PendingMessageCount(), 0u);  // its control's message went with it
  EXPECT_FALSE(PostWindowMessage(message.window, kMsgClick));
}

// An edit's selection is set and read by its messages and replaced by typed characters; a
// digits-only edit refuses other typed characters, not a text the program sets.
TEST_F(DialogTest, TypedCharactersReplaceTheSelectionAsFarAsTheEditTakesThem) {
  struct Case {
    const char* what;
    std::uint32_t style;
    const char* text;  // set by the program
    int start, end;    // selected
    const char* typed;
    const char* result;
    int selectionStart, selectionEnd;
    std::size_t changes;
  };
  // The cases are worked through. "abcdef" with 1..3 loses "bc", and "XY" then gives "aXYdef" with
  // the caret at 3 and two notices. An end of -1 runs to the text's end. Reversed ends 4,2 act as
  // 2..4, and an end past the text stops at its length. In the digits-only edit, "a-4b0" over
  // "255" drops "a", "-" and "b", and "4" then "0" give "40". When nothing is taken, the selection
  // 0..3 stays. The program's own "12ab" is kept, and only "3" is appended.
  const Case cases[] = {
      {"over the selection", 0, "abcdef", 1, 3, "XY", "aXYdef", 3, 3, 2},
      {"at the caret", 0, "abc", 3, 3, "d", "abcd", 4, 4, 1},
      {"the whole text", 0, "255", 0, -1, "7", "7", 1, 1, 1},
      {"ends given the other way round", 0, "abcdef", 4, 2, "-", "ab-ef", 3, 3, 1},
      {"an end past the text", 0, "abc", 1, 99, "Z", "aZ", 2, 2, 1},
      {"digits only", kEditDigitsOnly, "255", 0, -1, "a-4b0", "40", 2, 2, 2},
      {"digits only, nothing taken", kEditDigitsOnly, "255", 0, -1, "x.", "255", 0, 3, 0},
      {"digits only, the program's text", kEditDigitsOnly, "12ab", 4, 4, "c3", "12ab3", 5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned> changes;
    const WindowHandle parent = ParentNoting(kNotifyEditChanged, changes);
    const WindowHandle edit =
        CreateWindowRecord({kClassEdit, "", kName, c.style, parent, {0, 0, 50, 10}, {}, nullptr});
    CEditControl control(edit);
    // Setting the text moves the caret to 0,0, so the selection is set after it.
    control.SetText(c.text);
    EXPECT_EQ(control.Selection(), (std::pair{0, 0})) << "a new text puts the caret at its start";
    control.SetSelection(c.start, c.end);
    for (const char* typed = c.typed; *typed != '\0'; ++typed)
      SendWindowMessage(edit, kMsgChar, static_cast<unsigned char>(*typed));
    EXPECT_EQ(control.Text(), c.result);
    EXPECT_EQ(control.Selection(), (std::pair{c.selectionStart, c.selectionEnd}));
    EXPECT_EQ(changes.size(), c.changes);
    // The parent's procedure holds a reference to changes, which ends with this iteration, so the
    // parent is destroyed first.
    DestroyWindowRecord(parent);
  }
}

// An edit that gets the focus, by the program or by a click, tells its parent once.
TEST_F(DialogTest, AnEditTellsItsParentWhenItGetsTheFocus) {
  std::vector<unsigned> focused;
  const WindowHandle parent = ParentNoting(kNotifySetFocus, focused);
  const auto child = [parent](const char* kind, unsigned id) {
    return CreateWindowRecord({kind, "", id, 0, parent, {0, 0, 50, 10}, {}, nullptr});
  };
  const WindowHandle name = child(kClassEdit, kName), number = child(kClassEdit, kNumber);
  const WindowHandle tick = child(kClassButton, kTick);
  SetFocusWindow(name);
  // A window that already has the focus sends no second notice, and the button below sends none.
  SetFocusWindow(name);  // it has it already
  SetFocusWindow(tick);  // not an edit
  // A click on an edit moves the focus to it and sends the notice.
  SendWindowMessage(number, kMsgClick);
  EXPECT_EQ(FocusWindow(), number);
  EXPECT_EQ(focused, (std::vector<unsigned>{kName, kNumber}));
  DestroyWindowRecord(parent);
}

}  // namespace
