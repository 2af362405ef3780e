#include "platform/mfc/DialogDriver.h"

#include <deque>
#include <sstream>
#include <utility>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

namespace {

std::deque<DialogAnswer> gAnswers;
std::vector<std::string> gProblems;

bool TakesInput(const WindowRecord* control) {
  return control != nullptr && control->enabled && control->visible;
}

void Refuse(const DialogStep& step, const char* why) {
  NoteDialogProblem("the step on control " + std::to_string(step.control) + " was refused: " + why);
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool ParseNumber(const std::string& word, unsigned& value) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = static_cast<unsigned>(std::stoul(word));
  return true;
}

std::optional<DialogStep> ParseStep(const std::string& text) {
  std::istringstream in(text);
  std::string verb, first;
  in >> verb >> first;
  std::string rest;
  std::getline(in, rest);
  rest = Trimmed(rest);
  unsigned number = 0;
  if (verb == "key") {
    if (!rest.empty()) return std::nullopt;
    if (first == "escape") return DialogStep::Key(kKeyEscape);
    if (first == "return") return DialogStep::Key(kKeyReturn);
    if (first == "f1") return DialogStep::Key(kKeyF1);
    return std::nullopt;
  }
  if (!ParseNumber(first, number)) return std::nullopt;
  if (verb == "click" && rest.empty()) return DialogStep::Click(number);
  if (verb == "set") return DialogStep::SetText(number, rest);
  unsigned index = 0;
  if (verb == "select" && ParseNumber(rest, index))
    return DialogStep::Select(number, static_cast<int>(index));
  if (verb == "file" && !rest.empty()) return DialogStep::ChooseFile(rest, number);
  return std::nullopt;
}

}  // namespace

void ScriptDialogAnswer(DialogAnswer answer) { gAnswers.push_back(std::move(answer)); }

std::optional<DialogAnswer> TakeDialogAnswer(unsigned dialog) {
  if (gAnswers.empty() || (gAnswers.front().dialog != kAnyDialog && gAnswers.front().dialog != dialog)) {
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
    PostWindowMessage(dialog, kMsgKeyDown, step.control);
    return;
  }
  if (step.action == DialogStep::Action::ChooseFile) {
    return NoteDialogProblem("the file answer " + step.text + " was refused: not a file dialog");
  }
  const WindowHandle control = FindChildWindow(dialog, step.control);
  const WindowRecord* record = FindWindowRecord(control);
  if (!TakesInput(record)) return Refuse(step, record == nullptr ? "no such control" : "disabled or hidden");
  switch (step.action) {
    case DialogStep::Action::SetText:
      ChangeWindowText(control, step.text);
      SendWindowMessage(dialog, kMsgCommand, MakeCommandParam(step.control, kNotifyEditChanged), control);
      break;
    case DialogStep::Action::Select:
      ChangeWindowSelection(control, std::stoi(step.text));
      SendWindowMessage(dialog, kMsgCommand, MakeCommandParam(step.control, kNotifySelectionChanged),
                        control);
      break;
    case DialogStep::Action::Click:
      PostWindowMessage(control, kMsgClick);
      break;
    default:
      break;
  }
}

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
    if (step->action == DialogStep::Action::ChooseFile) answer.dialog = kFileDialogAnswer;
    answer.steps.push_back(std::move(*step));
  }
  return answer;
}
