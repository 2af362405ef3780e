/*
 * Stands in for the user of modal dialogs through two process-wide stores: a queue of scripted
 * answers and a list of noted problems. It parses answers from their text form, performs each step
 * through window records and the message queue, and prints a dialog's controls. Each DoModal run
 * takes at most one answer with TakeDialogAnswer and plays its steps through PerformDialogStep.
 * Problems accumulate until TakeDialogProblems empties the list, and ResetDialogDriver clears both
 * stores.
 */
#include "platform/mfc/DialogDriver.h"

#include <deque>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/mfc/FileDialog.h"
#include "platform/mfc/OwnerDrawnButton.h"
#include "platform/win/ListView.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/WindowSystem.h"

namespace {

// Answers are served first in, first out, and only the front one is ever considered.
std::deque<DialogAnswer> gAnswers;
std::vector<std::string> gProblems;

bool TakesInput(const WindowRecord* control) {
  return control != nullptr && control->enabled && control->visible;
}

void Refuse(const DialogStep& step, const char* why) {
  NoteDialogProblem("the step on control " + std::to_string(step.control) + " was refused: " + why);
}

// Strips only spaces and tabs; text that is all blanks becomes empty.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// At most nine digits, so stoul cannot overflow and the value fits in unsigned. Signs, blanks and
// empty words fail; "010" gives 10.
bool ParseNumber(const std::string& word, unsigned& value) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = static_cast<unsigned>(std::stoul(word));
  return true;
}

// The verb and first word are split at whitespace, and rest is trimmed. Example: "set 1001  hello
// world " gives verb "set", first "1001" and rest "hello world".
std::optional<DialogStep> ParseStep(const std::string& text) {
  std::istringstream in(text);
  std::string verb, first;
  in >> verb >> first;
  std::string rest;
  std::getline(in, rest);
  rest = Trimmed(rest);
  unsigned number = 0;
  if (verb == "show" && first.empty()) return DialogStep::Show();
  if (verb == "folder" && !first.empty())
    return DialogStep::ChooseFolder(Trimmed(text.substr(text.find(first))));
  if (verb == "key") {
    if (!rest.empty()) return std::nullopt;
    if (first == "escape") return DialogStep::Key(kKeyEscape);
    if (first == "return") return DialogStep::Key(kKeyReturn);
    if (first == "f1") return DialogStep::Key(kKeyF1);
    return std::nullopt;
  }
  // Every remaining verb needs a numeric id as its first word. A verb whose rest does not fit
  // falls through the checks below and ends in nullopt.
  if (!ParseNumber(first, number)) return std::nullopt;
  if (verb == "click" && rest.empty()) return DialogStep::Click(number);
  unsigned row = 0;
  if (verb == "dclick" && ParseNumber(rest, row))
    return DialogStep::DoubleClick(number, static_cast<int>(row));
  if (verb == "help" && rest.empty()) return DialogStep::Help(number);
  if (verb == "leave" && rest.empty()) return DialogStep::Leave(number);
  unsigned command = 0;
  // With no command given, command stays 0, which picks nothing from the menu.
  if (verb == "context" && (rest.empty() || ParseNumber(rest, command)))
    return DialogStep::Context(number, command);
  // Any rest is accepted, including an empty one, which empties the control.
  if (verb == "set") return DialogStep::SetText(number, rest);
  unsigned index = 0;
  if (verb == "select" && ParseNumber(rest, index))
    return DialogStep::Select(number, static_cast<int>(index));
  // Here the number is the 1-based filter index, not a control id.
  if (verb == "file" && !rest.empty()) return DialogStep::ChooseFile(rest, number);
  unsigned green = 0, blue = 0;
  std::istringstream channels(rest);
  std::string g, b, extra;
  channels >> g >> b >> extra;
  if (verb == "color" && extra.empty() && ParseNumber(g, green) && ParseNumber(b, blue) &&
      number < 256 && green < 256 && blue < 256) {
    // Packed as 0x00BBGGRR. Example: "color 255 128 0" gives 255 | 128 << 8 = 0x0080FF.
    return DialogStep::ChooseColor(number | green << 8 | blue << 16);
  }
  return std::nullopt;
}

bool IsShownDialog(const WindowRecord* window) {
  return window != nullptr && window->className == kClassDialog && window->visible;
}

// The dialog's control of that id, or one of a shown child dialog's; 0 when none.
WindowHandle FindDialogControl(WindowHandle dialog, unsigned id) {
  // The dialog's own children are searched first, then the children of its shown child dialogs,
  // one level deep. Controls on hidden pages are not found.
  if (const WindowHandle control = FindChildWindow(dialog, id)) return control;
  const WindowRecord* record = FindWindowRecord(dialog);
  if (record == nullptr) return 0;
  for (WindowHandle child : record->children) {
    if (!IsShownDialog(FindWindowRecord(child))) continue;
    if (const WindowHandle control = FindChildWindow(child, id)) return control;
  }
  return 0;
}

WindowHandle ParentOf(WindowHandle control) {
  const WindowRecord* record = FindWindowRecord(control);
  return record != nullptr ? record->parent : 0;
}

ScreenPoint CentreOf(WindowHandle window) {
  const WindowRect rect = ScreenRectOf(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ChooseFolder(WindowHandle dialog, const DialogStep& step) {
  std::error_code error;
  // Changes the process's current directory. When that fails, a problem is noted and the folder
  // control is left as it was.
  std::filesystem::current_path(step.text, error);
  if (error) return Refuse(step, "no such folder");
  ChangeWindowText(FindChildWindow(dialog, kIdCurrentFolder),
                   std::filesystem::current_path(error).string());
}

// Steps that reach a control whatever its state, or the dialog itself.
void PerformPointingStep(WindowHandle dialog, const DialogStep& step) {
  // Id 0 targets the dialog itself. Unlike input steps, this reaches controls that are disabled or
  // hidden.
  const WindowHandle target = step.control == 0 ? dialog : FindDialogControl(dialog, step.control);
  if (target == 0) return Refuse(step, "no such control");
  // The cursor is moved over the target first, so a handler that reads the cursor position finds
  // it there.
  SetCursorPosition(CentreOf(target));
  if (step.action == DialogStep::Action::Context) {
    // The menu choice is scripted before the right click is posted, so the popup that the click's
    // handler opens picks that command.
    ScriptPopupMenuChoice(static_cast<unsigned>(std::stoul(step.text)));
    PostWindowMessage(target, kMsgRightClick);
  } else if (step.action == DialogStep::Action::Help) {
    SetFocusWindow(target);
    PostWindowMessage(dialog, kMsgKeyDown, kKeyF1);
  } else {
    // Leave moves the focus to the dialog and sends the control's parent a kill-focus notification
    // at once.
    SetFocusWindow(dialog);
    SendWindowMessage(ParentOf(target), kMsgCommand,
                      MakeCommandParam(step.control, kNotifyKillFocus), target);
  }
}

// An edit's whole text is selected first, so the typed text replaces it as far as the edit takes
// its characters; typing nothing empties it.
void TypeText(WindowHandle control, const WindowRecord& record, const std::string& text) {
  // Non-empty text replaces the selected whole text through typing, which follows the edit's own
  // rules. An empty text skips typing and sets the text directly, which empties the edit.
  if (record.className == kClassEdit && !text.empty()) {
    ChangeEditSelection(control, 0, -1);
    TypeIntoEdit(control, text);
    return;
  }
  // The combo's selection is cleared first. Text is cut at textLimit when one is set; for example,
  // a limit of 4 turns "abcdef" into "abcd".
  if (record.className == kClassComboBox) ChangeWindowSelection(control, -1);
  ChangeWindowText(control, record.textLimit > 0 ? text.substr(0, record.textLimit) : text);
}

std::string RowsOf(const WindowRecord& list) {
  std::string text = "    columns:";
  for (const ListColumn& column : list.columns) text += " \"" + column.heading + "\"";
  text += "\n";
  // Each row gets its index, image, text and sub-item cells, and the selected row is marked.
  for (std::size_t row = 0; row < list.items.size(); ++row) {
    const ListItem& item = list.items[row];
    text += "    " + std::to_string(row) + " [" + std::to_string(item.image) + "] \"" + item.text +
            "\"";
    for (const std::string& cell : item.subTexts) text += " | \"" + cell + "\"";
    text += static_cast<int>(row) == list.selection ? " selected\n" : "\n";
  }
  return text;
}

std::string StateOf(const WindowRecord& control) {
  std::string state;
  if (!control.visible) state += " hidden";
  if (!control.enabled) state += " disabled";
  if (control.check != 0) state += " checked";
  // A list view's selection is reported by RowsOf instead.
  if (control.selection >= 0 && control.className != kClassListView)
    state += " selection=" + std::to_string(control.selection);
  if (control.icon != 0) state += " icon=" + std::to_string(control.icon);
  // An edit shows its selected range when there is one, otherwise its caret, but the caret only
  // when the edit has the focus.
  if (control.className == kClassEdit && control.selectionStart != control.selectionEnd) {
    state += " selected=" + std::to_string(control.selectionStart) + ".." +
             std::to_string(control.selectionEnd);
  } else if (control.className == kClassEdit && control.handle == FocusWindow()) {
    state += " caret=" + std::to_string(control.selectionStart);
  }
  if (const COwnerDrawnButton* button = OwnerDrawnButtonOf(control.handle)) {
    if (const std::optional<ColorRef> color = button->PaintedCentre()) {
      state += " painted=" + std::to_string(*color & 0xFF) + "," +
               std::to_string((*color >> 8) & 0xFF) + "," + std::to_string((*color >> 16) & 0xFF);
    }
  }
  return state;
}

// Recurses into shown child dialogs, indenting two more spaces per level.
void DescribeControls(const WindowRecord& window, const std::string& indent, std::string& text) {
  for (WindowHandle child : window.children) {
    const WindowRecord* control = FindWindowRecord(child);
    text += indent + std::to_string(control->id) + " " + control->className + " \"" +
            control->text + "\"" + StateOf(*control) + "\n";
    if (control->className == kClassListView) text += RowsOf(*control);
    if (IsShownDialog(control)) DescribeControls(*control, indent + "  ", text);
  }
}

}  // namespace

void ScriptDialogAnswer(DialogAnswer answer) { gAnswers.push_back(std::move(answer)); }

// Only the front answer is checked: one meant for another dialog blocks the queue and stays there,
// and nullopt is returned.
std::optional<DialogAnswer> TakeDialogAnswer(unsigned dialog) {
  if (gAnswers.empty() ||
      (gAnswers.front().dialog != kAnyDialog && gAnswers.front().dialog != dialog)) {
    return std::nullopt;
  }
  DialogAnswer answer = std::move(gAnswers.front());
  gAnswers.pop_front();
  return answer;
}

std::size_t WaitingDialogAnswers() { return gAnswers.size(); }

void ResetDialogDriver() {
  gAnswers.clear();
  gProblems.clear();
}

void NoteDialogProblem(std::string problem) { gProblems.push_back(std::move(problem)); }

std::vector<std::string> TakeDialogProblems() { return std::exchange(gProblems, {}); }

void PerformDialogStep(WindowHandle dialog, const DialogStep& step) {
  if (step.action == DialogStep::Action::Key) {
    // The key goes where the keyboard's focus is, so characters are typed into a focused edit.
    const WindowHandle focus = FocusWindow();
    // The key code travels in step.control. The key goes to the focused window when it lies within
    // the dialog, otherwise to the dialog.
    PostWindowMessage(IsWindowWithin(dialog, focus) ? focus : dialog, kMsgKeyDown, step.control);
    return;
  }
  if (step.action == DialogStep::Action::Close) {
    PostWindowMessage(dialog, kMsgClose);
    return;
  }
  // A template dialog cannot take file or colour answers, so these steps are only noted as
  // problems.
  if (step.action == DialogStep::Action::ChooseFile) {
    return NoteDialogProblem("the file answer " + step.text + " was refused: not a file dialog");
  }
  if (step.action == DialogStep::Action::ChooseColor) {
    return NoteDialogProblem("the color answer was refused: not a color dialog");
  }
  if (step.action == DialogStep::Action::Show) {
    std::cout << DescribeDialog(dialog) << std::flush;
    return;
  }
  if (step.action == DialogStep::Action::ChooseFolder) return ChooseFolder(dialog, step);
  if (step.action == DialogStep::Action::Context || step.action == DialogStep::Action::Help ||
      step.action == DialogStep::Action::Leave) {
    return PerformPointingStep(dialog, step);
  }
  const WindowHandle control = step.control == 0 ? dialog : FindDialogControl(dialog, step.control);
  const WindowRecord* record = FindWindowRecord(control);
  // From here on, steps need a control that exists, is enabled and is visible.
  if (!TakesInput(record))
    return Refuse(step, record == nullptr ? "no such control" : "disabled or hidden");
  switch (step.action) {
    case DialogStep::Action::SetText:
      TypeText(control, *record, step.text);
      // The parent is told of the edit at once, under the step's id, as though the user had typed.
      SendWindowMessage(ParentOf(control), kMsgCommand,
                        MakeCommandParam(step.control, kNotifyEditChanged), control);
      break;
    case DialogStep::Action::Select:
      // A list view's row goes through SelectListViewRow, and no selection-changed command is sent
      // for it here.
      if (record->className == kClassListView) {
        SelectListViewRow(control, std::stoi(step.text));
        break;
      }
      ChangeWindowSelection(control, std::stoi(step.text));
      SendWindowMessage(ParentOf(control), kMsgCommand,
                        MakeCommandParam(step.control, kNotifySelectionChanged), control);
      break;
    // The click is only posted; it takes effect when DoModal next drains the queue.
    case DialogStep::Action::Click: PostWindowMessage(control, kMsgClick); break;
    case DialogStep::Action::DoubleClick:
      if (record->className != kClassListView) return Refuse(step, "not a list view");
      DoubleClickListViewRow(control, std::stoi(step.text));
      break;
    default: break;
  }
}

std::string DescribeDialog(WindowHandle dialog) {
  const WindowRecord* record = FindWindowRecord(dialog);
  if (record == nullptr) return {};
  std::string text = "dialog \"" + record->text + "\"\n";
  DescribeControls(*record, "  ", text);
  return text;
}

// An optional "<number>:" prefix names the dialog. If the text before the colon is not a number,
// the colon stays in the steps, for example inside a set text. Example: "12: click 1; key return"
// gives dialog 12 with two steps. Empty parts are skipped, and one bad step rejects the whole
// answer.
std::optional<DialogAnswer> ParseDialogAnswer(std::string_view text) {
  DialogAnswer answer;
  const auto colon = text.find(':');
  unsigned dialog = 0;
  if (colon != std::string_view::npos && ParseNumber(Trimmed(text.substr(0, colon)), dialog)) {
    answer.dialog = dialog;
    text.remove_prefix(colon + 1);
  }
  while (!text.empty()) {
    const auto end = text.find(';');
    const std::string part = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (part.empty()) continue;
    std::optional<DialogStep> step = ParseStep(part);
    if (!step) return std::nullopt;
    // File, folder and colour steps override any dialog number given in the prefix.
    if (step->action == DialogStep::Action::ChooseFile ||
        step->action == DialogStep::Action::ChooseFolder)
      answer.dialog = kFileDialogAnswer;
    if (step->action == DialogStep::Action::ChooseColor) answer.dialog = kColorDialogAnswer;
    answer.steps.push_back(std::move(*step));
  }
  return answer;
}
