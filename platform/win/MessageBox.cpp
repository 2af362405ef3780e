/*
 * Answers message boxes from a queue of scripted answers, falling back to the style's first
 * button, and logs each box in memory and on stderr. Answers are taken in order, one per box, and
 * are not checked against the box's buttons.
 */
#include "platform/win/MessageBox.h"

#include <cstdio>
#include <deque>

namespace {

std::vector<MessageBoxRecord> gLog;
std::deque<int> gAnswers;

int FirstButton(unsigned style) {
  // The low four bits pick the button set: kMbYesNo | kMbIconQuestion (0x24) gives 0x4 and so
  // kIdYes; any other set, known or not, gives kIdOk.
  return (style & 0xF) == kMbYesNo || (style & 0xF) == kMbYesNoCancel ? kIdYes : kIdOk;
}

}  // namespace

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style) {
  int answer = FirstButton(style);
  if (!gAnswers.empty()) {
    answer = gAnswers.front();
    gAnswers.pop_front();
  }
  gLog.push_back({std::string(text), std::string(caption), style, answer});
  std::fprintf(stderr, "message box [%.*s]: %.*s -> %d\n", static_cast<int>(caption.size()),
               caption.data(), static_cast<int>(text.size()), text.data(), answer);
  return answer;
}

void ScriptMessageBoxAnswer(int answer) { gAnswers.push_back(answer); }

std::size_t WaitingMessageBoxAnswers() { return gAnswers.size(); }

const std::vector<MessageBoxRecord>& MessageBoxLog() { return gLog; }

void ResetMessageBoxes() {
  gLog.clear();
  gAnswers.clear();
}
