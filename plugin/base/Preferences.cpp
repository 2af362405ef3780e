/*
 * Loads and saves the global preferences record in the profile, along with the two font lists that
 * RTF export uses: the installed fonts, enumerated afresh at each load, and the custom map kept in
 * fontmap.dat in the install folder. The integer settings come from three tables of rows giving
 * key, member and default, so one loop per table both reads and writes them. SavePreferences frees
 * both font lists as it saves, so a later save needs a fresh load first; FreePreferences only
 * frees.
 */
#include "plugin/base/Preferences.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/DebugOutput.h"
#include "platform/win/FileError.h"
#include "platform/win/Profile.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/TextField.h"

Preferences gPrefs = {};

namespace {

// What the custom map held when its file could not be read, so that unload does not replace the
// user's file with it unless the user changed the map since.
bool gCustomMapReadFailed = false;
FontListEntry* gCustomMapAsRead = nullptr;

struct IntPref {
  const char* section;
  const char* key;
  // A pointer to member lets one loop read or write every row's field.
  std::int32_t Preferences::*field;
  std::int32_t defaultValue;
};

// In the order they are read and written.
constexpr IntPref kGeneralAndZones[] = {
    {"General", "Language", &Preferences::Language, 0},
    {"General", "ShowSplash", &Preferences::ShowSplash, 0},
    {"General", "HighlightText", &Preferences::HighlightText, 1},
    {"General", "ConfirmContinuousZones", &Preferences::ConfirmContinuousZones, 1},
    {"Zones", "DefaultZone", &Preferences::DefaultZone, 0},
    {"Zones", "DefaultOrient", &Preferences::DefaultOrient, 0},
    {"Zones", "SaveZones", &Preferences::SaveZones, 1},
    {"Zones", "TextColor", &Preferences::TextColor, 0x8000},
    {"Zones", "TextLayout", &Preferences::TextLayout, 0},
    {"Zones", "TableColor", &Preferences::TableColor, 0x800000},
    {"Zones", "GraphicColor", &Preferences::GraphicColor, 0x808000},
    {"Zones", "ResSetting", &Preferences::ResSetting, 0},
    {"Zones", "CustomRes", &Preferences::CustomRes, 72},
    {"Zones", "ColorDepth", &Preferences::ColorDepth, 3},
};

struct RTFPref {
  const char* key;
  std::int32_t RTFExportPrefs::*field;
  std::int32_t defaultValue;
};

constexpr RTFPref kRTFExport[] = {
    {"CharFormat", &RTFExportPrefs::CharFormat, -1},
    {"ParaFormat", &RTFExportPrefs::ParaFormat, -1},
    {"FontMapType", &RTFExportPrefs::FontMapType, 0},
    {"TrueTypeOnly", &RTFExportPrefs::TrueTypeOnly, 0},
};

struct ASCIIPref {
  const char* key;
  std::int32_t ASCIIExportPrefs::*field;
  std::int32_t defaultValue;
};

constexpr ASCIIPref kASCIIExport[] = {
    {"Wrap", &ASCIIExportPrefs::Wrap, 0},
    {"WrapWidth", &ASCIIExportPrefs::WrapWidth, 255},
    {"TableDelimiter", &ASCIIExportPrefs::TableDelimiter, 0},
    {"TableQualifier", &ASCIIExportPrefs::TableQualifier, 0},
    {"SuperQualifier", &ASCIIExportPrefs::SuperQualifier, 1},
    {"SpaceBeforeSuper", &ASCIIExportPrefs::SpaceBeforeSuper, 0},
    {"Images", &ASCIIExportPrefs::Images, 0},
};

// Empty when there is no install folder: the file would otherwise land at the file system's root.
std::string FontMapPath() {
  const std::string folder = FieldText(gInstallFolder);
  if (folder.empty()) return {};
  // A separator is added only when the folder lacks one: "C:/x" and "C:/x/" both give
  // "C:/x/fontmap.dat".
  return folder + (folder.back() == '/' ? "" : "/") + "fontmap.dat";
}

void LoadCustomFontMap() {
  // Drops any copy left from an earlier failed read.
  gCustomMapAsRead = FreeFontList(gCustomMapAsRead);
  gCustomMapReadFailed = false;
  const std::string path = FontMapPath();
  if (path.empty()) return;
  // With no path the custom map stays null, as the reset in LoadPreferences left it.
  gPrefs.RTFExport.customFontMap = ReadFontMapFile(path, &gCustomMapReadFailed);
  // A copy is kept only after a failed read, so the save can tell whether the user changed the map
  // since.
  if (gCustomMapReadFailed) gCustomMapAsRead = CopyFontList(gPrefs.RTFExport.customFontMap);
}

void SaveCustomFontMap() {
  const std::string path = FontMapPath();
  // The write is skipped only when the read failed and the map still matches what was read; for
  // example, after a failed read, adding one mapping makes the lists differ, so the file is
  // written.
  const bool unchangedSinceFailedRead =
      gCustomMapReadFailed && SameFontLists(gPrefs.RTFExport.customFontMap, gCustomMapAsRead);
  if (!path.empty() && !unchangedSinceFailedRead &&
      !WriteFontMapFile(path, gPrefs.RTFExport.customFontMap))
    OutputDebugText(path + ": the font mappings could not be saved: " + FileErrorText(errno));
  gCustomMapAsRead = FreeFontList(gCustomMapAsRead);
  gCustomMapReadFailed = false;
}

}  // namespace

void LoadPreferences() {
  // The old lists are freed before the reset, which would otherwise lose the pointers.
  FreeFontList(gPrefs.RTFExport.installedFonts);
  FreeFontList(gPrefs.RTFExport.customFontMap);
  gPrefs = Preferences{};
  // The output folder defaults to the plug-in's own folder.
  CopyText(gPrefs.OutputDir, ProfileReadString("General", "OutputDir", FieldText(gModuleFolder)));
  for (const IntPref& pref : kGeneralAndZones) {
    // ShowSplash is still written at save time, so the profile gets whatever value gPrefs holds
    // then.
    if (pref.field == &Preferences::ShowSplash) continue;  // never read: it stays 0
    gPrefs.*pref.field = ProfileReadInt(pref.section, pref.key, pref.defaultValue);
  }
  for (const RTFPref& pref : kRTFExport) {
    gPrefs.RTFExport.*pref.field = ProfileReadInt("RTFExport", pref.key, pref.defaultValue);
  }
  // The installed fonts never come from the profile; they are enumerated each time the preferences
  // load.
  gPrefs.RTFExport.installedFonts = EnumInstalledFonts();
  LoadCustomFontMap();
  for (const ASCIIPref& pref : kASCIIExport) {
    gPrefs.ASCIIExport.*pref.field = ProfileReadInt("ASCIIExport", pref.key, pref.defaultValue);
  }
  CopyText(gPrefs.ASCIIExport.ImageSubText, ProfileReadString("ASCIIExport", "ImageSubText", ""));
}

void SavePreferences() {
  ProfileWriteString("General", "OutputDir", FieldText(gPrefs.OutputDir));
  for (const IntPref& pref : kGeneralAndZones)
    ProfileWriteInt(pref.section, pref.key, gPrefs.*pref.field);
  for (const RTFPref& pref : kRTFExport)
    ProfileWriteInt("RTFExport", pref.key, gPrefs.RTFExport.*pref.field);
  gPrefs.RTFExport.installedFonts = FreeFontList(gPrefs.RTFExport.installedFonts);
  // Must run before the custom map is freed on the next line, because it compares and writes that
  // list.
  SaveCustomFontMap();
  gPrefs.RTFExport.customFontMap = FreeFontList(gPrefs.RTFExport.customFontMap);
  for (const ASCIIPref& pref : kASCIIExport) {
    ProfileWriteInt("ASCIIExport", pref.key, gPrefs.ASCIIExport.*pref.field);
  }
  ProfileWriteString("ASCIIExport", "ImageSubText", FieldText(gPrefs.ASCIIExport.ImageSubText));
}

void FreePreferences() {
  // Nothing is written here, so any changes since the last load are lost.
  gPrefs.RTFExport.installedFonts = FreeFontList(gPrefs.RTFExport.installedFonts);
  gPrefs.RTFExport.customFontMap = FreeFontList(gPrefs.RTFExport.customFontMap);
  gCustomMapAsRead = FreeFontList(gCustomMapAsRead);
  gCustomMapReadFailed = false;
}
