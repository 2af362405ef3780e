/*
 * Checks that custom font mappings survive a trip through NewFontList and CustomMappingsOf. Names
 * and mapped names up to 255 bytes come back whole, longer ones are cut to 255, and flags are
 * kept; a null list gives no mappings, and no mappings give a null list.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/FontList.h"
#include "ui/FontMapSettings.h"

namespace {

// The preferences keep names of up to 255 bytes: the round trip keeps them whole and cuts only
// beyond.
TEST(FontMapSettingsTest, CustomMappingsGoThroughTheFontListWhole) {
  const std::string longest(255, 'N');
  const std::vector<CustomFontMapping> mappings = {
      {"Arial-BoldMT", "Arial", kFontCustom | kFontTrueType},
      {longest, std::string(255, 'M'), kFontCustom},
      {longest + "X", std::string(300, 'M'), kFontCustom | kFontSerif},
  };
  FontListEntry* list = NewFontList(mappings);
  const std::vector<CustomFontMapping> back = CustomMappingsOf(list);
  FreeFontList(list);

  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].name, "Arial-BoldMT");
  EXPECT_EQ(back[0].mappedName, "Arial");
  EXPECT_EQ(back[0].flags, kFontCustom | kFontTrueType);
  EXPECT_EQ(back[1].name, longest);
  EXPECT_EQ(back[1].mappedName, std::string(255, 'M'));
  // The 256-byte name and the 300-byte mapped name both return as 255 bytes, so the third
  // mapping's name equals the second's.
  EXPECT_EQ(back[2].name, longest);
  EXPECT_EQ(back[2].mappedName, std::string(255, 'M'));
  EXPECT_EQ(back[2].flags, kFontCustom | kFontSerif);
  EXPECT_TRUE(CustomMappingsOf(nullptr).empty());
  EXPECT_EQ(NewFontList({}), nullptr);
}

}  // namespace
