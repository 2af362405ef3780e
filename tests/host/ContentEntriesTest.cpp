/*
 * Walks the pages and one form of content.pdf through the content enumeration entries and checks
 * what the host reports for each object. The kRecord procedures turn every call into an Event,
 * reading bounds, graphics state, text state, strings and path segments through the object entries
 * while the handle is still live. Finish then stores the event and runs the test's optional hook
 * inside that same call. Page acquires a page, enumerates it under RunGuarded, releases it and
 * returns the events; Form finds the Fm1 form among page 0's resources. Tests compare the sequence
 * of kinds as one string and Fixed values as doubles within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kContentPdf = VESK_TEST_PDF_DIR "/content.pdf";

double D(Fixed value) { return FixedToDouble(value); }

// One procedure call of an enumeration, with everything the object entries answered during it.
struct Event {
  explicit Event(std::string k, ContentObjectHandle o = nullptr) : kind(std::move(k)), object(o) {}
  std::string kind;  // text, path, image, push, pop, matrix, xobject
  // Valid only inside the procedure call that delivered it; once the enumeration ends, the object
  // entries refuse it with kErrBadArgument.
  ContentObjectHandle object;
  FixedRect box{};
  FixedMatrix matrix{};
  std::string name;
  GraphicsState graphics{};
  TextState text{};
  std::vector<std::pair<std::string, double>> strings;  // bytes, delta in em
  // Filled by kSegments as space-separated operator letters with rounded points, e.g. "m 0,0 l
  // 10,0".
  std::string segments;
  // Flags from PathPaintFlags; left at zero for anything that is not a path.
  std::int32_t paint = 0;
};

struct Recorder {
  std::vector<Event> events;
  std::function<void(Event&)> during;  // runs inside the procedure, after recording
};

// Turns the client data passed to an enumeration entry back into the Recorder the test handed it.
Recorder& Of(void* data) { return *static_cast<Recorder*>(data); }

// The event is stored before the hook runs, so the hook gets the stored copy through back() and
// can use its object while the procedure is still active. Returning true lets the enumeration go
// on.
HostBool Finish(Recorder& r, Event event) {
  r.events.push_back(std::move(event));
  if (r.during) r.during(r.events.back());
  return true;
}

// Bounds and graphics state apply to every object kind, so text, path and image events all start
// here. The struct size is passed so the entry can check it; a wrong size is refused.
Event ObjectEvent(const char* kind, ContentObjectHandle object) {
  Event e{kind, object};
  CallHost<pdmodel::ObjectBounds>(object, &e.box);
  CallHost<pdmodel::ObjectGraphicsState>(object, &e.graphics,
                                         static_cast<std::int32_t>(sizeof(GraphicsState)));
  return e;
}

// Called once for each string of a text object. The bytes are copied with their count so zero
// bytes survive, and the delta is converted from Fixed to em.
HostBool AddString(FontHandle, const std::uint8_t* bytes, std::int32_t count, Fixed delta,
                   void* data) {
  static_cast<Event*>(data)->strings.emplace_back(std::string(bytes, bytes + count), D(delta));
  return true;
}

// Rounds each coordinate to the nearest integer so segment strings compare exactly; for example
// 9.998 prints as "10".
std::string Point(const FixedPoint* p) {
  return std::to_string(static_cast<int>(std::lround(D(p->h)))) + "," +
         std::to_string(static_cast<int>(std::lround(D(p->v))));
}

// Separates segments with one space and adds no leading space before the first.
void Append(void* data, const std::string& text) {
  std::string& segments = static_cast<Event*>(data)->segments;
  segments += (segments.empty() ? "" : " ") + text;
}

// After the size, the slots take move, line, curve, v, y, rect and close in the order their
// letters show. Each one appends its operator and points, and the comma expression returns true so
// the walk continues.
constexpr PathSegmentCallbacks kSegments{
    sizeof(PathSegmentCallbacks),
    [](const FixedPoint* p, void* d) -> HostBool { return Append(d, "m " + Point(p)), true; },
    [](const FixedPoint* p, void* d) -> HostBool { return Append(d, "l " + Point(p)), true; },
    [](const FixedPoint* a, const FixedPoint* b, const FixedPoint* c, void* d) -> HostBool {
      return Append(d, "c " + Point(a) + " " + Point(b) + " " + Point(c)), true;
    },
    [](const FixedPoint* a, const FixedPoint* b, void* d) -> HostBool {
      return Append(d, "v " + Point(a) + " " + Point(b)), true;
    },
    [](const FixedPoint* a, const FixedPoint* b, void* d) -> HostBool {
      return Append(d, "y " + Point(a) + " " + Point(b)), true;
    },
    [](const FixedPoint* o, const FixedPoint* s, void* d) -> HostBool {
      return Append(d, "re " + Point(o) + " " + Point(s)), true;
    },
    [](void* d) -> HostBool { return Append(d, "h"), true; },
};

// Text state and strings must be read here, before Finish, while the handle is still valid.
HostBool OnText(ContentObjectHandle text, void* data) {
  Event e = ObjectEvent("text", text);
  CallHost<pdmodel::TextStateOf>(text, &e.text, static_cast<std::int32_t>(sizeof(TextState)));
  CallHost<pdmodel::EnumTextStrings>(text, &AddString, &e);
  return Finish(Of(data), std::move(e));
}

// Segments are read before the paint flags, both while the path handle is valid.
HostBool OnPath(ContentObjectHandle path, void* data) {
  Event e = ObjectEvent("path", path);
  CallHost<pdmodel::EnumPathSegments>(path, &kSegments, &e);
  e.paint = CallHost<pdmodel::PathPaintFlags>(path);
  return Finish(Of(data), std::move(e));
}

HostBool OnImage(ContentObjectHandle image, void* data) {
  return Finish(Of(data), ObjectEvent("image", image));
}

// After the size come procedures for text, path, image, XObject references with name and box, push
// and pop, then two slots left null, then the matrix. Objects routed to the null slots produce no
// events.
constexpr ContentCallbacks kRecord{
    sizeof(ContentCallbacks),
    &OnText,
    &OnPath,
    &OnImage,
    [](const char* name, const FixedRect* box, void* data) -> HostBool {
      Event e{"xobject"};
      e.name = name;
      e.box = *box;
      return Finish(Of(data), std::move(e));
    },
    [](void* data) -> HostBool { return Finish(Of(data), Event{"push"}); },
    [](void* data) -> HostBool { return Finish(Of(data), Event{"pop"}); },
    nullptr,
    nullptr,
    [](const FixedMatrix* matrix, void* data) -> HostBool {
      Event e{"matrix"};
      e.matrix = *matrix;
      return Finish(Of(data), std::move(e));
    },
};

// Builds one comparable string, e.g. "push matrix xobject:Im1 pop"; only XObject events set a
// name, so only they get ":name".
std::string Kinds(const std::vector<Event>& events) {
  std::string kinds;
  for (const Event& e : events)
    kinds += (kinds.empty() ? "" : " ") + e.kind + (e.name.empty() ? "" : ":" + e.name);
  return kinds;
}

// Left, top, right, bottom; on a page top is the larger y, as in {20, 50, 70, 30}.
std::vector<double> Values(const FixedRect& r) {
  return {D(r.left), D(r.top), D(r.right), D(r.bottom)};
}
std::vector<double> Values(const FixedMatrix& m) {
  return {D(m.a), D(m.b), D(m.c), D(m.d), D(m.h), D(m.v)};
}

// A size mismatch stops only this helper, because ASSERT returns from it, and the calling test
// goes on.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance = 0.01) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

std::string Text(Atom atom) { return CallHost<base::StringFromAtom>(atom); }

class ContentEntriesTest : public ::testing::Test {
 protected:
  // Every event of a page of content.pdf (pages from 0).
  std::vector<Event> Page(int index, std::function<void(Event&)> during = nullptr) {
    Recorder recorder{{}, std::move(during)};
    PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), index);
    std::optional<ErrorCode> raised =
        RunGuarded([&] { CallHost<pdmodel::EnumPageContent>(page, &kRecord, &recorder); });
    CallHost<pdmodel::ReleasePage>(page);
    EXPECT_FALSE(raised.has_value());
    return recorder.events;
  }

  // Looks for Fm1 through the XObject slot, the second after the size, and returns nullptr if page
  // 0 has no such XObject.
  XObjectHandle Form() {
    PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), 0);
    XObjectHandle form = nullptr;
    const ResourceCallbacks find{sizeof(ResourceCallbacks), nullptr,
                                 [](XObjectHandle x, const char* name, void* data) -> HostBool {
                                   if (std::string(name) == "Fm1")
                                     *static_cast<XObjectHandle*>(data) = x;
                                   return true;
                                 },
                                 nullptr, nullptr};
    CallHost<pdmodel::EnumPageResources>(page, &find, &form);
    CallHost<pdmodel::ReleasePage>(page);
    return form;
  }

  TestHost test;
  TestDocument pdf{kContentPdf};
};

TEST_F(ContentEntriesTest, PageObjectsComeInPaintingOrderWithStateAndReferences) {
  const std::vector<Event> events = Page(0);
  ASSERT_EQ(Kinds(events),
            "push path pop text push matrix xobject:Im1 pop push matrix xobject:Fm1 pop push image "
            "pop path path");

  // The first path inside the first push/pop pair.
  const Event& filled = events[1];
  EXPECT_EQ(filled.segments, "re 10,10 50,20");  // a rectangle arrives through the rect slot alone
  EXPECT_EQ(filled.paint, kPaintFill);
  ExpectNear(Values(filled.graphics.ctm), {1, 0, 0, 1, 10, 20});
  // The rectangle spans x 10..60 and y 10..30 in user space; the ctm moves it by (10, 20), giving
  // left 20, top 50, right 70 and bottom 30.
  ExpectNear(Values(filled.box), {20, 50, 70, 30});
  EXPECT_EQ(Text(filled.graphics.fillSpace), "DeviceRGB");

  // The matrix slot comes right before the reference slot, with the box in page space.
  ExpectNear(Values(events[5].matrix), {100, 0, 0, 50, 200, 300});
  // The unit square under [100 0 0 50 200 300] covers x 200..300 and y 300..350.
  ExpectNear(Values(events[6].box), {200, 350, 300, 300});
  ExpectNear(Values(events[9].matrix), {2, 0, 0, 2, 50, 60});
  ExpectNear(Values(events[10].box),
             {60, 90, 80, 70});  // BBox through /Matrix and the current matrix

  ExpectNear(Values(events[13].box), {300, 310, 320, 300});  // the inline image's unit square

  // The text's font is the handle the page's resources hand out: the font cache's key.
  PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), 0);
  FontHandle f1 = nullptr;
  const ResourceCallbacks fonts{sizeof(ResourceCallbacks),
                                [](FontHandle font, const char* name, void* data) -> HostBool {
                                  if (std::string(name) == "F1")
                                    *static_cast<FontHandle*>(data) = font;
                                  return true;
                                },
                                nullptr, nullptr, nullptr};
  CallHost<pdmodel::EnumPageResources>(page, &fonts, &f1);
  CallHost<pdmodel::ReleasePage>(page);
  EXPECT_EQ(events[3].text.font, f1);
  ASSERT_EQ(events[3].strings.size(), 1u);
  EXPECT_EQ(events[3].strings[0].first, "Hi");

  // One stroked path carries every segment kind in order, ending with a rectangle that arrives as
  // a single re.
  const Event& stroked = events[15];
  EXPECT_EQ(stroked.segments,
            "m 0,0 l 10,0 c 20,0 30,10 40,0 v 50,10 60,0 y 70,10 80,0 h re 5,5 10,10");
  EXPECT_EQ(stroked.paint, kPaintStroke);
  EXPECT_EQ(events[16].paint, kPaintClip);  // W n is a path object of its own
}

TEST_F(ContentEntriesTest, PathSegmentsSkipSlotsLeftEmpty) {
  int moves = 0;
  int rects = 0;
  Page(0, [&](Event& e) {
    // Only the stroked path is counted: one move and one rectangle, while its other segments go to
    // slots left null.
    if (e.kind != "path" || e.paint != kPaintStroke) return;
    struct Count {
      int* moves;
      int* rects;
    } count{&moves, &rects};
    // Built and used inside the hook because e.object is valid only during the path procedure that
    // produced it.
    const PathSegmentCallbacks counting{
        sizeof(PathSegmentCallbacks),
        [](const FixedPoint*, void* d) -> HostBool {
          return ++*static_cast<Count*>(d)->moves, true;
        },
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        [](const FixedPoint*, const FixedPoint*, void* d) -> HostBool {
          return ++*static_cast<Count*>(d)->rects, true;
        },
        nullptr};
    CallHost<pdmodel::EnumPathSegments>(e.object, &counting, &count);
  });
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(rects, 1);
}

// The form is enumerated on its own, so its first object starts from an identity ctm instead of
// the page's matrices, and no XObject events appear.
TEST_F(ContentEntriesTest, FormContentIsInTheFormsOwnSpaceAndReportsNoXObjects) {
  XObjectHandle form = Form();
  ASSERT_NE(form, nullptr);
  Recorder recorder;
  CallHost<pdmodel::EnumFormContent>(form, &kRecord, &recorder);
  ASSERT_EQ(Kinds(recorder.events), "path push text pop");
  ExpectNear(Values(recorder.events[0].graphics.ctm), {1, 0, 0, 1, 0, 0});
  ExpectNear(Values(recorder.events[0].box), {1, 3, 3, 1});
  const Event& text = recorder.events[2];
  ExpectNear(Values(text.graphics.ctm), {3, 0, 0, 3, 0, 0});
  ExpectNear(Values(text.text.textMatrix), {1, 0, 0, 1, 1, 2});
  ASSERT_EQ(text.strings.size(), 1u);
  EXPECT_EQ(text.strings[0].first, "x");
}

// The hook starts a second enumeration with its own Recorder while the page's XObject procedure is
// still active.
TEST_F(ContentEntriesTest, ProceduresMayEnumerateAFormWhileThePageRuns) {
  XObjectHandle form = Form();
  std::vector<Event> nested;
  const std::vector<Event> events = Page(0, [&](Event& e) {
    if (e.name != "Fm1") return;
    Recorder inner;
    CallHost<pdmodel::EnumFormContent>(form, &kRecord, &inner);
    nested = inner.events;
  });
  EXPECT_EQ(Kinds(nested), "path push text pop");
  // 17 is the number of kinds listed in the first test, so nothing of the page was lost around the
  // nested walk.
  EXPECT_EQ(events.size(), 17u);  // the page went on after the nested enumeration
}

TEST_F(ContentEntriesTest, TextObjectsOnePerShowingOperator) {
  const std::vector<Event> events = Page(1);
  ASSERT_EQ(Kinds(events), "text text text text text text");

  // [-500 (AB) 250 (C) -100 () 200 (D)] TJ with Tc 2, Tw 3, Tz 50, Ts 5 at (100, 200): the leading
  // adjustment moves the matrix, the others become deltas in em, and the rise is in the matrix.
  const Event& kerned = events[0];
  ExpectNear({D(kerned.text.charSpacing), D(kerned.text.wordSpacing),
              D(kerned.text.horizontalScale), D(kerned.text.fontSize), D(kerned.text.rise)},
             {2, 3, 0.5, 10, 5});
  // The leading -500 moves the start by 500/1000·10·0.5 = 2.5, giving x 102.5, and the rise 5
  // lifts y from 200 to 205.
  ExpectNear(Values(kerned.text.textMatrix), {1, 0, 0, 1, 102.5, 205});
  ASSERT_EQ(kerned.strings.size(), 3u);
  // AB gets no delta because the adjustment before it already went into the matrix.
  EXPECT_EQ(kerned.strings[0], (std::pair<std::string, double>{"AB", 0}));
  EXPECT_EQ(kerned.strings[1].first, "C");
  // 250/1000 scaled by Tz 0.5 gives 0.125 em, as a negative delta.
  EXPECT_NEAR(kerned.strings[1].second, -0.125, 0.0001);
  EXPECT_EQ(kerned.strings[2].first, "D");
  // The empty string yields no entry, and its -100 joins the 200 before D: (200 - 100)/1000·0.5 =
  // 0.05 em.
  EXPECT_NEAR(kerned.strings[2].second, -0.05, 0.0001);
  // The box starts at the first glyph's origin plus the font box's left edge (Helvetica: -166).
  EXPECT_NEAR(D(kerned.box.left), 102.5 - 0.166 * 10 * 0.5, 0.3);

  // The next operator starts where the glyph widths (A 667, B 667, C 722, D 722) and adjustments
  // end.
  const double advance =
      (0.667 * 10 + 2) * 0.5 * 2 - 1.25 + (0.722 * 10 + 2) * 0.5 - 0.5 + (0.722 * 10 + 2) * 0.5;
  // Each glyph advances (width·10/1000 + Tc 2)·0.5; the adjustments take away 250/1000·10·0.5 =
  // 1.25 and the net 100 takes away 0.5.
  ExpectNear(Values(events[1].text.textMatrix), {1, 0, 0, 1, 102.5 + advance, 205});

  const Event& rotated = events[2];
  // With the matrix turned a quarter, the text's vertical lies along page x, so the box reaches to
  // both sides of x 300.
  ExpectNear(Values(rotated.text.textMatrix), {0, 1, -1, 0, 300, 400});
  EXPECT_LT(D(rotated.box.left), 292);
  EXPECT_GT(D(rotated.box.right), 301);

  // Tj, ' and " each start a line: 14 apart, with " setting the spacings first.
  ExpectNear(Values(events[3].text.textMatrix), {1, 0, 0, 1, 50, 500});
  ExpectNear(Values(events[4].text.textMatrix), {1, 0, 0, 1, 50, 486});
  ExpectNear(Values(events[5].text.textMatrix), {1, 0, 0, 1, 50, 472});
  ExpectNear({D(events[5].text.wordSpacing), D(events[5].text.charSpacing)}, {4, 1});
}

TEST_F(ContentEntriesTest, VerticalTextDeltasAndMovesGoDownTheColumn) {
  const std::vector<Event> events = Page(2);
  ASSERT_EQ(Kinds(events), "text text");
  const Event& column = events[0];
  // The next object starts 2·1000/1000·20 + 500/1000·20 = 50 lower, at y 650.
  ExpectNear(Values(column.text.textMatrix), {1, 0, 0, 1, 100, 700});
  ASSERT_EQ(column.strings.size(), 2u);
  EXPECT_EQ(column.strings[1].first, std::string("\0\2", 2));
  EXPECT_NEAR(column.strings[1].second, -0.5, 0.0001);  // no horizontal scaling in vertical writing
  // Two glyphs of 1000 down and an adjustment of 500 down at size 20.
  ExpectNear(Values(events[1].text.textMatrix), {1, 0, 0, 1, 100, 650});
  EXPECT_LT(D(column.box.left), 100);
  EXPECT_GT(D(column.box.right), 100);
  EXPECT_LT(D(column.box.bottom), 670);
}

TEST_F(ContentEntriesTest, GraphicsStateReportsColoursSpacesAndStroke) {
  const std::vector<Event> events = Page(3);
  ASSERT_EQ(Kinds(events), "text path");
  // Text and path objects each carry their own colour spaces and colours from the state in force
  // when they were painted.
  const GraphicsState& text = events[0].graphics;
  EXPECT_EQ(Text(text.fillSpace), "DeviceRGB");  // an ICC-based space of three components
  ExpectNear({D(text.fillColor[0]), D(text.fillColor[1]), D(text.fillColor[2])}, {0.2, 0.4, 0.6});
  EXPECT_EQ(Text(text.strokeSpace), "DeviceGray");
  EXPECT_NEAR(D(text.strokeColor[0]), 0.5, 0.001);
  EXPECT_NEAR(D(text.lineWidth), 3, 0.001);
  EXPECT_NE(text.lineCap, 0);
  const GraphicsState& path = events[1].graphics;
  EXPECT_EQ(Text(path.fillSpace), "DeviceCMYK");
  ExpectNear(
      {D(path.fillColor[0]), D(path.fillColor[1]), D(path.fillColor[2]), D(path.fillColor[3])},
      {0.1, 0.2, 0.3, 0.4});
}

TEST_F(ContentEntriesTest, ABrokenStreamYieldsTheObjectsBeforeTheBreak) {
  // Page also expects that no raise came out, so the break ends the walk quietly after the objects
  // already parsed.
  const std::vector<Event> events = Page(4);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].kind, "text");
  ASSERT_EQ(events[0].strings.size(), 1u);
  EXPECT_EQ(events[0].strings[0].first, "ok");
  EXPECT_EQ(events[1].kind, "path");
}

TEST_F(ContentEntriesTest, ARaiseLeavesTheEnumerationAndFalseStopsIt) {
  PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), 0);
  ContentObjectHandle seen = nullptr;
  // The raise is issued from the hook, inside the text procedure, and has to unwind through
  // EnumPageContent.
  Recorder raising{{}, [&](Event& e) {
                     if (e.kind != "text") return;
                     seen = e.object;
                     HostRaise(0x1234);
                   }};
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::EnumPageContent>(page, &kRecord, &raising); }),
            0x1234);
  EXPECT_EQ(Kinds(raising.events), "push path pop text");
  // The handle died with its enumeration.
  FixedRect box{};
  // A handle from the finished enumeration is refused, not read.
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::ObjectBounds>(seen, &box); }), kErrBadArgument);

  // A copy of kRecord with only the path slot replaced; returning false from it ends the
  // enumeration without a raise.
  ContentCallbacks stopping = kRecord;
  stopping.path = [](ContentObjectHandle, void* data) -> HostBool {
    return Finish(Of(data), Event{"path"}), false;
  };
  Recorder stopped;
  // The same page handle serves a second enumeration after the first was left by a raise.
  CallHost<pdmodel::EnumPageContent>(page, &stopping, &stopped);
  EXPECT_EQ(Kinds(stopped.events), "push path");
  CallHost<pdmodel::ReleasePage>(page);
}

TEST_F(ContentEntriesTest, EntriesRefuseObjectsOfAnotherKindAndWrongSizes) {
  // An image handle is refused by the text and path entries, and the graphics state entry refuses
  // a size of 128.
  Page(0, [&](Event& e) {
    if (e.kind != "image") return;
    TextState text{};
    EXPECT_EQ(
        RunGuarded([&] { CallHost<pdmodel::TextStateOf>(e.object, &text, sizeof(TextState)); }),
        kErrBadArgument);
    EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::PathPaintFlags>(e.object); }), kErrBadArgument);
    GraphicsState state{};
    EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::ObjectGraphicsState>(e.object, &state, 128); }),
              kErrBadArgument);
  });
}

}  // namespace
