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
  enum class Action { SetText, Select, Click, Key, ChooseFile };
  Action action;
  unsigned control = 0;  // the control id; for ChooseFile the 1-based filter index; for Key the key
  std::string text;      // SetText: the text typed; ChooseFile: the path

  static DialogStep SetText(unsigned control, std::string text) {
    return {Action::SetText, control, std::move(text)};
  }
  static DialogStep Select(unsigned control, int index) {
    return {Action::Select, control, std::to_string(index)};
  }
  static DialogStep Click(unsigned control) { return {Action::Click, control, {}}; }
  static DialogStep Key(unsigned key) { return {Action::Key, key, {}}; }
  static DialogStep ChooseFile(std::string path, unsigned filterIndex) {
    return {Action::ChooseFile, filterIndex, std::move(path)};
  }
};

constexpr unsigned kAnyDialog = 0;
// The dialog number answers for the common file dialogs are given under.
constexpr unsigned kFileDialogAnswer = 0x10000;

struct DialogAnswer {
  unsigned dialog = kAnyDialog;  // a template id, kFileDialogAnswer or kAnyDialog
  std::vector<DialogStep> steps;
};

void ScriptDialogAnswer(DialogAnswer answer);
std::optional<DialogAnswer> TakeDialogAnswer(unsigned dialog);
std::size_t WaitingDialogAnswers();
void ResetDialogDriver();

// What went wrong while the driver stood in for the user: a modal dialog that came up with no answer
// or that its answer did not end (both end with Cancel), or a step that was refused. Kept until
// taken; vesk-host reports them as the failure of the command that ran the dialog.
void NoteDialogProblem(std::string problem);
std::vector<std::string> TakeDialogProblems();

// Does what the user would: types a text into an edit, picks a combo item, clicks a control or
// presses a key in the dialog. A control that is missing, disabled or hidden takes nothing (a problem
// is noted). ChooseFile steps mean nothing to a template dialog.
void PerformDialogStep(WindowHandle dialog, const DialogStep& step);

// An answer written as text: "[<dialog>:] <step>; <step>; ..." with the steps "set <id> <text>",
// "select <id> <index>", "click <id>", "key escape|return|f1" and "file <filter index> <path>".
// "file" steps make a file dialog answer. Empty when the text does not parse.
std::optional<DialogAnswer> ParseDialogAnswer(std::string_view text);
