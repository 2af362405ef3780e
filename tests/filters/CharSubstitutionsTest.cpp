#include <gtest/gtest.h>

#include <string>

#include "filters/CharSubstitutions.h"

namespace {

TEST(CharSubstitutions, RunTextTakesAsManyBytesAsItNeeds) {
  const struct {
    int mode;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {1252, u"", ""},
      {1252, u"a\u20AC\u00E9", "a\x80\xE9"},
      {1252, u"\uFB03\uFB03\uFB04", "ffiffiffl"},  // three bytes a unit
      {1252, u"x\u4E00", "x "},                    // what the code page lacks becomes a blank
      {932, u"\u3042\uFE35\u2003", "\x82\xA0( "},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertRunText(c.text.c_str(), c.mode), c.bytes) << c.mode;
}

}  // namespace
