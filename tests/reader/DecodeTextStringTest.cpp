#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "reader/TextObjectReader.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// What the scripted translation answers, as big-endian bytes.
std::vector<std::uint8_t> gTranslation;

std::int32_t ScriptedToUnicode(FontHandle, const std::uint8_t*, std::int32_t, std::uint8_t* out,
                               std::int32_t size) {
  if (out != nullptr)
    std::copy_n(gTranslation.begin(), std::min<std::size_t>(gTranslation.size(), size), out);
  return static_cast<std::int32_t>(gTranslation.size());
}

TEST(DecodeTextStringTest, CompositeZeroUnitsArePatchedWithinTheString) {
  TestHost test;
  test.host().Served(TableId::PDModel).Serve<pdmodel::FontToUnicode>(&ScriptedToUnicode);
  FontCacheEntry entry;
  entry.subtype = AtomOf("Type0");
  const struct {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> translation;
    std::u16string text;
  } cases[] = {
      {{0x00, 0x41, 0x4E, 0x00},
       {0x00, 0x00, 0x4E, 0x00},
       u" \u4E00"},  // byte 0 at the index: a space
      {{0x12, 0x41, 0x4E, 0x00},
       {0x00, 0x00, 0x4E, 0x00},
       u"\u0012\u4E00"},  // the byte at the index
      // More units than bytes: beyond the string a zero unit is a space, never a read past it.
      {{0x41}, {0, 0, 0, 0, 0, 0}, u"A  "},
  };
  for (const auto& c : cases) {
    gTranslation = c.translation;
    auto bytes =
        std::make_unique<std::uint8_t[]>(c.bytes.size());  // on the heap, so an over-read shows
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
    TextObjectInfo info;
    info.font = &entry;
    DecodeTextString(nullptr, bytes.get(), static_cast<std::int32_t>(c.bytes.size()), 0, &info);
    ASSERT_EQ(info.texts.size(), 1u);
    std::u16string text(info.texts[0].begin(), info.texts[0].begin() + TextLength(info.texts[0]));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(info.metrics[0].size(), text.size());
  }
}

}  // namespace
