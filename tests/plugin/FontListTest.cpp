/*
 * Checks the font map file reader and writer against hand-built byte images, and the in-memory
 * font list built between BeginFontList and EndFontList. Le32 and Record produce the stored
 * layout: a little-endian count followed by fixed 520-byte records, each a 256-byte name, a
 * 256-byte mapped name, then little-endian flags and a link word. ReadBack writes the bytes to a
 * scratch file, reads them as a list, copies the entries out and frees the list before returning,
 * so no test touches list memory after FreeFontList.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/base/FontList.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Low byte first: Le32(2) yields the bytes 02 00 00 00, the order in which the count and both
// record words are compared.
std::string Le32(std::uint32_t n) {
  return {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
          static_cast<char>(n >> 24)};
}

std::string Record(const std::string& name, const std::string& mapped, std::uint32_t flags,
                   std::uint32_t link) {
  std::string record = name;
  // Each field is fixed at 256 bytes; a 256-character name fills its field with no terminator,
  // which the unterminated-name case relies on.
  record.resize(256, '\0');
  record += mapped;
  record.resize(512, '\0');
  return record + Le32(flags) + Le32(link);
}

struct Entry {
  std::string name;
  std::string mapped;
  std::uint32_t flags;
};

std::vector<Entry> Entries(const FontListEntry* first) {
  std::vector<Entry> out;
  // Each name is copied up to its first NUL, so the strings show where the reader ended a field.
  for (; first != nullptr; first = first->link)
    out.push_back({first->name, first->mappedName, first->flags});
  return out;
}

class FontMapFileTest : public ::testing::Test {
 protected:
  std::vector<Entry> ReadBack(const std::string& bytes, bool* failed = nullptr) {
    folder.Write("fontmap.dat", bytes);
    FontListEntry* list = ReadFontMapFile(folder.File("fontmap.dat"), failed);
    std::vector<Entry> entries = Entries(list);
    FreeFontList(list);
    return entries;
  }

  ScratchFolder folder;
};

TEST_F(FontMapFileTest, ReadsWholeRecordsAndEndsEveryName) {
  const std::string twoJunkLinks =
      Le32(2) + Record("Helvetica", "Arial", kFontCustom, 0xDEADBEEF) +
      Record("Courier", "Courier New", kFontCustom | kFontFixedPitch, 0x12345678);
  const std::string longName(256, 'N');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
  };
  // Stored links are ignored and the count only bounds the reading: 0 or 0xFFFFFFFF gives no
  // entries, 0x7FFFFFFF with one record gives that record, and a file shorter than four bytes is
  // an empty list rather than a failure.
  const Case cases[] = {
      {"count 0", Le32(0) + Record("Lost", "", 0, 0), {}},
      {"count -1", Le32(0xFFFFFFFF) + Record("Lost", "", 0, 0), {}},
      {"junk links", twoJunkLinks, {"Helvetica", "Courier"}},
      {"short file keeps the whole records",
       twoJunkLinks + Record("Cut", "", 0, 0).substr(0, 300),
       {"Helvetica", "Courier"}},
      {"count beyond the file", Le32(0x7FFFFFFF) + Record("Only", "", 0, 0), {"Only"}},
      {"shorter than a count", "\x01\x00", {}},
      {"unterminated name", Le32(1) + Record(longName, longName, 0, 0), {std::string(255, 'N')}},
  };
  for (const Case& c : cases) {
    // Starting at true proves the reader clears the flag on these inputs instead of leaving it
    // untouched.
    bool failed = true;
    const std::vector<Entry> entries = ReadBack(c.bytes, &failed);
    EXPECT_FALSE(failed) << c.what;
    ASSERT_EQ(entries.size(), c.names.size()) << c.what;
    for (std::size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(entries[i].name, c.names[i]) << c.what;
  }
  // Called without a failure flag, ReadBack passes a null pointer, which the reader accepts.
  const std::vector<Entry> two = ReadBack(twoJunkLinks);
  EXPECT_EQ(two[1].mapped, "Courier New");
  EXPECT_EQ(two[1].flags, kFontCustom | kFontFixedPitch);
  // The mapped name is cut to 255 characters and terminated the same way as the name.
  EXPECT_EQ(ReadBack(Le32(1) + Record(longName, longName, 0, 0))[0].mapped, std::string(255, 'N'));
}

TEST_F(FontMapFileTest, MissingAndUnreadableFilesAreToldApart) {
  bool failed = true;
  // A missing file gives an empty list that is not a failure; a path that exists but cannot be
  // read as a file sets failed.
  EXPECT_EQ(ReadFontMapFile(folder.File("missing.dat"), &failed), nullptr);
  EXPECT_FALSE(failed);
  std::filesystem::create_directory(folder.File("folder.dat"));
  EXPECT_EQ(ReadFontMapFile(folder.File("folder.dat"), &failed), nullptr);
  EXPECT_TRUE(failed) << "a folder cannot be read as a file";
}

TEST_F(FontMapFileTest, WritesTheStoredFormatFieldByField) {
  // A null list writes just a zero count.
  ASSERT_TRUE(WriteFontMapFile(folder.File("empty.dat"), nullptr));
  EXPECT_EQ(folder.Read("empty.dat"), Le32(0));

  BeginFontList();
  AddFontListEntry("Helvetica", false, false, false, false, false);
  // The second argument, set for Courier, shows up as kFontFixedPitch in the written flags, and
  // every written link word is 0.
  AddFontListEntry("Courier", true, false, false, false, false);
  FontListEntry* list = EndFontList();
  std::strcpy(list->mappedName, "Arial");
  list->flags |= kFontCustom;
  ASSERT_TRUE(WriteFontMapFile(folder.File("two.dat"), list));
  EXPECT_EQ(folder.Read("two.dat"), Le32(2) + Record("Helvetica", "Arial", kFontCustom, 0) +
                                        Record("Courier", "", kFontFixedPitch, 0));
  FreeFontList(list);

  // Writing into a folder that does not exist fails; counting regular files afterwards, empty.dat
  // and two.dat, shows the failure leaves nothing behind.
  EXPECT_FALSE(WriteFontMapFile(folder.File("no/such/folder.dat"), nullptr));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 2) << "no temporary file is left";
}

TEST(FontListTest, EachFamilyOnceWithTheFlagsOfItsFirstReport) {
  BeginFontList();
  AddInstalledFace("Courier New", 0x31, 0, 0x35);  // modern, TrueType
  AddInstalledFace("Courier New", 0x10, 2, 0x00);  // a later report of the same face
  AddInstalledFace("Times New Roman", 0x12, 0, 0x04);
  AddInstalledFace("Symbol", 0x12, 2, 0x04);
  AddInstalledFace("MS Mincho", 0x11, 128, 0x04);
  AddInstalledFace("DejaVu Sans", 0x20, 238,
                   0x00);                    // charset 238 has bit 1 set but is no symbol set
  AddInstalledFace("arial", 0x20, 0, 0x04);  // standard names compare exactly
  FontListEntry* list = EndFontList();
  const std::vector<Entry> entries = Entries(list);
  // Seven reports give six entries: the second Courier New report is dropped, and its flags are
  // not merged into the first.
  ASSERT_EQ(entries.size(), 6u);
  const std::pair<const char*, std::uint32_t> expected[] = {
      {"Courier New", kFontFixedPitch | kFontSerif | kFontTrueType | kFontStandard},
      {"Times New Roman", kFontSerif | kFontTrueType | kFontStandard},
      {"Symbol", kFontSerif | kFontSymbol | kFontTrueType | kFontStandard},
      {"MS Mincho", kFontSerif | kFontTrueType},
      {"DejaVu Sans", 0},
      {"arial", kFontTrueType},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].flags, expected[i].second) << expected[i].first;
  }

  // CopyFontList builds a separate chain that SameFontLists sees as equal until one flag on its
  // second entry changes; a list starting one entry later also differs.
  FontListEntry* copy = CopyFontList(list);
  EXPECT_NE(copy, list);
  EXPECT_TRUE(SameFontLists(copy, list));
  copy->link->flags ^= kFontCustom;
  EXPECT_FALSE(SameFontLists(copy, list));
  EXPECT_FALSE(SameFontLists(copy->link, list));

  // BeginFontList again starts a new, empty list.
  BeginFontList();
  AddInstalledFace("Courier New", 0, 0, 0);
  FontListEntry* second = EndFontList();
  EXPECT_EQ(Entries(second).size(), 1u) << "a new list starts empty";
  EXPECT_EQ(Entries(list).size(), 6u) << "and leaves the list handed over alone";
  FreeFontList(second);
  FreeFontList(copy);
  // FreeFontList answers null, so a caller can clear its pointer with the result.
  EXPECT_EQ(FreeFontList(list), nullptr);
}

}  // namespace
