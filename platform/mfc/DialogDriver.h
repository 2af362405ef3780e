// The process-wide dialog driver: stands in for the user of modal dialogs. Tests script answers,
// and vesk-host feeds them from its "answer" commands. Each modal run takes the first waiting
// answer when it is meant for that dialog (or for any); without one the dialog ends with Cancel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WindowHandle.h"

struct DialogStep {
  enum class Action {
    SetText,
    Select,
    Click,
    Key,
    ChooseFile,
    Context,
    Help,
    Leave,
    Show,
    ChooseFolder,
    DoubleClick,
    ChooseColor,
    Close
  };
  Action action;
  // The control id (0: the dialog); ChooseFile: the 1-based filter index; Key: the key;
  // ChooseColor: the colour (0x00BBGGRR).
  unsigned control = 0;
  std::string
      text;  // SetText: the text typed; ChooseFile, ChooseFolder: the path; Context: the command

  static DialogStep SetText(unsigned control, std::string text) {
    return {Action::SetText, control, std::move(text)};
  }
  static DialogStep Select(unsigned control, int index) {
    return {Action::Select, control, std::to_string(index)};
  }
  static DialogStep Click(unsigned control) { return {Action::Click, control, {}}; }
  // A double click on a list view's row.
  static DialogStep DoubleClick(unsigned control, int row) {
    return {Action::DoubleClick, control, std::to_string(row)};
  }
  static DialogStep Key(unsigned key) { return {Action::Key, key, {}}; }
  static DialogStep ChooseFile(std::string path, unsigned filterIndex) {
    return {Action::ChooseFile, filterIndex, std::move(path)};
  }
  // A right click on the control, then the command picked from the context menu (0: none).
  static DialogStep Context(unsigned control, unsigned command) {
    return {Action::Context, control, std::to_string(command)};
  }
  // F1 with the focus on the control and the mouse over it.
  static DialogStep Help(unsigned control) { return {Action::Help, control, {}}; }
  // The focus leaves the edit.
  static DialogStep Leave(unsigned control) { return {Action::Leave, control, {}}; }
  // Prints what the dialog shows (DescribeDialog) to standard output.
  static DialogStep Show() { return {Action::Show, 0, {}}; }
  // Browses an old-style file dialog's folder list to the folder, which becomes the current one.
  static DialogStep ChooseFolder(std::string path) {
    return {Action::ChooseFolder, 0, std::move(path)};
  }
  // Picks the colour in a colour dialog and confirms it.
  static DialogStep ChooseColor(unsigned color) { return {Action::ChooseColor, color, {}}; }
  // The Close command of the dialog's system menu or title bar.
  static DialogStep Close() { return {Action::Close, 0, {}}; }
};

constexpr unsigned kAnyDialog = 0;
// The dialog number answers for the common file dialogs are given under.
constexpr unsigned kFileDialogAnswer = 0x10000;
// ... and answers for the colour dialog. A property sheet has no template: it takes answers for any
// dialog (kAnyDialog).
constexpr unsigned kColorDialogAnswer = 0x10001;

struct DialogAnswer {
  unsigned dialog = kAnyDialog;  // a template id, kFileDialogAnswer or kAnyDialog
  std::vector<DialogStep> steps;
};

void ScriptDialogAnswer(DialogAnswer answer);
std::optional<DialogAnswer> TakeDialogAnswer(unsigned dialog);
std::size_t WaitingDialogAnswers();
void ResetDialogDriver();

// What went wrong while the driver stood in for the user: a modal dialog that came up with no
// answer or that its answer did not end (both end with Cancel), or a step that was refused. Kept
// until taken; vesk-host reports them as the failure of the command that ran the dialog.
void NoteDialogProblem(std::string problem);
std::vector<std::string> TakeDialogProblems();

// Does what the user would: types a text into an edit over its whole text (as far as the edit
// takes the characters) or into a combo box (as far as its limit; the combo then has no item
// selected), picks a combo item or a list view row, clicks a control (an edit takes the focus),
// double-clicks a row or presses a key on the control that has the focus, else on the dialog. A
// control that is missing, disabled or hidden takes nothing (a problem is noted); a right click or
// F1 reach any control. The controls of a shown child dialog (the shown page of a property sheet)
// count as the dialog's own, and a control tells its own parent. ChooseFile and ChooseColor steps
// mean nothing to a template dialog.
void PerformDialogStep(WindowHandle dialog, const DialogStep& step);

// What a dialog shows: its caption, then one line per control with its id, class, text and state
// (for an edit its selection, or the caret when it has the focus); a list view adds its headings
// and then its rows (image, texts by column, selection); the controls of a shown child dialog
// follow it, indented.
std::string DescribeDialog(WindowHandle dialog);

// An answer written as text: "[<dialog>:] <step>; <step>; ..." with the steps "set <id> <text>",
// "select <id> <index>", "click <id>", "dclick <id> <row>", "key escape|return|f1", "context <id>
// [<command>]", "help <id>", "leave <id>", "show", "file <filter index> <path>", "folder <path>"
// and "color <red> <green> <blue>". "file" and "folder" steps make a file dialog answer, "color" a
// colour dialog answer. Empty when the text does not parse.
std::optional<DialogAnswer> ParseDialogAnswer(std::string_view text);
