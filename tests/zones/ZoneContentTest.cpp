/*
 * Tests how zones collect the page content inside them and how they draw its highlight. A scripted
 * page reader, installed through `gPageReader`, builds every page from the phrases in `gScript`.
 * CollectContent then fills the zone's `elements` list from the page. DrawContentHighlight paints
 * into the page view's device context, and `CDrawingRecording` records those calls for the `Blits`
 * filter. DominantAngle and FixPhraseTypes are also tested on their own. A final fixture reads a
 * real PDF page with the real reader.
 */
#include <string>
#include <vector>

#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/win/Gdi.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneContent.h"
#include "reader/PageContentReader.h"
#include "tests/support/ValuePrinters.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Describes one phrase. A bare box gives an unrotated text phrase reading "word" with no flags.
struct PhraseSpec {
  CFloatRect box;
  float rotation = 0;
  int type = TYPE_TEXT;
  std::u16string text = u"word";
  std::uint32_t flags = 0;
};

// The 8 is the font size that the descent check further down relies on. The u16string's code units
// are passed as WCHAR, which is 16 bits on Windows. The returned phrase goes to whichever list the
// caller adds it to.
CPhrase* MakePhrase(const PhraseSpec& spec, CFontStyle* style) {
  return new CPhrase(1, spec.rotation, 0, kNoColor,
                     reinterpret_cast<const WCHAR*>(spec.text.c_str()), spec.type, spec.flags,
                     style, 8, spec.box, 0);
}

// A page reader double: every page holds the scripted phrases, in a font whose descent is 0.25.
struct ReaderScript {
  // `reads` counts reader calls; a non-zero `raise` makes the reader raise that code before
  // building anything.
  std::vector<PhraseSpec> phrases;
  int reads = 0;
  ErrorCode raise = 0;
};
ReaderScript gScript;

// Each call builds one page container holding a single font style with Metric3 0.25 and one phrase
// per spec, all sharing that style. It returns 0 after appending the page to the result.
std::int32_t ScriptedReader(DocHandle, std::int32_t, std::int32_t, CDocObjs* result, std::int32_t,
                            std::int32_t) {
  ++gScript.reads;
  if (gScript.raise != 0) HostRaise(gScript.raise);
  auto* page = new CPageContainer();
  auto* style = new CFontStyle();
  style->Metric3 = 0.25f;
  page->FontStyles.AddTail(style);
  for (const PhraseSpec& spec : gScript.phrases) page->Phrases.AddTail(MakePhrase(spec, style));
  result->PageContainers.AddTail(page);
  return 0;
}

// Narrows each code unit to a char, which is enough for the ASCII words used here.
std::vector<std::string> Texts(const CItemList& phrases) {
  std::vector<std::string> out;
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
    const auto* phrase = static_cast<const CPhrase*>(phrases.GetNext(at));
    std::string text;
    for (int i = 0; i < phrase->Text.GetLength(); ++i) text += static_cast<char>(phrase->Text[i]);
    out.push_back(text);
  }
  return out;
}

std::vector<const CPhrase*> Phrases(const CItemList& list) {
  std::vector<const CPhrase*> out;
  for (ItemPosition at = list.GetHeadPosition(); at != nullptr;)
    out.push_back(static_cast<const CPhrase*>(list.GetNext(at)));
  return out;
}

// Zones on page 0 of the ten-page document, whose pages the scripted reader fills.
class ZoneContentTest : public ZoneTest {
 protected:
  // Each test starts with an empty script and a new read pass. The preferences are saved and then
  // set so that highlighting is on and text, table and graphic zones each get a distinct pure
  // colour. The destructor removes the reader and restores the saved preferences.
  ZoneContentTest() {
    gScript = ReaderScript{};
    gPageReader = &ScriptedReader;
    BeginPageReadPass();
    savedPrefs_ = gPrefs;
    gPrefs.HighlightText = 1;
    gPrefs.TextColor = MakeRgb(255, 0, 0);
    gPrefs.TableColor = MakeRgb(0, 255, 0);
    gPrefs.GraphicColor = MakeRgb(0, 0, 255);
  }
  ~ZoneContentTest() override {
    gPageReader = nullptr;
    gPrefs = savedPrefs_;
  }

  // Converts a page rectangle with the same host call the drawing code uses, so expected and
  // actual device coordinates match.
  DeviceRect Device(const FixedRect& rect) {
    CallHost<acroview::SetConversionPage>(pageView, 0);
    DeviceRect device{};
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    return device;
  }
  // Turns points into 16.16 fixed values, so 10 becomes 655360.
  DeviceRect Device(float left, float top, float right, float bottom) {
    return Device(FixedRect{static_cast<Fixed>(left * 65536), static_cast<Fixed>(top * 65536),
                            static_cast<Fixed>(right * 65536), static_cast<Fixed>(bottom * 65536)});
  }
  DeviceContext Dc() { return test.host().Ports().ContextOf(pageView); }
  // Keeps only recorded PatternBlit calls carrying the a50065 operand, which are the inverted
  // highlight boxes.
  std::vector<std::string> Blits() {
    std::vector<std::string> out;
    for (const std::string& call : recording.Calls(Dc()))
      if (call.rfind("PatternBlit", 0) == 0 && call.find("a50065") != std::string::npos)
        out.push_back(call);
    return out;
  }
  // Formats the expected call as left, top, width and height. For example, left 10, top 20, right
  // 40 and bottom 50 give "PatternBlit 10 20 30 30 a50065".
  static std::string Blit(const DeviceRect& r) {
    return "PatternBlit " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + " a50065";
  }
  // Draws with an update area of 600 by 700 device units at the origin.
  void Highlight(CZoneAnnot* zone) {
    CallHost<acroview::SetConversionPage>(pageView, 0);
    const DeviceRect update{0, 0, 600, 700};
    zone->DrawContentHighlight(pageView, &update);
  }

  CDrawingRecording recording;

 private:
  Preferences savedPrefs_{};
};

// The zone spans x 0 to 100. "whole" lies fully inside and "half" only 50% inside. "threequarters"
// (25 to 125) is exactly 75% inside and is left out, so the share must exceed three quarters.
// "more" (24 to 124) is 76% inside and is taken. The zero-width box is dropped, and the taken
// phrases keep their page order.
TEST_F(ZoneContentTest, PhrasesMoreThanThreeQuartersInsideAreTakenInPageOrder) {
  // The zone spans x 0..100; each phrase is 100 wide, on its own line so that none are joined.
  auto row = [](float left, float y, const char16_t* text) {
    return PhraseSpec{CFloatRect(left, y, left + 100, y - 5), 0, TYPE_TEXT, text};
  };
  gScript.phrases = {row(0, 95, u"whole"),
                     row(50, 85, u"half"),
                     row(25, 75, u"threequarters"),
                     row(24, 65, u"more"),
                     row(-100, 55, u"outside"),
                     PhraseSpec{CFloatRect(10, 45, 10, 40), 0, TYPE_TEXT, u"zeroarea"}};
  RecordingZone* zone = AddZone(0, 0, 100, 100, 0);
  EXPECT_TRUE(zone->CollectContent(false));
  EXPECT_EQ(Texts(zone->elements), (std::vector<std::string>{"whole", "more"}));

  // A new collection starts empty; a "Rect" change drops the copies.
  EXPECT_TRUE(zone->CollectContent(true));
  EXPECT_EQ(zone->elements.GetCount(), 2);
  zone->SetRect(0, FixedFromInt(50), FixedFromInt(50), 0);
  EXPECT_TRUE(zone->elements.IsEmpty());
  EXPECT_EQ(gScript.reads, 1);
}

// Counts phrases per direction 0, 90, 180 and 270 and returns the one with most; a tie goes to the
// larger angle. For example, {0, 0, 90, 90} gives 90, and two each at 90, 180 and 270 give 270. An
// empty list gives 0, as does a list with no phrase in a counted direction.
TEST(DominantAngleTest, MostPhrasesWinTiesGoToTheLargerAngleAndNoneGivesZero) {
  const struct {
    std::vector<float> rotations;
    int angle;
  } cases[] = {
      {{0, 0, 90, 90}, 90},
      {{0, 0, 0, 90, 180, 270}, 0},
      {{0, 90, 90, 180, 180, 270, 270}, 270},
      {{0, 180, 180}, 180},
      {{}, 0},
      {{45, 45, 45}, 0},  // no phrase in a counted direction
      {{359.6f, 89.4f, 89.4f}, 0},
      {{-90, -90, 90}, 90},          // rounding truncates toward zero: -89.5 is no direction
      {{450, 269.5f, 269.5f}, 270},  // rotations round to whole degrees and wrap
  };
  for (const auto& c : cases) {
    COwningItemList phrases;
    // Only the rotation matters here, so each phrase has an empty box and no style.
    for (float r : c.rotations) phrases.AddTail(MakePhrase(PhraseSpec{{}, r}, nullptr));
    EXPECT_EQ(DominantAngle(phrases), c.angle) << ::testing::PrintToString(c.rotations);
  }
}

// Phrases a and b are at 0 and c and d at 90, so 90 wins the tie. When turning, every box is
// rotated by the vertical offset minus 90: -90 for a horizontal zone and 0 for a vertical one, and
// every rotation becomes 0. Collecting without turning leaves boxes and rotations as on the page.
TEST_F(ZoneContentTest, TurningSetsTheCopiesUprightByTheDominantDirection) {
  const CFloatRect a(10, 90, 20, 80), b(30, 60, 40, 50), c(60, 90, 70, 60), d(80, 40, 90, 10);
  gScript.phrases = {{a, 0, TYPE_TEXT, u"a"},
                     {b, 0, TYPE_TEXT, u"b"},
                     {c, 90, TYPE_TEXT, u"c"},
                     {d, 90, TYPE_TEXT, u"d"}};
  const struct {
    int vertical;
    bool turn;
    float angle;  // by which the boxes turn
    bool upright;
  } cases[] = {
      {0, true, -90, true},  // two at 0, two at 90: 90 wins
      {1, true, 0, true},    // vertical: 90 - 90
      {0, false, 0, false},  // collected for the highlight: page orientation kept
  };
  for (const auto& k : cases) {
    RecordingZone* zone = AddZone(0, 0, 100, 100, 0);
    zone->SetIntValue("Vertical", k.vertical);
    ASSERT_TRUE(zone->CollectContent(k.turn));
    const std::vector<const CPhrase*> got = Phrases(zone->elements);
    ASSERT_EQ(got.size(), 4u);
    const float rotations[] = {0, 0, 90, 90};
    const CFloatRect boxes[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      CFloatRect expected = boxes[i];
      expected.RotateRect(k.angle);
      EXPECT_TRUE(SameRect(got[i]->Box, expected)) << "vertical " << k.vertical << " phrase " << i;
      EXPECT_EQ(got[i]->Rotation, k.upright ? 0 : rotations[i]);
    }
  }

  // All upright already, in a vertical zone: a quarter turn the other way.
  gScript.phrases = {{a, 0, TYPE_TEXT, u"a"}};
  // A new pass on another page, so the changed script is read afresh rather than reused.
  BeginPageReadPass();
  RecordingZone* zone = AddZone(1, 0, 100, 100, 0);
  zone->SetIntValue("Vertical", 1);
  ASSERT_TRUE(zone->CollectContent(true));
  CFloatRect expected = a;
  expected.RotateRect(90);
  EXPECT_TRUE(SameRect(static_cast<const CPhrase*>(zone->elements.GetHead())->Box, expected));
}

// Each row puts a phrase with the given flags before the run under test and checks the run's type
// and CJK flag afterwards. In text zones, two spaces, two dashes or two underscores become text,
// while one or three stay. In table zones, spaces stay, and three dots or two underscores become
// text. Graphic zones and type 5 change nothing. Of the converted runs that follow a CJK phrase,
// the spaces and underscores take its flag and the dots do not.
TEST(FixPhraseTypesTest, ShortFillerRunsBecomeTextByZoneType) {
  const struct {
    int zoneType, type;
    std::u16string text;
    std::uint32_t previousFlags;
    int wantType;
    bool wantCjk;
  } cases[] = {
      {ZONE_TEXT, TYPE_SPACE, u"  ", PHRASE_CJK, TYPE_TEXT, true},
      {ZONE_TEXT, TYPE_SPACE, u"  ", 0, TYPE_TEXT, false},
      {ZONE_TEXT, TYPE_SPACE, u" ", 0, TYPE_SPACE, false},
      {ZONE_TEXT, TYPE_SPACE, u"   ", 0, TYPE_SPACE, false},
      {ZONE_TABLE, TYPE_SPACE, u"  ", 0, TYPE_SPACE, false},
      {ZONE_TABLE, TYPE_DOT, u"...", PHRASE_CJK, TYPE_TEXT, false},
      {ZONE_TABLE, TYPE_DOT, u"....", 0, TYPE_DOT, false},
      {ZONE_TEXT, TYPE_DASH, u"--", 0, TYPE_TEXT, false},
      {ZONE_TEXT, TYPE_DASH, u"---", 0, TYPE_DASH, false},
      {ZONE_TABLE, TYPE_UNDERSCORE, u"__", PHRASE_CJK, TYPE_TEXT, true},
      {ZONE_TEXT, TYPE_UNDERSCORE, u"___", PHRASE_CJK, TYPE_UNDERSCORE, false},
      {ZONE_GRAPHIC, TYPE_DOT, u".", 0, TYPE_DOT, false},
      {ZONE_GRAPHIC, TYPE_SPACE, u"  ", PHRASE_CJK, TYPE_SPACE, false},
      {5, TYPE_DASH, u"-", 0, TYPE_DASH, false},
  };
  // A host for the zones built here without the ZoneTest fixture.
  TestHost test;
  for (const auto& c : cases) {
    CZoneAnnot zone(0, FixedFromInt(10), FixedFromInt(10), 0);
    zone.SetIntValue("ZoneType", c.zoneType);
    // The phrase before the run only supplies previousFlags.
    zone.elements.AddTail(MakePhrase(PhraseSpec{{}, 0, TYPE_TEXT, u"x", c.previousFlags}, nullptr));
    auto* phrase = MakePhrase(PhraseSpec{{}, 0, c.type, c.text}, nullptr);
    zone.elements.AddTail(phrase);
    zone.FixPhraseTypes();
    const std::string row = "zone " + std::to_string(c.zoneType) + " type " +
                            std::to_string(c.type) + " length " + std::to_string(c.text.size());
    EXPECT_EQ(phrase->Type, c.wantType) << row;
    EXPECT_EQ((phrase->Flags & PHRASE_CJK) != 0, c.wantCjk) << row;
  }

  // A run that took the flag passes it on.
  CZoneAnnot zone(0, FixedFromInt(10), FixedFromInt(10), 0);
  zone.SetIntValue("ZoneType", ZONE_TEXT);
  for (const PhraseSpec& spec :
       {PhraseSpec{{}, 0, TYPE_TEXT, u"x", PHRASE_CJK}, PhraseSpec{{}, 0, TYPE_SPACE, u"  "},
        PhraseSpec{{}, 0, TYPE_UNDERSCORE, u"_"}})
    zone.elements.AddTail(MakePhrase(spec, nullptr));
  zone.FixPhraseTypes();
  EXPECT_NE(static_cast<CPhrase*>(zone.elements.GetTail())->Flags & PHRASE_CJK, 0u);
}

// A reader that raises makes CollectContent return false. It empties the list, dropping the phrase
// placed there beforehand, shows one alert with code 14 and leaves no frame open.
TEST_F(ZoneContentTest, AReadingFailureIsShownOnceAndLeavesNoContent) {
  gScript.phrases = {{CFloatRect(10, 90, 20, 80)}};
  gScript.raise = kErrBadArgument;
  RecordingZone* zone = AddZone(0, 0, 100, 100, 0);
  zone->elements.AddTail(MakePhrase(PhraseSpec{}, nullptr));
  EXPECT_FALSE(zone->CollectContent(true));
  EXPECT_TRUE(zone->elements.IsEmpty());
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 14)"), std::string::npos)
      << test.host().Alerts()[0].text;
  EXPECT_EQ(test.host().FrameDepth(), 0u);

  // Without a page there is nothing to read, and that is no failure.
  CZoneAnnot loose(0, FixedFromInt(10), FixedFromInt(10), 0);
  EXPECT_TRUE(loose.CollectContent(true));
  EXPECT_TRUE(loose.elements.IsEmpty());
  EXPECT_EQ(test.host().Alerts().size(), 1u);
}

// A descent of 0.25 at size 8 widens each text box by 2 points on its lower side, which depends on
// the rotation. At 0 the bottom moves from 80 to 78, at 90 the right from 50 to 52, at 180 the top
// from 90 to 92, and at 270 the left from 85 to 83. The 45-degree box keeps its size, and the
// space phrase gets no blit.
TEST_F(ZoneContentTest, TextBoxesAreInvertedOnceAndWidenedBelowTheirText) {
  // Descent 0.25 at size 8: 2 points below the text, by rotation.
  gScript.phrases = {
      {CFloatRect(10, 90, 30, 80), 0, TYPE_TEXT, u"r0"},
      {CFloatRect(40, 90, 50, 70), 90, TYPE_TEXT, u"r90"},
      {CFloatRect(60, 90, 80, 80), 180, TYPE_TEXT, u"r180"},
      {CFloatRect(85, 90, 95, 70), 270, TYPE_TEXT, u"r270"},
      {CFloatRect(10, 60, 30, 50), 45, TYPE_TEXT, u"r45"},
      {CFloatRect(40, 60, 50, 50), 0, TYPE_SPACE, u" "},
  };
  RecordingZone* zone = AddZone(0, 0, 100, 100, 0);
  Highlight(zone);
  EXPECT_EQ(Blits(),
            (std::vector<std::string>{Blit(Device(10, 90, 30, 78)), Blit(Device(40, 90, 52, 70)),
                                      Blit(Device(60, 92, 80, 80)), Blit(Device(83, 90, 95, 70)),
                                      Blit(Device(10, 60, 30, 50))}));
  const DeviceRect r0 = Device(10, 90, 30, 78);
  // Inside an inverted box the pixel takes the system highlight colour.
  EXPECT_EQ(PixelAt(Dc(), r0.left + 1, r0.top + 1), GetSystemColor(kSysColorHighlight));
  // Outline in the zone colour and the three handles; the brush and clip are the host's again.
  const DeviceRect z = Device(0, 100, 100, 0);
  EXPECT_EQ(PixelAt(Dc(), z.left + 1, z.bottom - 5), MakeRgb(255, 0, 0));
  EXPECT_EQ(PixelAt(Dc(), z.right - 5, z.bottom - 5), MakeRgb(255, 0, 0));
  EXPECT_EQ(PixelAt(Dc(), z.right - 5, z.top + 5), MakeRgb(255, 0, 0));
  EXPECT_EQ(PixelAt(Dc(), z.left + 5, z.top + 5), MakeRgb(255, 255, 255));  // the label's corner
  // No drawing port is left acquired and no saved device-context state remains.
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
  EXPECT_FALSE(RestoreDCState(Dc()));
  EXPECT_TRUE(test.host().Alerts().empty());

  // Overlapping boxes: the second paints only what the first left, so the overlap stays
  // highlighted.
  gScript.phrases = {{CFloatRect(10, 40, 40, 30)}, {CFloatRect(20, 40, 50, 30)}};
  RecordingZone* overlap = AddZone(3, 0, 100, 100, 0);
  CallHost<acroview::SetConversionPage>(pageView, 3);
  const DeviceRect update{0, 0, 600, 700};
  FixedRect first{FixedFromInt(10), FixedFromInt(40), FixedFromInt(40), FixedFromInt(30)};
  DeviceRect shared{};
  overlap->DrawContentHighlight(pageView, &update);
  CallHost<acroview::SetConversionPage>(pageView, 3);
  CallHost<acroview::PageToDeviceRect>(pageView, &first, &shared);
  // The sampled point, 2 units inside the first box's right edge, lies in both boxes.
  EXPECT_EQ(PixelAt(Dc(), shared.right - 2, shared.top + 2), GetSystemColor(kSysColorHighlight));
}

// A graphic zone is inverted as one block, the zone's device area inset by 3 on every side,
// whatever its phrases, and is outlined in GraphicColor.
TEST_F(ZoneContentTest, GraphicZonesAndHighlightOffShowOutlineAndHandles) {
  gScript.phrases = {{CFloatRect(10, 90, 30, 80)}};
  RecordingZone* graphic = AddZone(0, 0, 100, 100, 0, ZONE_GRAPHIC);
  Highlight(graphic);
  const DeviceRect z = Device(0, 100, 100, 0);
  EXPECT_EQ(Blits(),
            std::vector<std::string>{Blit(DeviceRect{
                static_cast<std::int16_t>(z.left + 3), static_cast<std::int16_t>(z.top + 3),
                static_cast<std::int16_t>(z.right - 3), static_cast<std::int16_t>(z.bottom - 3)})});
  EXPECT_EQ(PixelAt(Dc(), z.left + 1, z.top + 1), MakeRgb(0, 0, 255));

  // Highlight off: no inverted area, but outline and handles, and the page read once.
  gPrefs.HighlightText = 0;
  RecordingZone* text = AddZone(3, 0, 100, 100, 0, ZONE_TEXT);
  const size_t before = Blits().size();
  CallHost<acroview::SetConversionPage>(pageView, 3);
  const DeviceRect update{0, 0, 600, 700};
  text->DrawContentHighlight(pageView, &update);
  text->DrawContentHighlight(pageView, &update);
  EXPECT_EQ(Blits().size(), before);
  EXPECT_EQ(text->elements.GetCount(), 1);
  EXPECT_EQ(gScript.reads, 2);  // once per page
  EXPECT_TRUE(test.host().Alerts().empty());
}

// A drawing port whose fields are all zero, so it has no device context.
DrawingPort gNoContextPort{};
int gReleases = 0;

// Shows that a failing highlight still gives back the drawing port and the device-context state.
TEST_F(ZoneContentTest, HostErrorsInTheHighlightGiveThePortAndTheDeviceContextBack) {
  gScript.phrases = {{CFloatRect(10, 90, 30, 80)}};
  RecordingZone* zone = AddZone(0, 0, 100, 100, 0);

  // A raise after the brush and clip were set: one alert, the host's state restored, the port back.
  Highlight(zone);
  const size_t calls = recording.Calls(Dc()).size();
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::PageToDeviceRect>(
          +[](PageViewHandle, const FixedRect*, DeviceRect*) { Host::Raise(kErrBadArgument); });
  Highlight(zone);
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 15)"), std::string::npos);
  EXPECT_GT(recording.Calls(Dc()).size(), calls);
  EXPECT_FALSE(RestoreDCState(Dc()));
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
  EXPECT_EQ(test.host().FrameDepth(), 0u);

  // A port without a device context is given back before the alert.
  gReleases = 0;
  test.host().Served(TableId::AcroView).Serve<acroview::AcquireDrawingPort>(+[](PageViewHandle) {
    return &gNoContextPort;
  });
  test.host().Served(TableId::AcroView).Serve<acroview::ReleaseDrawingPort>(+[](DrawingPort* port) {
    if (port == &gNoContextPort) ++gReleases;
  });
  test.host().Alerts().clear();
  zone->DrawContentHighlight(pageView, nullptr);
  EXPECT_EQ(gReleases, 1);
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 15)"), std::string::npos);
}

// The real reader on a page with two words side by side and one turned by a quarter.
class ZoneReadingTest : public ZoneTest {
 protected:
  // The real reader installed on a PDF whose page holds the words used below.
  ZoneReadingTest() : ZoneTest(VESK_TEST_PDF_DIR "/zones.pdf") {
    InstallPageReader();
    BeginPageReadPass();
  }
  ~ZoneReadingTest() override { gPageReader = nullptr; }
};

// A zone over x 0 to 100 and y 0 to 60 collects only "Left". The zone over x 85 to 105 and y 10 to
// 50 holds the turned word. After collection that word has rotation 0 and a box wider than tall.
TEST_F(ZoneReadingTest, AZoneCollectsTheWordsOfItsOwnAreaOfARealPage) {
  RecordingZone* left = AddZone(0, 0, 100, 60, 0);
  ASSERT_TRUE(left->CollectContent(true));
  EXPECT_EQ(Texts(left->elements), std::vector<std::string>{"Left"});

  RecordingZone* up = AddZone(0, 85, 50, 105, 10);
  ASSERT_TRUE(up->CollectContent(true));
  ASSERT_EQ(Texts(up->elements), std::vector<std::string>{"Up"});
  const auto* turned = static_cast<const CPhrase*>(up->elements.GetHead());
  EXPECT_EQ(turned->Rotation, 0);
  EXPECT_GT(turned->Box.Width(), turned->Box.Height());  // lies along its reading direction now
  EXPECT_TRUE(test.host().Alerts().empty());
}

}  // namespace
