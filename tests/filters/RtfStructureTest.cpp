// The tests' own RTF checker must catch what it is there to catch.
#include <gtest/gtest.h>

#include "tests/support/RtfStructure.h"

// Each case pairs a document with the fault the checker must report. An empty fault means the
// document is sound, and the number in a fault is an offset into the string.
TEST(RtfStructure, FindsBrokenDocuments) {
  struct Case {
    const char* rtf;
    const char* fault;
  };
  const Case cases[] = {
      {"{\\rtf\\ansi{\\pard{\\plain x\\par}}{\\par}}", ""},
      {"{\\rtf{\\*\\shppict {\\pict\\picw1 0aff}}}", ""},
      {"{\\rtf{\\pard x}", "unclosed group"},
      {"{\\rtf} x", "text after the document at 5"},
      {"{\\rtf\\bogus1 x}", "unknown control word \\bogus at 6"},
      {"{\\rtf\\'4}", "bad \\' escape at 6"},
      {"{\\rtf\\~}", "unknown control symbol at 6"},
      {"{\\rtf{\\pict 0af}}", "odd hex data at 15"},
      {"{\\rtf{\\pict 0ag0}}", "not hex in a picture at 14"},
      {"x{\\rtf}", "no {\\rtf at the start"},
  };
  // The document is streamed so that a failing case shows its input.
  for (const Case& c : cases) EXPECT_EQ(CheckRtfStructure(c.rtf), c.fault) << c.rtf;
}
