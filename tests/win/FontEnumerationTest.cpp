#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/win/FontDescriptionCache.h"
#include "platform/win/FontEnumeration.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

const FontFamilyReport* FindReport(const std::vector<FontFamilyReport>& reports,
                                   const std::string& face, std::uint8_t charSet) {
  auto found = std::find_if(reports.begin(), reports.end(), [&](const FontFamilyReport& report) {
    return report.faceName == face && report.charSet == charSet;
  });
  return found == reports.end() ? nullptr : &*found;
}

TEST(FontEnumerationTest, ReportsEachFamilyOncePerCharacterSet) {
  std::vector<FontFamilyReport> reports = EnumerateFontFamilies();
  std::set<std::pair<std::string, int>> seen;
  for (const FontFamilyReport& report : reports) {
    EXPECT_TRUE(seen.emplace(report.faceName, report.charSet).second) << report.faceName;
    EXPECT_LE(report.faceName.size(), kMaxFaceName);
  }
  const FontFamilyReport* sans = FindReport(reports, "DejaVu Sans", kAnsiCharset);
  const FontFamilyReport* mono = FindReport(reports, "DejaVu Sans Mono", kAnsiCharset);
  if (sans == nullptr || mono == nullptr) GTEST_SKIP() << "the DejaVu fonts are not installed";

  EXPECT_EQ(sans->pitchAndFamily, kFamilySwiss | kVariablePitch);
  EXPECT_EQ(sans->metricPitchAndFamily,
            kFamilySwiss | kMetricVariablePitch | kMetricVector | kMetricTrueType);
  EXPECT_NE(FindReport(reports, "DejaVu Sans", kRussianCharset), nullptr)
      << "Cyrillic is covered too";
  EXPECT_EQ(mono->pitchAndFamily, kFamilyModern | kFixedPitch);
  EXPECT_EQ(mono->metricPitchAndFamily & (kMetricVariablePitch | kMetricTrueType), kMetricTrueType);
}

TEST(FontEnumerationTest, NameTableOfTheSelectedFont) {
  EnumerateFontFamilies();
  std::vector<std::uint8_t> regular = ReadFontNameTable("DejaVu Sans", 0, false);
  if (regular.empty()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  std::vector<std::uint8_t> bold = ReadFontNameTable("DejaVu Sans", 700, false);
  ASSERT_GE(bold.size(), 6u);
  EXPECT_EQ(bold[0] << 8 | bold[1], 0) << "name table format";
  EXPECT_NE(regular, bold);
  EXPECT_TRUE(ReadFontNameTable("No Such Face", 0, false).empty());
}

// Fontconfig and the kept font descriptions pointed at a folder of their own for the test's life.
class FontFolderScope {
 public:
  FontFolderScope() { UseFolder("fonts"); }
  FontFolderScope(const FontFolderScope&) = delete;
  FontFolderScope& operator=(const FontFolderScope&) = delete;

  // Makes the configuration list the scope's font folder of that name (and only it).
  void UseFolder(const std::string& fonts) {
    std::ofstream(folder_.File("fonts.conf"))
        << "<?xml version=\"1.0\"?><fontconfig><dir>" << folder_.File(fonts) << "</dir><cachedir>"
        << folder_.File("cache") << "</cachedir></fontconfig>\n";
    std::filesystem::create_directory(folder_.File(fonts));
  }

  // Puts the font file at the path in the scope's folder ("fonts/a.ttf"), over what was there;
  // answers where.
  std::string Install(const std::filesystem::path& font, const std::string& name) {
    const std::string target = folder_.File(name);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::remove(target);
    std::filesystem::copy_file(font, target);
    return target;
  }

 private:
  ScratchFolder folder_;
  EnvScope fontConfig_{"FONTCONFIG_FILE", folder_.File("fonts.conf")};
  EnvScope cache_{"XDG_CACHE_HOME", folder_.path().string()};
};

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

bool DejaVuSansAndSerifInstalled() {
  return std::filesystem::exists(kDejaVu / "DejaVuSans.ttf") &&
         std::filesystem::exists(kDejaVu / "DejaVuSerif.ttf");
}

std::set<std::string> FaceNames() {
  std::set<std::string> names;
  for (const FontFamilyReport& report : EnumerateFontFamilies()) names.insert(report.faceName);
  return names;
}

// Enumerations describe a font file again only when it changed; a file replaced under the same name
// must still be seen as what it is now.
TEST(FontEnumerationTest, SeesFontFilesReplacedOrAdded) {
  const std::filesystem::path fonts = kDejaVu;
  if (!DejaVuSansAndSerifInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  FontFolderScope scope;
  scope.Install(fonts / "DejaVuSans.ttf", "fonts/a.ttf");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"}) << "a second enumeration";
  scope.Install(fonts / "DejaVuSerif.ttf", "fonts/a.ttf");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Serif"});
  scope.Install(fonts / "DejaVuSans.ttf", "fonts/b.ttf");
  EXPECT_EQ(FaceNames(), (std::set<std::string>{"DejaVu Sans", "DejaVu Serif"}));
}

// The configuration is parsed once a process; a change of it must still be seen by the next
// enumeration.
TEST(FontEnumerationTest, SeesAChangedConfiguration) {
  const std::filesystem::path fonts = kDejaVu;
  if (!DejaVuSansAndSerifInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  FontFolderScope scope;
  scope.Install(fonts / "DejaVuSans.ttf", "fonts/a.ttf");
  scope.Install(fonts / "DejaVuSerif.ttf", "other-fonts/a.ttf");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  scope.UseFolder("other-fonts");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Serif"});
  {
    FontFolderScope another;
    EXPECT_EQ(FaceNames(), std::set<std::string>{}) << "another configuration file";
  }
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Serif"}) << "the first one again";
}

// A later process takes the kept listing without asking fontconfig while nothing it was made from
// changed: a kept font that fontconfig would not list shows it.
TEST(FontEnumerationTest, TakesTheKeptListingWhileItsSourcesAreUnchanged) {
  const std::filesystem::path fonts = kDejaVu;
  if (!DejaVuSansAndSerifInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  FontFolderScope scope;
  scope.Install(fonts / "DejaVuSans.ttf", "fonts/a.ttf");
  const std::string elsewhere = scope.Install(fonts / "DejaVuSerif.ttf", "elsewhere/b.ttf");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  const std::string path = FontListingPath();
  const auto keepElsewhere = [&] {
    std::optional<FontListing> kept = LoadFontListing(path);
    ASSERT_TRUE(kept.has_value());
    kept->fonts.emplace_back(elsewhere, 0);
    ASSERT_TRUE(SaveFontListing(path, *kept));
  };
  keepElsewhere();
  EXPECT_EQ(FaceNames(), (std::set<std::string>{"DejaVu Sans", "DejaVu Serif"}));

  // A font folder that changed since: the same bytes, but a later change time.
  const std::string folder =
      std::filesystem::path(scope.Install(fonts / "DejaVuSans.ttf", "fonts/c.ttf")).parent_path();
  std::filesystem::last_write_time(
      folder, std::filesystem::last_write_time(folder) + std::chrono::seconds(1));
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  keepElsewhere();
  EnvScope home("HOME", "/nowhere");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"}) << "another environment";
}

// A later process takes an unchanged file's description from the kept ones without opening the
// file: a kept family name that is not the file's own shows it.
TEST(FontEnumerationTest, TakesUnchangedFilesFromTheKeptDescriptions) {
  const std::filesystem::path fonts = kDejaVu;
  if (!std::filesystem::exists(fonts / "DejaVuSans.ttf"))
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  FontFolderScope scope;
  const std::string installed = scope.Install(fonts / "DejaVuSans.ttf", "fonts/a.ttf");
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  const std::string path = FontDescriptionsPath();
  FontDescriptions kept = LoadFontDescriptions(path);
  ASSERT_EQ(kept.size(), 1u);
  kept.begin()->second.family = "Kept Family";
  ASSERT_TRUE(SaveFontDescriptions(path, kept));
  EXPECT_EQ(FaceNames(), std::set<std::string>{"Kept Family"});

  // The same bytes, changed later: a file system's clock may be too coarse to tell two copies
  // apart.
  std::filesystem::last_write_time(
      installed, std::filesystem::last_write_time(installed) + std::chrono::seconds(1));
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"});
  std::ofstream(path) << "font descriptions 2\n9999:cut";
  EXPECT_EQ(FaceNames(), std::set<std::string>{"DejaVu Sans"}) << "a damaged kept file is ignored";
  ASSERT_EQ(LoadFontDescriptions(path).size(), 1u) << "and written again";
  EXPECT_EQ(LoadFontDescriptions(path).begin()->second.family, "DejaVu Sans");
}

}  // namespace
