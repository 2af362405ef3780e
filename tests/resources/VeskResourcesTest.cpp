/*
 * Checks the module's built-in resources. Each English string must have a Japanese text with the
 * same printf conversions, and must differ from it except for three fixed ids. Further tests check
 * the layout of the branding record, the headers and sizes of the bitmaps, and that the dialogs
 * and strings exist in both languages. The last test reads a value from the version block and
 * expects null for a missing key.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/VeskResources.h"

namespace {

// The printf conversions of a text, in order ("%%" is not one).
std::string Conversions(const std::string& text) {
  // For each '%', scans to the first conversion letter or '%' and keeps that span unless it is
  // "%%": "%5.2f of %%, %s" gives "%5.2f%s"; a '%' with no letter after it adds "<unfinished>". A
  // '%' as the last character is never scanned.
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t end = text.find_first_of("diouxXeEfgGcsp%", i + 1);
    if (end == std::string::npos) return out + "<unfinished>";
    if (text[end] != '%') out += text.substr(i, end - i + 1);
    // Skipping to the span's end keeps the second '%' of "%%" from starting a new conversion.
    i = end;
  }
  return out;
}

const std::string* StringIn(LanguageId language, unsigned id) {
  const ResourceEntry* entry = VeskModule()->Find(kResString, ResourceId(id), language);
  // Null unless the entry found is in the language asked for, so a string found in another
  // language counts as missing.
  return entry != nullptr && entry->language == language ? std::get_if<std::string>(&entry->content)
                                                         : nullptr;
}

TEST(VeskResourcesTest, EveryStringHasAJapaneseTextWithTheSameConversions) {
  int strings = 0;
  for (const ResourceEntry& entry : VeskModule()->Entries()) {
    if (entry.type != kResString || entry.language != kLangEnglish) continue;
    ++strings;
    // The entry name holds one leading character and then the decimal id; std::stoul throws if the
    // rest is not a number.
    const unsigned id = std::stoul(entry.name.substr(1));
    const std::string* japanese = StringIn(kLangJapanese, id);
    ASSERT_NE(japanese, nullptr) << id;
    const std::string& english = std::get<std::string>(entry.content);
    EXPECT_EQ(Conversions(*japanese), Conversions(english)) << id;
    EXPECT_LE(english.size(), 255u) << id;
    // The item strings of the zone menu name host menu items: the same in every language.
    const bool itemName = id == 32771 || id == 32772 || id == 32775;
    // The texts may match only for the three item ids; any other string identical in both
    // languages fails.
    EXPECT_EQ(*japanese == english, itemName) << id;
  }
  EXPECT_GE(strings, 15);
  for (unsigned id : {33000u, 33006u, 33013u, 33018u})
    EXPECT_NE(StringIn(kLangEnglish, id), nullptr) << id;
  EXPECT_EQ(Conversions(*StringIn(kLangEnglish, 33006)), "%s%d");
}

TEST(VeskResourcesTest, BrandingRecordHoldsItsFourTexts) {
  const ResourceBytes* record = FindDataResource(VeskModule(), kResData, "APPINFO");
  ASSERT_NE(record, nullptr);
  // Five 32-byte slots: the first all zero, then the four texts at 32, 64, 96 and 128.
  ASSERT_EQ(record->size(), 160u);
  const char* bytes = reinterpret_cast<const char*>(record->data());
  EXPECT_STREQ(bytes + 32, "Vesk");
  EXPECT_STREQ(bytes + 64, "1.0.0");
  EXPECT_STREQ(bytes + 96, "QRN");
  EXPECT_STREQ(bytes + 128, "QRN Softworks");
  for (int i = 0; i < 32; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(VeskResourcesTest, ToolbarBitmapsArePackedSixteenPixelSquares) {
  for (unsigned id : {141u, 144u, 147u}) {
    for (LanguageId language : {kLangEnglish, kLangJapanese}) {
      const ResourceEntry* entry = VeskModule()->Find(kResBitmap, ResourceId(id), language);
      ASSERT_NE(entry, nullptr) << id;
      EXPECT_EQ(entry->language, language);
      const ResourceBytes& dib = std::get<ResourceBytes>(entry->content);
      std::int32_t header[3];
      std::uint16_t bits;
      ASSERT_GE(dib.size(), 40u);
      // The first three 32-bit fields of the bitmap info header are its size, width and height;
      // the bit count is at byte 14.
      std::memcpy(header, dib.data(), sizeof header);
      std::memcpy(&bits, dib.data() + 14, sizeof bits);
      EXPECT_EQ(header[0], 40);
      EXPECT_EQ(header[1], 16);
      EXPECT_EQ(header[2], 16);
      EXPECT_EQ(bits, 24);
      // Sixteen rows of 16 pixels at 3 bytes each are 48 bytes, already a multiple of 4, so the
      // rows need no padding.
      EXPECT_EQ(dib.size(), 40u + 16 * 48);
    }
  }
}

// Dialogs 149 and 151, and bitmap 153: two 16 x 16 images side by side.
TEST(VeskResourcesTest, FontMappingResourcesInBothLanguages) {
  for (LanguageId language : {kLangEnglish, kLangJapanese}) {
    for (unsigned id : {149u, 151u}) {
      const ResourceEntry* dialog = VeskModule()->Find(kResDialog, ResourceId(id), language);
      ASSERT_NE(dialog, nullptr) << id;
      EXPECT_EQ(dialog->language, language) << id;
    }
    const ResourceEntry* images = VeskModule()->Find(kResBitmap, ResourceId(153), language);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->language, language);
    const ResourceBytes& dib = std::get<ResourceBytes>(images->content);
    std::int32_t header[3];
    ASSERT_GE(dib.size(), 40u);
    std::memcpy(header, dib.data(), sizeof header);
    // Width 32 and height 16: two 16-pixel images side by side.
    EXPECT_EQ(header[1], 32);
    EXPECT_EQ(header[2], 16);
    // Only checks that these strings are found; their language is not checked.
    for (unsigned id : {32888u, 32889u})
      EXPECT_NE(VeskModule()->Find(kResString, ResourceId(id), language), nullptr);
  }
}

TEST(VeskResourcesTest, VersionBlockGivesTheFileVersion) {
  const std::string* version =
      QueryVersionString(VeskModule(), "\\StringFileInfo\\040904B0\\FileVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(*version, "1.0.0");
  // An unknown key gives null.
  EXPECT_EQ(QueryVersionString(VeskModule(), "\\StringFileInfo\\040904B0\\Missing"), nullptr);
}

}  // namespace
