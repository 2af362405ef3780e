/*
 * Drives phrase emission and phrase normalisation directly, without a document. The fixture fills
 * a PageReaderState, a font cache entry and a text object by hand. Emit passes each fragment to
 * EmitTextFragment, which adds the phrases it accepts, and their shared styles, to the fixture's
 * container. The tests change one field of entry, info or state between calls to see its effect.
 * The later tests build CPhrase lists through Phrases and run NormalizePhrases on them, checking
 * joins, fractions and raised scripts by count, text, flags and box.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "platform/hostapi/Base.h"
#include "reader/GlyphLayout.h"
#include "reader/GraphicRect.h"
#include "reader/PageReaderState.h"
#include "reader/PhraseEmission.h"
#include "reader/PhraseNormalisation.h"
#include "tests/support/TestHost.h"

namespace {

// Arguments are left, top, right and bottom in points, each scaled by 65536 into 16.16 fixed point
// and truncated toward zero.
FixedRect Box(double l, double t, double r, double b) {
  auto f = [](double v) { return static_cast<Fixed>(v * 65536); };
  return FixedRect{f(l), f(t), f(r), f(b)};
}

// Reads the phrase text as 16-bit units up to the first zero unit.
std::u16string TextOf(const CPhrase* p) {
  return std::u16string(reinterpret_cast<const char16_t*>(p->Text.GetString()));
}

// A reader-state fixture: a page of 0..600, a font entry and a text object filled in by hand.
class PhraseEmissionTest : public ::testing::Test {
 protected:
  // The clip and a 15 by 15 cell grid both cover the 600-point page, and the identity text matrix
  // and CTM make fragment boxes equal to page coordinates.
  PhraseEmissionTest() {
    state.clipRect.SetRect(0, 600, 600, 0);
    state.cellGrid = std::make_unique<CCellGrid>(CFloatRect(0, 600, 600, 0), 15, 15);
    std::strcpy(entry.baseName, "Arial,BoldItalic");
    entry.subtype = AtomOf("TrueType");
    entry.metrics.avgWidth = 500;
    info.font = &entry;
    info.size = FixedFromInt(10);
    info.text.textMatrix = FixedMatrix{kFixedOne, 0, 0, kFixedOne, 0, 0};
    info.graphics.ctm = info.text.textMatrix;
    info.graphics.fillSpace = info.graphics.strokeSpace = AtomOf("DeviceGray");
  }
  // The look is recomputed before every fragment, so a change to entry or info between calls takes
  // effect. The same box is passed as both of EmitTextFragment's boxes.
  void Emit(const char16_t* text, const FixedRect& box) {
    // As the layout reads it before a text object's first run.
    info.look = LookOfTextObject(info, nullptr);
    EmitTextFragment(box, box, reinterpret_cast<const std::uint16_t*>(text), TYPE_TEXT, info,
                     state);
  }
  // k must be less than the number of phrases; nothing here checks it.
  CPhrase* At(int k) {
    ItemPosition at = container.Phrases.GetHeadPosition();
    for (int i = 0; i < k; ++i) container.Phrases.GetNext(at);
    return static_cast<CPhrase*>(container.Phrases.GetAt(at));
  }

  TestHost test;
  FontCacheEntry entry;
  TextObjectInfo info;
  CPageContainer container;
  // container is declared before state, so it is already constructed when state receives its
  // address.
  PageReaderState state{&container, 0x11, -1};
};

// With the clip's right edge at 50, the first box (40 to 60) has 10 of its 20 points inside,
// exactly 50 percent, and is dropped. The second box (39 to 59) has 11 of 20 inside, 55 percent,
// and is kept.
TEST_F(PhraseEmissionTest, ClipCoverageMustExceedHalf) {
  state.clipRect.SetRect(0, 600, 50, 0);
  Emit(u"half", Box(40, 110, 60, 100));  // exactly half inside
  Emit(u"more", Box(39, 110, 59, 100));  // 55 percent inside
  ASSERT_EQ(container.Phrases.GetCount(), 1);
  EXPECT_EQ(TextOf(At(0)), u"more");
}

TEST_F(PhraseEmissionTest, OverprintingMarksCoveredTextOnly) {
  // The same word twice in the same colour: the first is hidden, the second bold.
  Emit(u"word", Box(100, 110, 140, 100));
  Emit(u"word", Box(100, 110, 140, 100));
  EXPECT_EQ(At(0)->Mark, MARK_HIDDEN);
  // The second copy is not marked; instead its style gains the bold flag.
  EXPECT_NE(At(1)->Style->Flags & STYLE_BOLD, 0u);
  // A one-letter overlay inside a longer word leaves the word alone.
  Emit(u"longword", Box(200, 110, 280, 100));
  Emit(u"o", Box(210, 110, 220, 100));
  EXPECT_EQ(At(2)->Mark, MARK_NORMAL);
}

TEST_F(PhraseEmissionTest, NearBackgroundTextByOption) {
  state.graphicRects.AddTail(new CGraphicRect(CFloatRect(0, 600, 600, 0), 0));  // a black fill
  Emit(u"kept", Box(100, 110, 140, 100));
  ASSERT_EQ(container.Phrases.GetCount(), 1);
  EXPECT_EQ(At(0)->BackColor, 0xFFFFFFu);
  // With these options, a phrase over the black fill is not emitted, while under the fixture's
  // options the first one was kept with a white back colour.
  state.readOptions = 0x21;
  Emit(u"dropped", Box(100, 310, 140, 300));
  EXPECT_EQ(container.Phrases.GetCount(), 1);
}

TEST_F(PhraseEmissionTest, StyleNameSuffixAndSharing) {
  Emit(u"a", Box(100, 110, 110, 100));
  info.graphics.fillColor[0] = kFixedOne / 2;  // another colour shares the style
  Emit(u"b", Box(100, 210, 110, 200));
  ASSERT_EQ(container.FontStyles.GetCount(), 1);
  const CFontStyle* s = At(0)->Style;
  // The "BoldItalic" suffix is cut from the name, leaving the comma, and is turned into the bold
  // and italic flags.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s->PdfName.GetString())), u"Arial,");
  EXPECT_EQ(s->Flags & (STYLE_BOLD | STYLE_ITALIC), STYLE_BOLD | STYLE_ITALIC);
  EXPECT_EQ(At(1)->Style, s);
}

// What a font's name and subtype say is kept between runs; a changed record is read again.
TEST_F(PhraseEmissionTest, StyleFollowsAChangedFontRecord) {
  Emit(u"a", Box(100, 110, 110, 100));
  std::strcpy(entry.baseName, "Courier");
  Emit(u"b", Box(100, 210, 110, 200));
  entry.subtype = AtomOf("Type1");
  Emit(u"c", Box(100, 310, 110, 300));
  // Changing the base name and then the subtype each produce a new style, so three phrases give
  // three styles.
  ASSERT_EQ(container.FontStyles.GetCount(), 3);
  EXPECT_EQ(At(0)->Style->Kind, FONT_TRUETYPE);
  const CFontStyle* plain = At(1)->Style;
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(plain->PdfName.GetString())),
            u"Courier");
  EXPECT_EQ(plain->Flags & (STYLE_BOLD | STYLE_ITALIC), 0u);
  EXPECT_EQ(At(2)->Style->Kind, FONT_TYPE1);
}

TEST_F(PhraseEmissionTest, SmallCapitalsScaleTheStyleOnce) {
  entry.smallCaps = 1;
  entry.hasToUnicode = 1;  // the glyph layout did not size these runs
  // Each box is 10 points high and 20 points above the previous one.
  for (int k = 0; k < 3; ++k) Emit(u"ello", Box(100, 110 + 20 * k, 140, 100 + 20 * k));
  ASSERT_EQ(container.Phrases.GetCount(), 3);
  // Small capitals are uppercased and shrunk from size 10 to 8.5, and the box top drops by the 1.5
  // difference, from 110 to 108.5. All three phrases still share one unscaled style.
  EXPECT_EQ(TextOf(At(2)), u"ELLO");
  EXPECT_NEAR(At(2)->Size, 8.5, 1e-4);
  EXPECT_NEAR(At(0)->Box.top, 110 - 1.5, 1e-4);
  EXPECT_EQ(container.FontStyles.GetCount(), 1);  // the shared style is not scaled per phrase
}

// A Type3 font's widths are in units of its box's height; a side of the box from the file may sit
// at either end of the 16.16 range.
TEST_F(PhraseEmissionTest, Type3WidthsScaleByTheBoxHeight) {
  entry.subtype = AtomOf("Type3");
  entry.isType3 = true;
  constexpr Fixed kLowest = std::numeric_limits<Fixed>::min();
  constexpr Fixed kHighest = std::numeric_limits<Fixed>::max();
  const struct {
    const char* what;
    Fixed top, bottom;
    double height;
  } cases[] = {
      {"ordinary", FixedFromInt(750), FixedFromInt(-250), 1000},
      {"no height", FixedFromInt(5), FixedFromInt(5), 1},
      {"bottom past the range", FixedFromInt(750), kLowest, 750 + 32768},
      {"both sides past the range", kHighest, kLowest, 65536},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    entry.metrics.fontBox = FixedRect{0, c.top, FixedFromInt(1000), c.bottom};
    Emit(u"a", Box(100, 110 + 20 * k, 110, 100 + 20 * k));
    ASSERT_EQ(container.Phrases.GetCount(), ++k);
    // WidthUnit is avgWidth 500 divided by the box height. The heights are 750 − (−250) = 1000,
    // then 1 when top equals bottom, then 750 + 32768 with the bottom at −32768, and about 65536
    // from one extreme to the other. The last two hold only if the subtraction does not wrap in 32
    // bits.
    EXPECT_NEAR(At(k - 1)->Style->WidthUnit, 500 / c.height, 1e-6);
  }
}

TEST_F(PhraseEmissionTest, RenderModesAndRotation) {
  info.text.renderMode = 7;
  Emit(u"none", Box(100, 110, 140, 100));
  info.text.renderMode = 3;
  Emit(u"ghost", Box(100, 110, 140, 100));
  ASSERT_EQ(container.Phrases.GetCount(), 1);
  // Render mode 7 emits nothing, while mode 3 still emits its phrase, marked invisible.
  EXPECT_EQ(At(0)->Mark, MARK_INVISIBLE);

  const struct {
    FixedMatrix m;
    int rotation;
    // A 0.3 shear in the third matrix entry keeps rotation 0 but reports the text as slanted.
    bool slanted;
  } cases[] = {
      {{kFixedOne, 0, 0, kFixedOne, 0, 0}, 0, false},
      {{0, kFixedOne, -kFixedOne, 0, 0, 0}, 90, false},
      {{-kFixedOne, 0, 0, -kFixedOne, 0, 0}, 180, false},
      {{0, -kFixedOne, kFixedOne, 0, 0, 0}, 270, false},
      {{kFixedOne, 0, static_cast<Fixed>(0.3 * kFixedOne), kFixedOne, 0, 0}, 0, true},
  };
  for (const auto& c : cases) {
    bool slanted = false;
    EXPECT_EQ(RotationOfMatrix(c.m, slanted), c.rotation);
    EXPECT_EQ(slanted, c.slanted) << c.rotation;
  }
}

// Synthetic phrases for the normalisation.
struct Phrases {
  CFontStyle style;
  CItemList list;
  ~Phrases() {
    while (!list.IsEmpty()) delete static_cast<CPhrase*>(list.RemoveHead());
  }
  CPhrase* Add(const char16_t* text, CFloatRect box, int type = TYPE_TEXT,
               std::uint32_t flags = 0) {
    auto* p = new CPhrase(1, 0, 0, 0xFFFFFF, reinterpret_cast<const WCHAR*>(text), type, flags,
                          &style, 10, box, list.GetCount() + 1);
    list.AddTail(p);
    return p;
  }
};

TEST(PhraseNormalisationTest, WordPiecesJoinWithinTheGapLimit) {
  const struct {
    float gap;
    int kind;
    std::uint32_t secondFlags;
    int expected;
  } cases[] = {
      {1.2f, FONT_TYPE1, 0, 1},           // below 0.25 x 0.5 x 10
      {1.25f, FONT_TYPE1, 0, 2},          // at the limit
      {2.4f, FONT_TYPE0, 0, 1},           // composite fonts double it
      {1.0f, FONT_TYPE1, PHRASE_CJK, 2},  // two texts whose CJK flag differs
  };
  // The join limit is 0.25 × WidthUnit × size = 0.25 × 0.5 × 10 = 1.25, and only a smaller gap
  // joins. "cd" to "ef" is always a 0.5 gap. So a 1.2 gap gives one phrase, and 1.25 leaves "ab"
  // alone, giving two. Type0 doubles the limit to 2.5, so 2.4 joins. A differing CJK flag keeps
  // "ab" apart even at 1.0.
  for (const auto& c : cases) {
    Phrases p;
    p.style.WidthUnit = 0.5f;
    p.style.Kind = c.kind;
    p.Add(u"ab", CFloatRect(0, 10, 10, 0));
    p.Add(u"cd", CFloatRect(10 + c.gap, 10, 20, 0), TYPE_TEXT, c.secondFlags);
    p.Add(u"ef", CFloatRect(20.5f, 10, 30, 0), TYPE_TEXT, c.secondFlags);
    NormalizePhrases(p.list);
    EXPECT_EQ(p.list.GetCount(), c.expected) << c.gap;
  }
  // A three-piece join reaches the last piece's far side.
  Phrases p;
  p.style.WidthUnit = 0.5f;
  p.Add(u"a", CFloatRect(0, 10, 10, 0));
  p.Add(u"b", CFloatRect(10.5f, 10, 20, 0));
  // The joined phrase's right edge must reach 30, which comes from the third piece. This is a
  // space with the CJK flag, and it still joins.
  p.Add(u" ", CFloatRect(20.5f, 10, 30, 0), TYPE_SPACE, PHRASE_CJK);
  NormalizePhrases(p.list);
  ASSERT_EQ(p.list.GetCount(), 1);
  EXPECT_EQ(static_cast<CPhrase*>(p.list.GetHead())->Box.right, 30);
}

TEST(PhraseNormalisationTest, FractionsAndRaisedScripts) {
  for (char16_t slash : {u'/', u'\u2044', u'\u2215', u'\uFF0F'}) {
    Phrases p;
    p.style.WidthUnit = 0.5f;
    p.Add(u"3", CFloatRect(0, 14, 4, 4));
    const char16_t s[] = {slash, 0};
    p.Add(s, CFloatRect(4.5f, 12, 8, 0));
    p.Add(u"4", CFloatRect(8.5f, 8, 12, -2));
    // Each slash form joins the raised 3 and the lowered 4 into one phrase with the text "3/4".
    // The result carries only the fraction flag and spans from 0 to 12.
    NormalizePhrases(p.list);
    ASSERT_EQ(p.list.GetCount(), 1);
    const auto* f = static_cast<CPhrase*>(p.list.GetHead());
    EXPECT_EQ(TextOf(f), u"3/4");
    EXPECT_EQ(f->Flags, PHRASE_FRACTION);
    EXPECT_EQ(f->Box.left, 0);
    EXPECT_EQ(f->Box.right, 12);
  }
  Phrases p;
  p.style.WidthUnit = 0.1f;
  p.Add(u"x", CFloatRect(0, 10, 5, 0));
  CPhrase* up = p.Add(u"2", CFloatRect(5.5f, 14, 8, 3));
  CPhrase* down = p.Add(u"i", CFloatRect(30, 4, 33, -3));
  // The 2, raised above the x, is flagged as a superscript and gets the x's vertical extent, 0 to
  // 10, even though its 0.5 gap is above the 0.25 join limit here. The lowered i, 25 points
  // further on, gets no flag.
  NormalizePhrases(p.list);
  EXPECT_EQ(up->Flags, PHRASE_SUPERSCRIPT);
  EXPECT_EQ(up->Box.top, 10);
  EXPECT_EQ(up->Box.bottom, 0);
  EXPECT_EQ(down->Flags, 0u);
}

}  // namespace
