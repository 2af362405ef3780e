/*
 * Checks how the global gPrefs is loaded and saved against a profile kept in a registry file
 * inside a scratch folder, and against a custom font map file in the install folder. SetUp points
 * VESK_REGISTRY at that file and sets the profile key, the module folder and the install folder
 * before any LoadPreferences or SavePreferences call. TearDown frees both font lists, resets
 * gPrefs and clears the folders and the variable. IntField and kIntValues let one loop visit every
 * integer field by its registry key, checking first-start defaults, stored registry types and
 * round trips.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/win/FontEnumeration.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/Preferences.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Stored appends a section name to this path, so it ends with a separator and must match the
// profile key that SetUp sets.
constexpr const char* kKey = "Software\\QRN\\Vesk\\";

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The third argument 1 overwrites any value left from an earlier test, so each test gets its
    // own empty registry file.
    setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1);
    SetProfileKey("QRN", "Vesk");
    // With nothing stored, LoadPreferences takes this folder as OutputDir (see
    // FirstStartGivesTheDefaults).
    std::strcpy(gModuleFolder, "/opt/root/ACROBAT/plug_ins");
    // The install folder must exist because fontmap.dat is written inside it.
    std::filesystem::create_directory(folder.File("install"));
    std::strcpy(gInstallFolder, folder.File("install").c_str());
  }
  void TearDown() override {
    FreeFontList(gPrefs.RTFExport.installedFonts);
    FreeFontList(gPrefs.RTFExport.customFontMap);
    gPrefs = Preferences{};
    gModuleFolder[0] = gInstallFolder[0] = '\0';
    unsetenv("VESK_REGISTRY");
  }

  // Returns the raw value with its type, or an empty optional when the key is absent, so tests can
  // check the kind and not only the content.
  std::optional<RegistryValue> Stored(const std::string& section, const char* key) {
    return ReadRegistryValue(RegistryRoot::CurrentUser, kKey + section, key);
  }
  // Builds a single mapping whose link is null from value-initialisation; gPrefs takes it over.
  // Both names must fit their fields because strcpy does not bound them.
  static FontListEntry* OneMapping(const char* name, const char* mapped) {
    auto* entry = new FontListEntry{};
    std::strcpy(entry->name, name);
    std::strcpy(entry->mappedName, mapped);
    entry->flags = kFontCustom;
    return entry;
  }

  ScratchFolder folder;
};

// The integer fields by their registry key.
std::int32_t& IntField(const char* key) {
  // The table holds addresses inside gPrefs, which stay valid because gPrefs is only reassigned in
  // place. An unknown key throws, so a misspelt key fails the test instead of reading another
  // field.
  static const std::pair<const char*, std::int32_t*> fields[] = {
      {"Language", &gPrefs.Language},
      {"ShowSplash", &gPrefs.ShowSplash},
      {"HighlightText", &gPrefs.HighlightText},
      {"ConfirmContinuousZones", &gPrefs.ConfirmContinuousZones},
      {"DefaultZone", &gPrefs.DefaultZone},
      {"DefaultOrient", &gPrefs.DefaultOrient},
      {"SaveZones", &gPrefs.SaveZones},
      {"TextColor", &gPrefs.TextColor},
      {"TextLayout", &gPrefs.TextLayout},
      {"TableColor", &gPrefs.TableColor},
      {"GraphicColor", &gPrefs.GraphicColor},
      {"ResSetting", &gPrefs.ResSetting},
      {"CustomRes", &gPrefs.CustomRes},
      {"ColorDepth", &gPrefs.ColorDepth},
      {"CharFormat", &gPrefs.RTFExport.CharFormat},
      {"ParaFormat", &gPrefs.RTFExport.ParaFormat},
      {"FontMapType", &gPrefs.RTFExport.FontMapType},
      {"TrueTypeOnly", &gPrefs.RTFExport.TrueTypeOnly},
      {"Wrap", &gPrefs.ASCIIExport.Wrap},
      {"WrapWidth", &gPrefs.ASCIIExport.WrapWidth},
      {"TableDelimiter", &gPrefs.ASCIIExport.TableDelimiter},
      {"TableQualifier", &gPrefs.ASCIIExport.TableQualifier},
      {"SuperQualifier", &gPrefs.ASCIIExport.SuperQualifier},
      {"SpaceBeforeSuper", &gPrefs.ASCIIExport.SpaceBeforeSuper},
      {"Images", &gPrefs.ASCIIExport.Images},
  };
  for (const auto& [name, field] : fields) {
    if (std::strcmp(name, key) == 0) return *field;
  }
  throw std::invalid_argument(key);
}

// Every integer value with its section and first-start default, in the stored order.
const std::tuple<const char*, const char*, std::int32_t> kIntValues[] = {
    {"General", "Language", 0},
    {"General", "ShowSplash", 0},
    {"General", "HighlightText", 1},
    {"General", "ConfirmContinuousZones", 1},
    {"Zones", "DefaultZone", 0},
    {"Zones", "DefaultOrient", 0},
    {"Zones", "SaveZones", 1},
    {"Zones", "TextColor", 0x8000},
    {"Zones", "TextLayout", 0},
    {"Zones", "TableColor", 0x800000},
    {"Zones", "GraphicColor", 0x808000},
    {"Zones", "ResSetting", 0},
    {"Zones", "CustomRes", 72},
    {"Zones", "ColorDepth", 3},
    {"RTFExport", "CharFormat", -1},
    {"RTFExport", "ParaFormat", -1},
    {"RTFExport", "FontMapType", 0},
    {"RTFExport", "TrueTypeOnly", 0},
    {"ASCIIExport", "Wrap", 0},
    {"ASCIIExport", "WrapWidth", 255},
    {"ASCIIExport", "TableDelimiter", 0},
    {"ASCIIExport", "TableQualifier", 0},
    {"ASCIIExport", "SuperQualifier", 1},
    {"ASCIIExport", "SpaceBeforeSuper", 0},
    {"ASCIIExport", "Images", 0},
};

TEST_F(PreferencesTest, FirstStartGivesTheDefaults) {
  // Fills every field before RTFExport with a nonzero byte, so each default must come from
  // LoadPreferences and not from an already zeroed record. The fill stops before RTFExport so the
  // list pointers stay null and TearDown can free them.
  std::memset(&gPrefs, 0x5A, offsetof(Preferences, RTFExport));
  LoadPreferences();
  EXPECT_STREQ(gPrefs.OutputDir, "/opt/root/ACROBAT/plug_ins");
  for (const auto& [section, key, value] : kIntValues) EXPECT_EQ(IntField(key), value) << key;
  EXPECT_STREQ(gPrefs.ASCIIExport.ImageSubText, "");
  EXPECT_EQ(gPrefs.RTFExport.customFontMap, nullptr);
  EXPECT_EQ(gPrefs.BitmapExport, 0);
}

TEST_F(PreferencesTest, InstalledFontsAreThePlatformsFamiliesEachOnce) {
  std::vector<std::string> expected;
  // Families are collected once each, in first-seen order, and the loaded list must match that
  // order exactly.
  for (const FontFamilyReport& face : EnumerateFontFamilies()) {
    if (std::find(expected.begin(), expected.end(), face.faceName) == expected.end())
      expected.push_back(face.faceName);
  }
  LoadPreferences();
  std::vector<std::string> listed;
  for (const FontListEntry* entry = gPrefs.RTFExport.installedFonts; entry != nullptr;
       entry = entry->link) {
    listed.push_back(entry->name);
  }
  EXPECT_EQ(listed, expected);
  EXPECT_FALSE(listed.empty());
  // Saving frees the installed font list and sets the pointer to null.
  SavePreferences();
  EXPECT_EQ(gPrefs.RTFExport.installedFonts, nullptr) << "saving frees the list";
}

TEST_F(PreferencesTest, EveryValueRoundTripsWithItsRegistryType) {
  LoadPreferences();
  std::strcpy(gPrefs.OutputDir, "/home/me/out");
  std::strcpy(gPrefs.ASCIIExport.ImageSubText, "[picture]");
  // Each key gets its own number from 101 upward, so values saved under swapped keys would show.
  int n = 100;
  for (const auto& [section, key, value] : kIntValues) IntField(key) = ++n;
  SavePreferences();

  auto dir = Stored("General", "OutputDir");
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir->type, kRegString);
  auto text = Stored("ASCIIExport", "ImageSubText");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, kRegString);
  n = 100;
  for (const auto& [section, key, value] : kIntValues) {
    auto stored = Stored(section, key);
    ASSERT_TRUE(stored) << key;
    EXPECT_EQ(stored->type, kRegDword) << key;
    // Every integer is stored as a DWORD that reads back as the number it was given.
    EXPECT_EQ(ProfileReadInt(section, key, 0), ++n) << key;
  }
  EXPECT_EQ(gPrefs.RTFExport.customFontMap, nullptr) << "saving frees the lists";

  // The record is reset before reloading, so each value checked afterwards came from the registry.
  gPrefs = Preferences{};
  LoadPreferences();
  EXPECT_STREQ(gPrefs.OutputDir, "/home/me/out");
  EXPECT_STREQ(gPrefs.ASCIIExport.ImageSubText, "[picture]");
  n = 100;
  for (const auto& [section, key, value] : kIntValues) {
    ++n;
    // ShowSplash is saved but never read back, so it keeps the reset value 0.
    EXPECT_EQ(IntField(key), std::strcmp(key, "ShowSplash") == 0 ? 0 : n) << key;
  }
}

TEST_F(PreferencesTest, StoredValuesOfTheWrongKindOrSizeAreKeptSafe) {
  // Each stored value is unusable as written: ShowSplash is never read, CustomRes has the wrong
  // registry type, and both texts are longer than their fields.
  ProfileWriteInt("General", "ShowSplash", 1);
  ProfileWriteString("Zones", "CustomRes", "300");
  ProfileWriteString("General", "OutputDir", std::string(400, 'd'));
  ProfileWriteString("ASCIIExport", "ImageSubText", std::string(2000, 's'));
  LoadPreferences();
  EXPECT_EQ(gPrefs.ShowSplash, 0) << "never read";
  EXPECT_EQ(gPrefs.CustomRes, 72) << "a string is not an integer";
  EXPECT_EQ(std::string(gPrefs.OutputDir), std::string(263, 'd'));
  EXPECT_EQ(std::string(gPrefs.ASCIIExport.ImageSubText), std::string(1023, 's'));

  // The field is filled to its last byte; the save still writes only 263 characters, so it never
  // reads past the field.
  std::memset(gPrefs.OutputDir, 'e', sizeof gPrefs.OutputDir);  // no terminator in the field
  SavePreferences();
  EXPECT_EQ(ProfileReadInt("General", "ShowSplash", -1), 0);
  EXPECT_EQ(ProfileReadString("General", "OutputDir", ""), std::string(263, 'e'));
}

TEST_F(PreferencesTest, CustomFontMapLivesInTheInstallFolder) {
  LoadPreferences();
  gPrefs.RTFExport.customFontMap = OneMapping("Helvetica", "Arial");
  SavePreferences();
  const std::string file = folder.File("install/fontmap.dat");
  // A 4-byte count followed by one mapping record of 520 bytes.
  EXPECT_EQ(std::filesystem::file_size(file), 4u + 520u);

  LoadPreferences();
  ASSERT_NE(gPrefs.RTFExport.customFontMap, nullptr);
  EXPECT_STREQ(gPrefs.RTFExport.customFontMap->mappedName, "Arial");
  FreeFontList(gPrefs.RTFExport.customFontMap);
  gPrefs.RTFExport.customFontMap = nullptr;
  // With the map freed and null, the save writes the file again holding only a zero count instead
  // of removing it.
  SavePreferences();
  EXPECT_EQ(std::filesystem::file_size(file), 4u) << "an empty map is saved as a zero count";
}

TEST_F(PreferencesTest, WithoutAnInstallFolderNoFontMapIsReadOrWritten) {
  gInstallFolder[0] = '\0';
  // Records whether a file already sat at the root, so the check holds either way.
  const bool rootFileExisted = std::filesystem::exists("/fontmap.dat");
  LoadPreferences();
  EXPECT_EQ(gPrefs.RTFExport.customFontMap, nullptr);
  gPrefs.RTFExport.customFontMap = OneMapping("Helvetica", "Arial");
  SavePreferences();
  EXPECT_EQ(std::filesystem::exists("/fontmap.dat"), rootFileExisted);
  EXPECT_FALSE(std::filesystem::exists("fontmap.dat"));
}

TEST_F(PreferencesTest, AMapThatCouldNotBeReadIsKeptUnlessChanged) {
  // Reading this link fails with an input/output error, as a failing disk would.
  const std::string file = folder.File("install/fontmap.dat");
  std::filesystem::create_symlink("/proc/self/mem", file);
  // A map that could not be read loads as null.
  LoadPreferences();
  EXPECT_EQ(gPrefs.RTFExport.customFontMap, nullptr);
  // Saving an unread and unchanged map leaves the file alone.
  SavePreferences();
  EXPECT_TRUE(std::filesystem::is_symlink(file))
      << "the unread file was not replaced by an empty map";

  LoadPreferences();
  // Setting a map marks it as changed, so the next save writes it through the link.
  gPrefs.RTFExport.customFontMap = OneMapping("Helvetica", "Arial");
  // The save follows the link as fopen would; here it leads to a file that takes the map.
  std::filesystem::remove(file);
  std::filesystem::create_symlink(folder.File("install/taken.dat"), file);
  SavePreferences();
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(std::filesystem::file_size(folder.File("install/taken.dat")), 4u + 520u)
      << "a changed map is saved";
}

}  // namespace
