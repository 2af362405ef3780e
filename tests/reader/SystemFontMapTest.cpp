/*
 * Tests CSystemFontMap against ScriptedFontSource, which lists faces and returns a one-record name
 * table for each face, weight and slant. The map enumerates on its first Lookup and reads one
 * table per style of each distinct face. The tests cover name lookup with its cuts and prefix
 * search, answers that do not change with enumeration order, reading counts across Clear and
 * EnumerateFonts, and copying face names into font styles. A last test uses the real installed
 * fonts and is skipped when the expected faces are missing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "reader/SystemFontMap.h"

#include "model/FontStyle.h"
#include "model/ItemList.h"
#include "tests/support/ValuePrinters.h"

namespace {

// The name's length goes into a single byte after the fixed prefix, followed by two zero bytes and
// then the name itself.
std::vector<std::uint8_t> TableNaming(const std::string& name) {
  // One Macintosh record with name 6; the string follows the record.
  std::string table = std::string("\0\0\0\1\0\x12\0\1\0\0\0\0\0\6\0", 15) +
                      static_cast<char>(name.size()) + std::string(2, '\0') + name;
  return {table.begin(), table.end()};
}

// Faces with the PostScript names of their styles (bold italic, italic, bold, regular); a face
// without names stands for a font that is not TrueType.
class ScriptedFontSource : public FontSource {
 public:
  std::vector<std::string> faces;
  std::map<std::string, std::vector<std::string>> names;
  // Counts every NameTable call, including calls for faces with no names.
  int tableReads = 0;

  std::vector<std::string> EnumerateFaces() override { return faces; }
  std::vector<std::uint8_t> NameTable(const std::string& face, int weight, bool italic) override {
    ++tableReads;
    auto found = names.find(face);
    // An empty table stands for a face that is not TrueType.
    if (found == names.end()) return {};
    // Weight 700 picks 0 or 1 and an upright style adds 2: weight 400 upright gives index 3, the
    // regular name.
    return TableNaming(found->second[(weight == 700 ? 0 : 1) + (italic ? 0 : 2)]);
  }
};

class SystemFontMapTest : public ::testing::Test {
 protected:
  SystemFontMapTest() {
    // "Arial" is listed twice to check duplicates; two faces have no names, so only the face name
    // can match them.
    source_.faces = {"Arial Black", "Arial",      "Arial", "Times New Roman",
                     "Nimbus Sans", "Other Sans", "Symbol"};
    source_.names = {
        {"Arial", {"Arial-BoldItalicMT", "Arial-ItalicMT", "Arial-BoldMT", "ArialMT"}},
        {"Arial Black", {"Arial-Black", "Arial-Black", "Arial-Black", "Arial-Black"}},
        {"Nimbus Sans",
         {"Helvetica-BoldOblique", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica"}},
        {"Other Sans", {"OtherSans-Bold", "OtherSans-Bold", "OtherSans-Bold", "OtherSans-Bold"}},
    };
  }
  ScriptedFontSource source_;
};

TEST_F(SystemFontMapTest, LooksUpFacesByPostScriptName) {
  CSystemFontMap map(source_);
  struct Case {
    const char* name;
    const char* face;
  } cases[] = {
      {"Arial-BoldMT", "Arial"},
      {"ArialMT", "Arial"},
      {"Arial", "Arial"},  // the shortest stored name starting with it: ArialMT
      {"Arial-Black", "Arial Black"},
      {"Arial-BlackItalic", "Arial Black"},  // cut at its last "-"
      {"Helvetica-Bold", "Nimbus Sans"},
      {"Helvetica-Narrow",
       "Nimbus Sans"},  // cut to Helvetica, found exactly before any prefix search
      {"Helvetica-", "Nimbus Sans"},
      {"Other", "Other Sans"},
      {"TimesNewRoman", "Times New Roman"},  // no name table: the face without blanks
      {"TimesNewRoman,Bold", "Times New Roman"},
      {"Symbol,Italic", "Symbol"},
      {"-Symbol", ""},  // a leading "-" is not cut
      {"Courier", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(map.Lookup(c.name), c.face) << c.name;
}

TEST_F(SystemFontMapTest, AnswersDoNotDependOnTheEnumerationOrder) {
  source_.faces = {"Arial", "Arial Black", "Arial,Comma"};
  // A face whose stored names end in a comma, so "Arial,Bold" finds a stored name that it starts
  // with.
  source_.names["Arial,Comma"] = {"Arial,", "Arial,", "Arial,", "Arial,"};
  CSystemFontMap first(source_);
  // Only the order changes: the first and last faces trade places.
  std::swap(source_.faces[0], source_.faces[2]);
  CSystemFontMap second(source_);
  for (const char* name : {"Arial", "Arial,Bold", "Arial-B", "Arial-Bl"}) {
    EXPECT_EQ(first.Lookup(name), second.Lookup(name)) << name;
  }
  EXPECT_EQ(first.Lookup("Arial,Bold"), "Arial,Comma");
  EXPECT_EQ(first.Lookup("Arial-B"), "Arial Black")
      << "shortest of Arial-Black, Arial-BoldMT, Arial-BoldItalicMT";
}

TEST_F(SystemFontMapTest, EnumeratesEachFaceOnceAndAgainAfterClear) {
  CSystemFontMap map(source_);
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.Lookup("ArialMT"), "Arial");
  EXPECT_FALSE(map.IsEmpty());
  // Six distinct faces times four styles; the repeated face is read once, and faces without names
  // still cost four calls each.
  EXPECT_EQ(source_.tableReads, 6 * 4) << "a face reported twice is read once";

  map.Clear();
  EXPECT_TRUE(map.IsEmpty());
  // Changed after Clear, so the lookup succeeds only if the tables are read again.
  source_.names["Arial"][3] = "ArialNewMT";
  EXPECT_EQ(map.Lookup("ArialNewMT"), "Arial");
  EXPECT_EQ(source_.tableReads, 2 * 6 * 4);

  map.EnumerateFonts(false);
  // Every face is already held, so no further table is read.
  EXPECT_EQ(source_.tableReads, 2 * 6 * 4) << "faces already seen are not read again";
}

TEST_F(SystemFontMapTest, AppliesFacesToFontStyles) {
  CSystemFontMap map(source_);
  CFontStyle arial;
  // The ",Bold" suffix must not stop the match, and the old FaceName must be replaced.
  arial.PdfName = "ArialMT,Bold";
  arial.FaceName = "stale";
  CFontStyle unknown;
  unknown.PdfName = "Unknown";
  CItemList styles;
  styles.AddTail(&arial);
  styles.AddTail(&unknown);
  map.ApplyToFontStyles(styles);
  EXPECT_EQ(arial.FaceName, "Arial");
  // A name with no match leaves FaceName empty.
  EXPECT_TRUE(unknown.FaceName.IsEmpty());
}

TEST(SystemFontMapSmoke, RealFonts) {
  CSystemFontMap map;
  map.EnumerateFonts(true);
  // The first lookup doubles as a check that the fonts are installed.
  if (map.Lookup("DejaVuSans") != "DejaVu Sans")
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  EXPECT_EQ(map.Lookup("DejaVuSans-Bold"), "DejaVu Sans");
  EXPECT_EQ(map.Lookup("DejaVuSansMono-Bold"), "DejaVu Sans Mono");
  EXPECT_EQ(map.Lookup("DejaVuSerif-Bold"), "DejaVu Serif");
}

}  // namespace
