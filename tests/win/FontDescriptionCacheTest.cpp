/*
 * Tests the two cache files, the font descriptions and the font listing. Each is saved, loaded
 * back and compared field by field, then overwritten with damaged text that the loader must reject
 * as a whole. LoadFontDescriptions answers an empty map on any fault or a missing file, and
 * LoadFontListing answers an empty optional instead. Descriptions are keyed by a (path, face
 * index) pair.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win/FontDescriptionCache.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The kept file is only a cache: anything in it that is not whole is dropped, never half read.
TEST(FontDescriptionCacheTest, DropsFilesNotWhole) {
  ScratchFolder folder;
  const std::string path = folder.File("font-descriptions");
  FontDescriptions kept;
  // operator[] makes the entry for this key, a path with a space in it and face index 1, so the
  // saved format has to keep spaces inside paths.
  DescribedFile& file = kept[{"/fonts/a b.ttf", 1}];
  file.identity.st_ino = 42;
  file.identity.st_mtim.tv_nsec = 7;
  file.usable = true;
  file.family = "Two Words";
  file.face.charSets = {0, 204};
  file.face.pitchAndFamily = 0x22;
  // The name table holds zero bytes, a newline, a space and 255, and must come back byte for byte.
  file.face.nameTable = {0, 1, '\n', ' ', 255, 0};
  // A second entry with only a size set and usable left false checks that an unusable description
  // survives the round trip.
  kept[{"/fonts/broken.ttf", 0}].identity.st_size = 5;
  ASSERT_TRUE(SaveFontDescriptions(path, kept));
  const FontDescriptions read = LoadFontDescriptions(path);
  ASSERT_EQ(read.size(), 2u);
  const DescribedFile& back = read.at({"/fonts/a b.ttf", 1});
  EXPECT_TRUE(SameFile(back.identity, file.identity));
  EXPECT_EQ(back.family, "Two Words");
  // face.file and face.index were never set on the saved entry, so the loader fills them from the
  // key.
  EXPECT_EQ(back.face.file, "/fonts/a b.ttf");
  EXPECT_EQ(back.face.index, 1);
  EXPECT_EQ(back.face.charSets, file.face.charSets);
  EXPECT_EQ(back.face.pitchAndFamily, 0x22);
  EXPECT_EQ(back.face.nameTable, file.face.nameTable);
  EXPECT_FALSE(read.at({"/fonts/broken.ttf", 0}).usable);

  std::string whole;
  // Reading up to a NUL delimiter takes the saved text in one call, so a shortened copy can be cut
  // from it.
  std::getline(std::ifstream(path), whole, '\0');
  // Each case must make the whole load fail, not just drop one entry. The last three keep the
  // current header and damage only the single record after it.
  const std::string damaged[] = {
      "",
      "font descriptions 1\n",                                   // another format
      whole.substr(0, whole.size() - 3),                         // cut short
      "font descriptions 2\n99999999:/fonts/a 0 1 2 3 4 5 0\n",  // a length past any name
      "font descriptions 2\n8:/fonts/a 0 x 2 3 4 5 0\n",         // not a number
      "font descriptions 2\n8:/fonts/a 0 1 2 3 4 5 1 1:F 0: 1 0 0 34 34 99\n",  // too many
                                                                                // character sets
  };
  for (const std::string& text : damaged) {
    // Truncating first makes the file hold exactly this text and nothing left over from the
    // earlier save.
    std::ofstream(path, std::ios::trunc) << text;
    EXPECT_TRUE(LoadFontDescriptions(path).empty()) << text;
  }
  EXPECT_TRUE(LoadFontDescriptions(folder.File("missing")).empty());
}

TEST(FontDescriptionCacheTest, KeepsTheListingWholeOrNotAtAll) {
  ScratchFolder folder;
  const std::string path = folder.File("font-listing");
  FontListing kept{"=/home\n-\n",
                   {{"/etc/fonts/a b.conf", {}}, {"/fonts", {}}},
                   {{"/fonts/a b.ttf", 1}, {"/fonts/c.ttc", 0}}};
  // Each source gets a different identity field, so SameFile checks each source against its own
  // saved identity.
  kept.sources[0].second.st_ino = 42;
  kept.sources[1].second.st_mtim.tv_nsec = 7;
  ASSERT_TRUE(SaveFontListing(path, kept));
  const std::optional<FontListing> read = LoadFontListing(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->environment, kept.environment);
  ASSERT_EQ(read->sources.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read->sources[i].first, kept.sources[i].first);
    EXPECT_TRUE(SameFile(read->sources[i].second, kept.sources[i].second)) << i;
  }
  EXPECT_EQ(read->fonts, kept.fonts);

  std::string whole;
  std::getline(std::ifstream(path), whole, '\0');
  // Bytes after the counted records also fail the load, so reading the stated count is not enough
  // to succeed.
  const std::string damaged[] = {
      "",
      "font listing 0\n",                    // another format
      whole.substr(0, whole.size() - 4),     // cut short
      whole + "1:x 0\n",                     // more than it counts
      "font listing 1\n0:\n99999999999 \n",  // an absurd count
  };
  for (const std::string& text : damaged) {
    std::ofstream(path, std::ios::trunc) << text;
    EXPECT_FALSE(LoadFontListing(path).has_value()) << text;
  }
  EXPECT_FALSE(LoadFontListing(folder.File("missing")).has_value());
}

}  // namespace
