// The clipboard's text formats as vesk-host prints them: UTF-8 from the code page of each format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/host/ClipboardText.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"

namespace {

// Copies the bytes into a moveable global block and hands the unlocked block to the clipboard
// between open and close. No zero is appended, so each case's own bytes decide where its text
// ends.
void Put(unsigned format, const std::string& bytes) {
  const GlobalHandle block = AllocateGlobalBlock(kGlobalMoveable, bytes.size());
  std::memcpy(LockGlobalBlock(block), bytes.data(), bytes.size());
  UnlockGlobalBlock(block);
  ClipboardOpen(0);
  ClipboardSetData(format, block);
  ClipboardClose();
}

TEST(ClipboardTextTest, EachTextFormatIsReadInItsOwnEncodingUpToItsZero) {
  // Each case pairs raw bytes stored under a format with the UTF-8 expected back, or nullopt for a
  // format that is not text. Explicit lengths keep embedded zeros, and anything after the first
  // zero must not reach the result.
  const struct {
    const char* what;
    unsigned format;
    std::string bytes;
    std::optional<std::string> text;
  } kCases[] = {
      {"ANSI 1252", kClipboardText, std::string("caf\xE9\r\n\0junk", 10), "caf\xC3\xA9\r\n"},
      {"OEM 437", kClipboardOemText, std::string("caf\x82\0", 5), "caf\xC3\xA9"},
      {"UTF-16 with a pair", kClipboardUnicodeText, std::string("a\0=\xD8\x00\xDF\0\0x\0", 10),
       "a\xF0\x9F\x9C\x80"},
      {"UTF-16 with a lone half", kClipboardUnicodeText,
       std::string("\x00\xD8"
                   "b\0",
                   4),
       "\xEF\xBF\xBD"
       "b"},
      {"not a text format", kClipboardDib, "BM", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Emptied before each case so a format left from an earlier case cannot answer.
    ResetClipboard();
    Put(c.format, c.bytes);
    EXPECT_EQ(ClipboardTextInUtf8(c.format), c.text);
  }
  ResetClipboard();
  // nullopt also covers a text format that the clipboard does not hold at all.
  EXPECT_EQ(ClipboardTextInUtf8(kClipboardText), std::nullopt) << "a format not held";
}

}  // namespace
