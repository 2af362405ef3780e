// Message boxes: never shown; each is recorded and printed on stderr and answers at once, with the
// next scripted answer or else the box's first button.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Button sets and icons of the style word, and the answers, numbered as the platform numbers them.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbYesNoCancel = 0x3;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  unsigned style;
  int answer;
};

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style);

// Answers are used in the order given, one per box.
void ScriptMessageBoxAnswer(int answer);
std::size_t WaitingMessageBoxAnswers();
const std::vector<MessageBoxRecord>& MessageBoxLog();
// Forgets the log and any answers not used.
void ResetMessageBoxes();
