/*
 * Checks resource lookup against an in-memory module: strings by id with a language fallback and
 * conversion to the ANSI code page, cutting to the caller's buffer, lookups kept apart by type,
 * case-blind named lookups, and a library file format that round-trips data resources and refuses
 * damaged files. The fixture fills one module before each test, and each test reads it or builds
 * its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/win/ResourceLibrary.h"
#include "platform/win/ResourceModule.h"
#include "tests/support/ScratchFolder.h"
#include "tests/win/AnsiSetting.h"

namespace {

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id 33000 has both languages, 33001 only English and 33002 only Japanese, so each fallback
    // step has a string to find; the bitmap and the dialog share id 149 to show that types keep
    // separate ids.
    module.Add(kResString, ResourceId(33000), kLangEnglish,
               std::string("%s Error: Menubar initialization error."));
    module.Add(kResString, ResourceId(33000), kLangJapanese, std::string("%s エラー: メニュー"));
    module.Add(kResString, ResourceId(33001), kLangEnglish, std::string("English only"));
    module.Add(kResString, ResourceId(33002), kLangJapanese, std::string("日本語"));
    module.Add(kResBitmap, ResourceId(149), kLangEnglish, ResourceBytes{1, 2, 3});
    module.Add(kResDialog, ResourceId(149), kLangEnglish,
               DialogTemplate{"Font Mapping",
                              0,
                              0,
                              200,
                              100,
                              0,
                              "MS Sans Serif",
                              8,
                              {{"COMBOBOX", 1001, "", 5, 5, 80, 60, 0, {"No Mapping", "Best"}}}});
    module.Add("CMAPDATA", "CMAP_IDENTITY-H", kLangEnglish, ResourceBytes{'c', 'm', 'a', 'p'});
  }
  // The language is set by a free function, not held by the fixture, so it is put back here for
  // the next test.
  void TearDown() override { SetResourceLanguage(kLangEnglish); }

  std::string Load(unsigned id, int size = 256) {
    // The buffer starts full of 'x', so a result left without its terminator would make strlen run
    // past the bytes written; the check also pins the returned length as the count without the
    // terminator.
    std::vector<char> buffer(size, 'x');
    const int length = LoadResourceString(&module, id, buffer.data(), size);
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer.data()));
    return buffer.data();
  }

  CResourceModule module;
};

TEST_F(ResourceTest, LanguageFallsBackToEnglishThenToAny) {
  SetResourceLanguage(kLangJapanese);
  // Held in an optional so the 932 setting can end before the 1252 one below is made.
  std::optional<AnsiSetting> japanese(std::in_place, "932");
  EXPECT_EQ(Load(33000), "%s \x83G\x83\x89\x81[: \x83\x81\x83j\x83\x85\x81[")
      << "Japanese in code page 932";
  // Seven bytes leave room for six before the terminator; the expected five show that the next
  // two-byte character, which would need bytes six and seven, is left out whole.
  EXPECT_EQ(Load(33000, 7), "%s \x83G") << "a double-byte character is never cut in half";
  EXPECT_EQ(Load(33001), "English only");
  SetResourceLanguage(kLangEnglish);
  EXPECT_EQ(Load(33000), "%s Error: Menubar initialization error.");
  EXPECT_EQ(Load(33002), "\x93\xfa\x96{\x8c\xea") << "the only language there is";
  japanese.reset();
  AnsiSetting western("1252");
  EXPECT_EQ(Load(33002), "???") << "characters the ANSI code page lacks";
}

TEST_F(ResourceTest, LoadingAStringCutsAndTerminates) {
  // A nine-byte buffer holds eight bytes and the terminator, and "%s Error" is exactly eight; a
  // one-byte buffer holds only the terminator.
  EXPECT_EQ(Load(33000, 9), "%s Error");
  EXPECT_EQ(Load(33000, 1), "");
  EXPECT_EQ(Load(40000), "") << "a missing string leaves an empty buffer";
  EXPECT_EQ(LoadResourceString(nullptr, 33000, nullptr, 0), 0);
}

TEST_F(ResourceTest, TypesKeepTheirOwnIdsAndNamesIgnoreCase) {
  const DialogTemplate* dialog = FindDialogResource(&module, 149);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->items.at(0).initialItems, (std::vector<std::string>{"No Mapping", "Best"}));
  ASSERT_NE(FindDataResource(&module, kResBitmap, ResourceId(149)), nullptr);
  // No menu was added, so id 149 finds nothing there even though a bitmap and a dialog use it.
  EXPECT_EQ(FindMenuResource(&module, 149), nullptr);
  EXPECT_EQ(FindDataResource(&module, kResDialog, ResourceId(149)), nullptr)
      << "a dialog is not bytes";
  EXPECT_NE(FindDataResource(&module, "cmapdata", "cmap_identity-h"), nullptr);
}

TEST_F(ResourceTest, LibrariesRoundTripTheirBytes) {
  ScratchFolder folder;
  CResourceModule bytesOnly;
  bytesOnly.Add("CMAPDATA", "CMAP_H", kLangEnglish, ResourceBytes{'a', 0, 'b'});
  bytesOnly.Add("CMAPDATA", "CMAP_EMPTY", kLangJapanese, ResourceBytes{});
  ASSERT_TRUE(WriteResourceLibrary(folder.File("lib"), bytesOnly));
  auto loaded = LoadResourceLibrary(folder.File("lib"));
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(FindDataResource(loaded.get(), "CMAPDATA", "CMAP_H"), nullptr);
  EXPECT_EQ(*FindDataResource(loaded.get(), "CMAPDATA", "CMAP_H"), (ResourceBytes{'a', 0, 'b'}));
  // Both entries come back, the empty one too, in the order they were added, each with its
  // language.
  ASSERT_EQ(loaded->Entries().size(), 2u);
  EXPECT_EQ(loaded->Entries()[1].language, kLangJapanese);
  EXPECT_FALSE(WriteResourceLibrary(folder.File("other"), module))
      << "strings and dialogs are not library data";
}

TEST_F(ResourceTest, MalformedLibrariesAreRefused) {
  ScratchFolder folder;
  CResourceModule one;
  one.Add("CMAPDATA", "CMAP_H", kLangEnglish, ResourceBytes{'x', 'y', 'z'});
  ASSERT_TRUE(WriteResourceLibrary(folder.File("good"), one));
  const std::string good = folder.Read("good");
  std::string hugeCount = good;
  // Index 8 is the first byte after the eight the wrong-magic case replaces, where the case name
  // puts the entry count; size minus 5 lies two bytes ahead of the three data bytes, where that
  // case names a size.
  hugeCount[8] = '\xff';
  std::string hugeSize = good;
  hugeSize[good.size() - 5] = '\x7f';
  const std::pair<const char*, std::string> cases[] = {
      {"not a library",
       "\x7f"
       "ELF\x02\x01\x01"},
      {"wrong magic", "VESKRES2" + good.substr(8)},
      {"cut inside the data", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "!"},
      {"count beyond the entries", hugeCount},
      {"size beyond the file", hugeSize},
  };
  for (const auto& [what, bytes] : cases) {
    folder.Write("bad", bytes);
    EXPECT_EQ(LoadResourceLibrary(folder.File("bad")), nullptr) << what;
  }
  EXPECT_EQ(LoadResourceLibrary(folder.File("missing")), nullptr);
}

}  // namespace
