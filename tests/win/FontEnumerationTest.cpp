#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/win/FontEnumeration.h"

namespace {

const FontFamilyReport* FindReport(const std::vector<FontFamilyReport>& reports, const std::string& face,
                                   std::uint8_t charSet) {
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
  EXPECT_NE(FindReport(reports, "DejaVu Sans", kRussianCharset), nullptr) << "Cyrillic is covered too";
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

}  // namespace
