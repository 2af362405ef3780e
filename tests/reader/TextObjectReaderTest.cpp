#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/PDModel.h"
#include "reader/FontCache.h"
#include "reader/GlyphLayout.h"
#include "reader/PageReaderState.h"
#include "reader/TextObjectReader.h"
#include "tests/reader/RecordedFragments.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kTextPdf = VESK_TEST_PDF_DIR "/text.pdf";
constexpr const char* kDecodingPdf = VESK_TEST_PDF_DIR "/decoding.pdf";

double D(Fixed value) { return FixedToDouble(value); }

std::vector<RecordedFragment> gRecordedFragments;

struct Run {
  std::u16string text;
  std::int32_t type;
};

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const RecordedFragment& f : gRecordedFragments) runs.push_back(Run{f.text, f.type});
  return runs;
}

std::string Show(const std::vector<Run>& runs) {
  std::string out;
  for (const Run& r : runs) {
    out += "[";
    for (char16_t u : r.text) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "U+%X", static_cast<unsigned>(u));
      out += u >= 0x20 && u < 0x7F ? std::string(1, static_cast<char>(u)) : hex;
    }
    out += ":" + std::to_string(r.type) + "]";
  }
  return out;
}

class TextObjectReaderTest : public ::testing::Test {
 protected:
  explicit TextObjectReaderTest(const char* path = kTextPdf) : pdf(path) {}

  // Reads the text objects of a page of text.pdf (pages from 0) the way the page reader does.
  void Read(int index, std::int32_t options = 0x11) {
    container = std::make_unique<CPageContainer>();
    PageReaderState state(container.get(), options, -1);
    state.clipRect.SetRect(-10000, 10000, 10000, -10000);
    PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), index);
    ContentCallbacks callbacks{};
    callbacks.size = sizeof(ContentCallbacks);
    callbacks.text = &OnTextObject;
    CallHost<pdmodel::EnumPageContent>(page, &callbacks, &state);
    CallHost<pdmodel::ReleasePage>(page);
    gRecordedFragments = RecordFragments(*container);
  }

  const RecordedFragment& Fragment(const std::u16string& text) {
    for (const RecordedFragment& f : gRecordedFragments) {
      if (f.text == text) return f;
    }
    ADD_FAILURE() << "no run of that text";
    return gRecordedFragments.front();
  }

  std::vector<int> HiddenIds() {
    std::vector<int> ids;
    for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
      auto* phrase = static_cast<CPhrase*>(container->Phrases.GetNext(at));
      if (phrase->Mark == MARK_HIDDEN) ids.push_back(phrase->Id);
    }
    return ids;
  }

  TestHost test;
  TestDocument pdf;
  std::unique_ptr<CPageContainer> container;
};

TEST_F(TextObjectReaderTest, PagesGiveTheirRuns) {
  const struct {
    int page;
    std::string runs;
  } cases[] = {
      // A word; a kern inside a run and a wide gap with a synthetic space of one space width;
      // dashes
      // and dots as runs of their own; Tc and Tz within a run; 0.8 point text skipped; a real
      // space.
      {0, "[Hello:1][AB:1][ :2][C:1][A:1][-:4][B:1][...:3][AB:1][A:1][ :2][B:1]"},
      {1, "[Up:1]"},
      // Type0 with ToUnicode: a code without a mapping keeps the text going; CJK glyphs stand
      // alone.
      {4, "[ABa:1][AU+1B:1][U+4E00:-1][U+4E01:-1]"},
      {5, "[U+1:1][U+2:1]"},
      // Per-code translation: a ligature gives its letters; a code without a mapping decodes
      // through
      // the encoding (no glyph name: its byte).
      {6, "[fiU+2A:1]"},
      // Seen with a space: no synthetic space at that size; at another size, one.
      {7, "[A:1][ :2][B:1][C:1][D:1][E:1][ :2][F:1]"},
      // An unknown glyph name takes the ToUnicode value.
      {8, "[U+E9A:1]"},
  };
  for (const auto& c : cases) {
    Read(c.page);
    EXPECT_EQ(Show(Runs()), c.runs) << "page " << c.page;
  }
}

TEST_F(TextObjectReaderTest, ReadOptionsZeroReadNothing) {
  Read(0, 0);
  EXPECT_TRUE(gRecordedFragments.empty());
}

TEST_F(TextObjectReaderTest, HorizontalRunsSitOnTheBaselineAndSpanTheirGlyphs) {
  Read(0);
  const RecordedFragment& hello = Fragment(u"Hello");
  EXPECT_NEAR(D(hello.phraseBox.left), 72, 0.05);
  EXPECT_NEAR(D(hello.phraseBox.right), 72 + 22.78, 0.05);  // H 722, e 556, l 222, l 222, o 556
  EXPECT_NEAR(D(hello.phraseBox.bottom), 700, 0.01);
  EXPECT_GT(D(hello.phraseBox.top), 706);
  EXPECT_GT(hello.bottomInset, 2);  // the font box reaches below the baseline

  // The synthetic space starts where AB ends and is one space width (278) long.
  const RecordedFragment& space = gRecordedFragments[2];
  EXPECT_NEAR(D(space.phraseBox.left), D(gRecordedFragments[1].phraseBox.right), 0.01);
  EXPECT_NEAR(D(space.phraseBox.right) - D(space.phraseBox.left), 2.78, 0.05);

  // Tz 50 halves the widths; Tc 0.2 adds 0.02 em after A.
  const RecordedFragment& squeezed = gRecordedFragments[8];
  EXPECT_NEAR(D(squeezed.phraseBox.right) - D(squeezed.phraseBox.left),
              (0.667 * 0.5 * 2 + 0.02) * 10, 0.05);
}

TEST_F(TextObjectReaderTest, WordSpacingWidensTheGapAfterASpace) {
  Read(0);
  const std::size_t n = gRecordedFragments.size();
  const FixedRect& space = gRecordedFragments[n - 2].phraseBox;
  const FixedRect& b = gRecordedFragments[n - 1].phraseBox;
  EXPECT_NEAR(D(space.right) - D(space.left), 2.78, 0.05);
  EXPECT_NEAR(D(b.left) - D(space.right), 3, 0.05);  // Tw 3 at size 10
}

TEST_F(TextObjectReaderTest, RotatedTextTurnsItsBox) {
  Read(1);
  const RecordedFragment& up = Fragment(u"Up");
  EXPECT_NEAR(D(up.phraseBox.right), 300, 0.05);
  EXPECT_NEAR(D(up.phraseBox.bottom), 400, 0.05);
  EXPECT_NEAR(D(up.phraseBox.top), 400 + 12.78, 0.05);  // U 722, p 556 up the page
  EXPECT_LT(D(up.phraseBox.left), 294);
}

TEST_F(TextObjectReaderTest, Type3GlyphsUseTheFontMatrix) {
  Read(2);
  const RecordedFragment& ab = Fragment(u"AB");
  // Widths 500 and 600 and the box top 750 through a font matrix of 0.001 (66 in 16.16).
  EXPECT_NEAR(D(ab.phraseBox.right) - D(ab.phraseBox.left), 11 * 66 / 65.536, 0.05);
  EXPECT_NEAR(D(ab.phraseBox.top), 700 + 7.5 * 66 / 65.536, 0.05);
  EXPECT_NEAR(D(ab.phraseBox.bottom), 700, 0.01);
}

TEST_F(TextObjectReaderTest, AType3FontWithoutABoxGetsAnEmBox) {
  Read(10);
  const RecordedFragment& ab = Fragment(u"AB");
  EXPECT_NEAR(D(ab.phraseBox.top), 707.5, 0.01);
  EXPECT_NEAR(D(ab.phraseBox.bottom), 697.5, 0.01);
}

// A font box or matrix from the file past the 16.16 range saturates, and what is measured from it
// saturates with it: the text is still read.
TEST_F(TextObjectReaderTest, Type3FontsPastTheFixedRange) {
  Read(11);  // the box's height past the range, and its height at size 1000 too
  const RecordedFragment& ab = Fragment(u"AB");
  EXPECT_NEAR(D(ab.phraseBox.right) - D(ab.phraseBox.left), 1100 * 66 / 65.536, 0.5);
  EXPECT_NEAR(D(ab.phraseBox.bottom), 100, 0.01);

  Read(12);  // glyphs wider than any page: nothing to read, and no fault
  EXPECT_EQ(Show(Runs()), "");
}

TEST_F(TextObjectReaderTest, SingleGlyphType3FontsSurviveOnlyAlone) {
  // Three uses in a row: the first is read, the second disables the font and drops the first's
  // phrase.
  Read(2);
  EXPECT_EQ(Show(Runs()), "[AB:1][A:1]");
  EXPECT_EQ(HiddenIds(), std::vector<int>{gRecordedFragments[1].id});

  // With ordinary text between them, every use is kept.
  Read(3);
  EXPECT_EQ(Show(Runs()), "[A:1][x:1][A:1][y:1][A:1]");
  EXPECT_TRUE(HiddenIds().empty());
}

TEST_F(TextObjectReaderTest, CompositeWidthsComeFromW) {
  Read(4);
  const RecordedFragment& aba = Fragment(u"ABa");
  EXPECT_NEAR(D(aba.phraseBox.right) - D(aba.phraseBox.left), (0.5 + 0.6 + 0.7) * 10, 0.05);
}

TEST_F(TextObjectReaderTest, VerticalGlyphsGoDownOneEmWithTheAdjustmentBeforeTheirString) {
  Read(5);
  ASSERT_EQ(gRecordedFragments.size(), 2u);
  const FixedRect& first = gRecordedFragments[0].phraseBox;
  const FixedRect& second = gRecordedFragments[1].phraseBox;
  EXPECT_NEAR(D(first.top) - D(second.top), 20 + 10,
              0.05);  // 1000 and a TJ adjustment of 500 at size 20
  EXPECT_NEAR(D(first.left), D(second.left), 0.01);
  EXPECT_NEAR(D(first.top) - D(first.bottom), 20, 0.05);
}

TEST_F(TextObjectReaderTest, ToUnicodeUnitsKeepTheirCodesWidths) {
  Read(6);
  const RecordedFragment& run = Fragment(u"fi\u0002A");
  // fi shares 556; code 2 has width 0 and takes the average of the positive widths (612); A 667.
  EXPECT_NEAR(D(run.phraseBox.right) - D(run.phraseBox.left), 5.56 + 6.12 + 6.67, 0.05);
}

class DecodingTest : public TextObjectReaderTest {
 protected:
  DecodingTest() : TextObjectReaderTest(kDecodingPdf) {}
};

// Each page of decoding.pdf: its runs, and every word as wide as its glyphs (500 units at size 10),
// however many units a glyph gives.
TEST_F(DecodingTest, CodesGiveTheirLettersWithTheirGlyphsAdvances) {
  const double type3 = 5 * 66 / 65.536;  // through the font matrix 0.001 as 16.16
  const struct {
    int page;
    std::string runs;
    std::vector<int> glyphs;  // per word
    double glyphWidth = 5;
  } cases[] = {
      {0, "[The:1][ :2][different:1][ :2][Office:1]", {2, 8, 4}},
      {1, "[The:1][ :2][different:1][ :2][Office:1]", {2, 8, 4}},
      {2, "[U+FB01nd:1][ :2][U+FB02ow:1]", {3, 3}},
      {3, "[U+FB01nd:1][ :2][U+FB02ow:1]", {3, 3}},
      {4, "[CafU+E9:1]", {4}},
      {5, "[CafU+E9:1]", {4}},
      {6, "[Hello!:1]", {6}, type3},
      {7, "[CafU+E9:1]", {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Read(c.page);
    EXPECT_EQ(Show(Runs()), c.runs);
    std::vector<double> widths;
    for (const RecordedFragment& f : gRecordedFragments) {
      if (f.type == TYPE_TEXT) widths.push_back(D(f.phraseBox.right) - D(f.phraseBox.left));
    }
    ASSERT_EQ(widths.size(), c.glyphs.size());
    for (std::size_t i = 0; i < widths.size(); ++i)
      EXPECT_NEAR(widths[i], c.glyphs[i] * c.glyphWidth, 0.05);
  }
}

TEST_F(TextObjectReaderTest, SmallCapitalsSplitAtCaseChangesWithTheirSizes) {
  Read(9);
  // The phrase emission capitalises the lower-case run; its size is scaled once.
  ASSERT_EQ(Show(Runs()), "[H:1][ELLO:1]");
  const double full = 10 * 66 / 65.536;  // the glyph box through 0.001 as 16.16
  EXPECT_NEAR(D(gRecordedFragments[0].size), full, 0.01);
  EXPECT_NEAR(D(gRecordedFragments[1].size), 0.85 * full, 0.01);
}

TEST(GlyphLayoutTest, BoxesThroughATurnedMatrixSpanAllFourCorners) {
  TestHost test;
  const FixedMatrix turn{46341, 46341, -46341, 46341, 0, 0};  // 45 degrees
  FixedRect out{};
  TransformBoxByMatrix(out, turn, FixedRect{0, FixedFromInt(1), FixedFromInt(2), 0});
  EXPECT_NEAR(D(out.left), -0.707, 0.001);
  EXPECT_NEAR(D(out.right), 1.414, 0.001);
  EXPECT_NEAR(D(out.bottom), 0, 0.001);
  EXPECT_NEAR(D(out.top), 2.121, 0.001);  // the right-top corner, which three corners would miss
}

TEST(GlyphLayoutTest, BoxesThroughRectilinearMatricesEqualTheHostsBoundingBox) {
  TestHost test;
  const FixedMatrix cases[] = {
      {kFixedOne, 0, 0, kFixedOne, 0, 0},              // identity
      {76021, 0, 0, 76021, FixedFromInt(72), 46341},   // scaled and moved by fractions
      {-70000, 0, 0, 65000, 12345, -6789},             // mirrored left to right
      {70001, 0, 0, -65537, 0, FixedFromInt(792)},     // upside down, as a page's y axis
      {0, 65539, -70001, 0, FixedFromInt(612), 333},   // a quarter turn
      {0, -65539, 70001, 0, -333, FixedFromInt(612)},  // three quarters
      {-65539, 0, 0, -70001, 1, 1},                    // half a turn
  };
  const FixedRect box{-77777, FixedFromInt(3) + 4321, FixedFromInt(20) + 12345,
                      -FixedFromInt(1) - 999};
  for (const FixedMatrix& m : cases) {
    SCOPED_TRACE(testing::Message() << m.a << " " << m.b << " " << m.c << " " << m.d);
    FixedRect out{};
    TransformBoxByMatrix(out, m, box);
    FixedRect all{};
    CallHost<acrosupport::TransformRect>(&all, &m, &box);
    EXPECT_EQ(out.left, all.left);
    EXPECT_EQ(out.top, all.top);
    EXPECT_EQ(out.right, all.right);
    EXPECT_EQ(out.bottom, all.bottom);
  }
}

TEST(GlyphLayoutTest, CharacterClasses) {
  const struct {
    std::uint16_t unit;
    std::int32_t type;
    bool cjk;
  } cases[] = {
      {0x20, TYPE_SPACE, false},       {0xA0, TYPE_SPACE, false},  {0x3000, TYPE_SPACE, true},
      {0x2D, TYPE_DASH, false},        {0x2212, TYPE_DASH, false}, {0xFF0D, TYPE_DASH, false},
      {0x2E, TYPE_DOT, false},         {0x2026, TYPE_DOT, false},  {0x5F, TYPE_UNDERSCORE, false},
      {0xFE4E, TYPE_UNDERSCORE, true}, {0x41, TYPE_TEXT, false},   {0x4E00, TYPE_TEXT, true},
      {0xFFEF, TYPE_TEXT, true},       {0xFFF0, TYPE_TEXT, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterClass(c.unit), c.type) << std::hex << c.unit;
    EXPECT_EQ(IsCJKChar(c.unit), c.cjk) << std::hex << c.unit;
  }
  std::uint16_t text[] = {u'a', 0xE9, 0xF7, 0xFF, u'Z', 0};
  UpperCaseLatin1(text);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), u"A\u00C9\u00F7\u00FFZ");
}

}  // namespace
