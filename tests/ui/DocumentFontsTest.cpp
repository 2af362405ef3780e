/*
 * Tests the document font enumeration against a fake host. The fixture serves the PDModel page
 * count, font enumeration, metrics, subtype and name entries from the gFonts list. Each test fills
 * gFonts, runs EnumDocumentFonts through Enumerated or RunGuarded, and compares the linked list it
 * builds. Font handles are list indexes plus one, and gRaiseAt picks the font before which the
 * enumeration raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/FontList.h"
#include "platform/host/Host.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/TestHost.h"
#include "ui/DocumentFonts.h"

namespace {

struct FakeFont {
  std::string name;
  std::string subtype;
  std::int32_t flags;
};

// The fonts the fake enumeration hands out, by handle (index + 1); the enumeration raises when it
// reaches gRaiseAt.
std::vector<FakeFont> gFonts;
// The loop's index never reaches SIZE_MAX, so by default the enumeration never raises; the
// fixture's destructor puts this value back.
std::size_t gRaiseAt = SIZE_MAX;

// Handles start at 1 so none is null, and handle h is gFonts[h - 1]; at() throws on any handle
// outside the list.
const FakeFont& FontOf(FontHandle font) {
  return gFonts.at(reinterpret_cast<std::uintptr_t>(font) - 1);
}

class DocumentFontsTest : public ::testing::Test {
 protected:
  DocumentFontsTest() {
    ServedTable& table = test_.host().Served(TableId::PDModel);
    table.Serve<pdmodel::PageCount>([](DocHandle) { return std::int32_t{3}; });
    // The enumeration must be asked for pages 0 to 2, the three pages PageCount reports. It raises
    // before handing out the font at gRaiseAt and stops as soon as the callback returns false.
    table.Serve<pdmodel::EnumFontsOfPages>(
        [](DocHandle, std::int32_t first, std::int32_t last, DocumentFontProc proc, void* data) {
          EXPECT_EQ(first, 0);
          EXPECT_EQ(last, 2);
          for (std::size_t i = 0; i < gFonts.size(); ++i) {
            if (i == gRaiseAt) Host::Raise(kErrNoMemory);
            if (!proc(reinterpret_cast<FontHandle>(i + 1), data)) return;
          }
        });
    table.Serve<pdmodel::FontMetricsOf>(
        [](FontHandle font, FontMetrics* metrics, std::int32_t size) {
          // Checks that the caller passes the size of the whole FontMetrics; the metrics are
          // zeroed, so only the flags carry the fake font's value.
          ASSERT_EQ(size, static_cast<std::int32_t>(sizeof *metrics));
          *metrics = FontMetrics{};
          metrics->flags = FontOf(font).flags;
        });
    table.Serve<pdmodel::FontSubtype>(
        [](FontHandle font) { return AtomOf(FontOf(font).subtype.c_str()); });
    // Copies at most size - 1 bytes, ends them with a NUL and returns the count: if size is 64, an
    // 80-character name gives 63 bytes.
    table.Serve<pdmodel::FontName>([](FontHandle font, char* buffer, std::int32_t size) {
      const std::string& name = FontOf(font).name;
      const auto n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1));
      name.copy(buffer, n);
      buffer[n] = '\0';
      return static_cast<std::int32_t>(n);
    });
  }
  // The globals outlive each fixture, so every test starts from an empty list that never raises.
  ~DocumentFontsTest() override {
    gFonts.clear();
    gRaiseAt = SIZE_MAX;
  }

  struct Listed {
    std::string name;
    std::uint32_t flags;
    bool operator==(const Listed&) const = default;
  };
  // Enumerates document handle 1 through the fake table, copies each entry's name and flags in
  // link order, then frees the list.
  static std::vector<Listed> Enumerated() {
    FontListEntry* list = EnumDocumentFonts(reinterpret_cast<DocHandle>(1));
    std::vector<Listed> listed;
    for (const FontListEntry* e = list; e != nullptr; e = e->link)
      listed.push_back({e->name, e->flags});
    FreeFontList(list);
    return listed;
  }

 private:
  TestHost test_;
};

TEST_F(DocumentFontsTest, NamesFlagsAndDuplicates) {
  gFonts = {
      {"ABCDEF+Arial-BoldMT", "TrueType", kFontSerif},
      {"GHIJKL+Arial-BoldMT", "TrueType", 0},  // the same row: the first report's flags stay
      {"Courier", "Type1", kFontFixedPitch | kFontSerif},
      {"Symbol", "Type1", kFontSymbolic},
      {"Arial,Bold", "TrueType", 0},              // cut at ',', a standard Windows font
      {"TimesNewRoman", "TrueType", kFontSerif},  // standard only by its exact name
      {"ZapfDingbats", "Type1", kFontSymbolic},
  };
  // Subset prefixes such as ABCDEF+ are dropped, subtype TrueType adds kFontTrueType and
  // kFontSymbolic becomes kFontSymbol; of these fonts only Symbol and the cut Arial gain
  // kFontStandard.
  const std::vector<Listed> expected = {
      {"Arial-BoldMT", kFontSerif | kFontTrueType},  {"Courier", kFontFixedPitch | kFontSerif},
      {"Symbol", kFontSymbol | kFontStandard},       {"Arial", kFontTrueType | kFontStandard},
      {"TimesNewRoman", kFontSerif | kFontTrueType}, {"ZapfDingbats", kFontSymbol},
  };
  EXPECT_EQ(Enumerated(), expected);
}

// Names are read as long as the font cache reads them: fonts that differ after character 31 stay
// two rows, and a name is cut only after 63 bytes.
TEST_F(DocumentFontsTest, LongNamesStayApart) {
  const std::string stem = "AVeryLongFontFamilyNameThatGoesOn";  // 33 characters
  gFonts = {{stem + "-Regular", "Type1", 0},
            {stem + "-Bold", "Type1", 0},
            {std::string(80, 'L'), "Type1", 0}};
  const std::vector<Listed> expected = {
      {stem + "-Regular", 0}, {stem + "-Bold", 0}, {std::string(63, 'L'), 0}};
  EXPECT_EQ(Enumerated(), expected);
}

TEST_F(DocumentFontsTest, ARaiseLeavesWithItsCodeAndTheFontsFoundSoFarInTheListBeingBuilt) {
  gFonts = {{"One", "Type1", 0}, {"Two", "Type1", 0}, {"Three", "Type1", 0}};
  gRaiseAt = 2;
  FontListEntry* list = nullptr;
  // The raise comes before the third font, so RunGuarded returns its code and list keeps nullptr
  // because the assignment is never reached.
  const auto failure =
      RunGuarded([&] { list = EnumDocumentFonts(reinterpret_cast<DocHandle>(1)); });
  ASSERT_EQ(failure, kErrNoMemory);
  EXPECT_EQ(list, nullptr);
  // EndFontList still yields the list the enumeration was building, holding the two fonts reported
  // before the raise; the test must free it.
  FontListEntry* found = EndFontList();
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->name, "One");
  ASSERT_NE(found->link, nullptr);
  EXPECT_STREQ(found->link->name, "Two");
  EXPECT_EQ(found->link->link, nullptr);
  FreeFontList(found);
}

}  // namespace
