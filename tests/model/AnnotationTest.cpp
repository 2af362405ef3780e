/*
 * Checks the annotation and page model: how an annotation stores its rectangle and integer keys,
 * how zone keys map to stored names, where AddAnnot places annotations, how they are found,
 * removed, hit-tested, drawn and invalidated, and which cursor they set. RecordingAnnot appends
 * key changes and draws to a log the test owns, so the order of those calls can be compared as a
 * list of strings. The fixture helpers add annotations with an "ID" key and read a page's IDs back
 * in array order. Several cases damage the stored Cos data on purpose and expect a specific raised
 * code rather than a read past the data.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/CosArray.h"
#include "model/CosScalars.h"
#include "model/ZoneKeys.h"
#include "tests/model/MirrorFixture.h"

namespace {

// Records the keys it is told about and when it is drawn.
class RecordingAnnot : public CPDFAnnot {
 public:
  // The log is held by reference, so it must outlive the annotation; the subtype is always the
  // "Zone" atom.
  RecordingAnnot(const FixedRect& r, std::vector<std::string>& log)
      : CPDFAnnot(AtomOf("Zone"), r.left, r.top, r.right, r.bottom), log_(log) {}
  void Draw(PageViewHandle, const DeviceRect*) override {
    // Logging the ID lets a test see which annotations were drawn and in what order.
    log_.push_back("draw " + std::to_string(GetIntValue("ID")));
  }
  void OnKeyChanging(Atom key) override {
    // Keys are logged by their atom's string, so a test can check that each change is bracketed by
    // a changing and a changed entry.
    log_.push_back(std::string("changing ") + CallHost<base::StringFromAtom>(key));
  }
  void OnKeyChanged(Atom key) override {
    log_.push_back(std::string("changed ") + CallHost<base::StringFromAtom>(key));
  }

 private:
  std::vector<std::string>& log_;
};

// Puts a rectangle in left, top, right, bottom order so two rectangles compare with one EXPECT_EQ.
std::vector<Fixed> Values(const FixedRect& r) { return {r.left, r.top, r.right, r.bottom}; }

class AnnotationTest : public MirrorTest {
 protected:
  CPDFPage& Page(int i) { return *doc->GetPage(i); }
  // Gives IDs in array order; an annotation without an "ID" key shows as -1, the value GetIntValue
  // gives for a missing key.
  std::vector<int> Ids(const CPDFPage& page) {
    std::vector<int> ids;
    for (int i = 0; i < page.GetAnnotCount(); ++i)
      ids.push_back(page.GetAnnot(i)->GetIntValue("ID"));
    return ids;
  }
  // The default index -2 appends, as the placement test traces.
  CPDFAnnot* Add(CPDFPage& page, int id, const FixedRect& r, int index = -2) {
    CPDFAnnot* annot = NewAnnot(r);
    annot->SetIntValue("ID", id);
    page.AddAnnot(annot, index);
    return annot;
  }
};

TEST_F(AnnotationTest, RectangleIsStoredInFileOrderAndCheckedWhenRead) {
  std::vector<std::string> log;
  RecordingAnnot annot(PageRect(10, 700, 200, 600), log);
  // The stored Rect array is checked element by element, apart from GetRect.
  const CCosObject* rect = annot.DictGet(AtomOf("Rect"));
  std::vector<Fixed> stored;
  for (int i = 0; i < rect->ArrayLength(); ++i) stored.push_back(rect->ArrayGet(i)->GetFixed());
  // The stored order swaps top and bottom: PageRect(10, 700, 200, 600) is stored as 10, 600, 200,
  // 700, the lower y first.
  EXPECT_EQ(stored, Values(PageRect(10, 600, 200, 700)));
  FixedRect back{};
  annot.GetRect(&back);
  // GetRect undoes the swap and gives back the rectangle in the order it was made.
  EXPECT_EQ(Values(back), Values(PageRect(10, 700, 200, 600)));
  annot.SetRect(FixedFromInt(1), FixedFromInt(4), FixedFromInt(3), FixedFromInt(2));
  annot.GetRect(&back);
  EXPECT_EQ(Values(back), Values(PageRect(1, 4, 3, 2)));
  annot.SetIntValue("ZoneType", 2);
  EXPECT_EQ(annot.GetIntValue("ZoneType"), 2);
  // A missing key reads as -1 rather than raising.
  EXPECT_EQ(annot.GetIntValue("Missing"), -1);
  EXPECT_EQ(annot.GetSubtype(), AtomOf("Zone"));
  // Only the SetRect and SetIntValue calls appear, each as one changing and changed pair; building
  // the annotation logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"changing Rect", "changed Rect", "changing ZoneType",
                                           "changed ZoneType"}));

  // "Rect" and "Subtype" may come from a file: whatever shape they have, reading never goes past
  // them.
  const struct {
    const char* name;
    // Damages a fresh annotation before the read runs.
    std::function<void(CPDFAnnot&)> spoil;
    std::function<void(CPDFAnnot&)> read;
    ErrorCode code;
  } cases[] = {
      {"null out", [](CPDFAnnot&) {}, [](CPDFAnnot& a) { a.GetRect(nullptr); }, kErrBadArgument},
      {"no Rect", [](CPDFAnnot& a) { a.DictRemove(AtomOf("Rect")); },
       [](CPDFAnnot& a) {
         FixedRect r;
         a.GetRect(&r);
       },
       kErrAnnotKey},
      {"short Rect", [](CPDFAnnot& a) { a.DictGet(AtomOf("Rect"))->ArrayRemoveAt(3); },
       [](CPDFAnnot& a) {
         FixedRect r;
         a.GetRect(&r);
       },
       kErrAnnotKey},
      {"Rect no array", [](CPDFAnnot& a) { a.DictPut(AtomOf("Rect"), new CCosInteger(4)); },
       [](CPDFAnnot& a) {
         FixedRect r;
         a.GetRect(&r);
       },
       kErrAnnotKey},
      {"Rect of a name",
       [](CPDFAnnot& a) { a.DictGet(AtomOf("Rect"))->ArrayPut(1, new CCosName(AtomOf("x"))); },
       [](CPDFAnnot& a) {
         FixedRect r;
         a.GetRect(&r);
       },
       kErrAnnotKey},
      {"set without Rect", [](CPDFAnnot& a) { a.DictRemove(AtomOf("Rect")); },
       [](CPDFAnnot& a) { a.SetRect(0, 1, 1, 0); }, kErrAnnotKey},
      {"no Subtype", [](CPDFAnnot& a) { a.DictRemove(AtomOf("Subtype")); },
       [](CPDFAnnot& a) { a.GetSubtype(); }, kErrAnnotKey},
      {"value no number", [](CPDFAnnot& a) { a.DictPut(AtomOf("ID"), new CCosName(AtomOf("x"))); },
       [](CPDFAnnot& a) { a.GetIntValue("ID"); }, kErrCosNotNumber},
  };
  for (const auto& c : cases) {
    // A new annotation for each case, so one case's damage cannot leak into the next.
    CPDFAnnot spoilt(AtomOf("Zone"), 0, FixedFromInt(1), FixedFromInt(1), 0);
    c.spoil(spoilt);
    // RaisedBy gives the code the read raised, which must be the case's code.
    EXPECT_EQ(RaisedBy([&] { c.read(spoilt); }), c.code) << c.name;
  }
}

// A zone key through its typed accessors, with the name documents store it under spelled out here.
struct ZoneKeyCase {
  // The key name stored documents use, checked against GetIntValue and DictGet.
  const char* stored;
  // Setter and getter go through int32 so cases of every value type fit one table.
  std::function<void(CPDFAnnot&, std::int32_t)> set;
  std::function<std::int32_t(const CPDFAnnot&)> get;
};

template <typename Value>
ZoneKeyCase KeyCase(const char* stored, ZoneKey<Value> key) {
  // Each value is cast to the key's own type before SetZoneKey, so the typed path is exercised,
  // not just the integer one.
  return {stored,
          [key](CPDFAnnot& zone, std::int32_t v) { SetZoneKey(zone, key, static_cast<Value>(v)); },
          [key](const CPDFAnnot& zone) -> std::int32_t { return GetZoneKey(zone, key); }};
}

// Stored zones are read and written under these exact names, and a stored value outside a key's
// codes (another product's, a damaged file's) must read back as it is.
TEST_F(AnnotationTest, ZoneKeysUseTheirStoredNamesAndKeepEveryValue) {
  const ZoneKeyCase cases[] = {KeyCase("ZoneType", kKeyZoneType),
                               KeyCase("TextLayout", kKeyTextLayout),
                               KeyCase("Vertical", kKeyVertical),
                               KeyCase("UsePreferences", kKeyUsePreferences),
                               KeyCase("Resolution", kKeyResolution),
                               KeyCase("CustomRes", kKeyCustomRes),
                               KeyCase("ColorDepth", kKeyColorDepth),
                               KeyCase("ContinuousZones", kKeyContinuousZones),
                               KeyCase("ID", kKeyID)};
  // Negative values and both int32 extremes lie outside any key's codes and must still read back
  // unchanged.
  constexpr std::int32_t values[] = {0,
                                     2,
                                     5,
                                     -7,
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()};
  for (const ZoneKeyCase& c : cases) {
    SCOPED_TRACE(c.stored);
    std::vector<std::string> log;
    RecordingAnnot zone(PageRect(10, 700, 200, 600), log);
    // A key never set reads -1 through the typed getter too.
    EXPECT_EQ(c.get(zone), -1);
    for (std::int32_t value : values) {
      c.set(zone, value);
      // The typed setter must write under the stored name, visible to the untyped GetIntValue.
      EXPECT_EQ(zone.GetIntValue(c.stored), value);
      EXPECT_EQ(c.get(zone), value);
    }
    // Whatever the key's type, the value is stored as a Cos integer.
    EXPECT_EQ(zone.DictGet(AtomOf(c.stored))->GetType(), kCosInteger);
    // Every set logs one pair, so six values give twelve entries, the first two naming the stored
    // key.
    ASSERT_EQ(log.size(), 2 * std::size(values));
    EXPECT_EQ(log[0], std::string("changing ") + c.stored);
    EXPECT_EQ(log[1], std::string("changed ") + c.stored);
  }
  // Only ZONE_TEXT, ZONE_TABLE and ZONE_GRAPHIC pass; -1 and 3 do not.
  EXPECT_FALSE(IsZoneType(-1));
  EXPECT_TRUE(IsZoneType(ZONE_TEXT) && IsZoneType(ZONE_TABLE) && IsZoneType(ZONE_GRAPHIC));
  EXPECT_FALSE(IsZoneType(3));
}

TEST_F(AnnotationTest, AnnotationsGoWhereTheirIndexSays) {
  // A page made on its own, with no annotations yet.
  CPDFPage page;
  EXPECT_EQ(page.GetAnnot(0), nullptr);
  EXPECT_EQ(page.GetAnnotCount(), 0);
  const struct {
    int index;
    std::vector<int> ids;
  } steps[] = {{-1, {1}}, {-1, {2, 1}}, {-2, {2, 1, 3}}, {99, {2, 1, 3, 4}}, {1, {2, 5, 1, 3, 4}}};
  int id = 1;
  for (const auto& step : steps) {
    CPDFAnnot* annot = Add(page, id++, PageRect(0, 1, 1, 0), step.index);
    EXPECT_EQ(annot->GetPage(), &page);
    EXPECT_EQ(Ids(page), step.ids);
  }
  std::unique_ptr<CPDFAnnot> refused(NewAnnot(PageRect(0, 1, 1, 0)));
  // Index -3 is refused and the annotation is not attached, so the unique_ptr still owns it.
  EXPECT_EQ(RaisedBy([&] { page.AddAnnot(refused.get(), -3); }), kErrCosIndexRange);
  EXPECT_EQ(refused->GetPage(), nullptr);
  EXPECT_EQ(RaisedBy([&] { page.AddAnnot(nullptr, 0); }), kErrBadArgument);
  // An empty page answered null for index 0, but index 5 of five annotations raises.
  EXPECT_EQ(RaisedBy([&] { page.GetAnnot(5); }), kErrBadArgument);
  EXPECT_EQ(RaisedBy([&] { page.RemoveAnnot(-1); }), kErrBadArgument);

  // A foreign element stops every walk of the array.
  page.DictGet(AtomOf("Annots"))->ArrayInsert(0, new CCosInteger(7));
  const DeviceRect area{0, 0, 100, 100};
  for (const auto& walk : std::vector<std::function<void()>>{
           [&] { page.GetAnnot(0); }, [&] { page.FindAnnot(refused.get()); },
           [&] { page.DrawAnnots(pageView, &area); },
           [&] { page.GetAnnotAtPoint(pageView, 1, 1); }}) {
    // FindAnnot, DrawAnnots and GetAnnotAtPoint all raise kErrMissingObject on the integer, as
    // GetAnnot does.
    EXPECT_EQ(RaisedBy(walk), kErrMissingObject);
  }
}

TEST_F(AnnotationTest, EqualAnnotationsAreFoundByContentAndRemovedByIdentity) {
  CPDFPage& page = Page(0);
  CPDFAnnot* first = Add(page, 7, PageRect(10, 90, 50, 70));
  CPDFAnnot* twin = Add(page, 7, PageRect(10, 90, 50, 70));
  // Adding and then removing a key must leave twin equal to first again.
  twin->SetIntValue("Mark", 1);
  twin->DictRemove(AtomOf("Mark"));  // equal again in every key
  // The copy is equal in content but belongs to no page.
  const std::unique_ptr<CPDFAnnot> copy(static_cast<CPDFAnnot*>(twin->Clone()));
  // FindAnnot compares content, so the copy and twin both match first at index 0; FindAnnotObject
  // compares pointers, giving 1 for twin and -1 for the copy.
  EXPECT_EQ(page.FindAnnot(copy.get()), 0);
  EXPECT_EQ(page.FindAnnot(twin), 0);
  EXPECT_EQ(page.FindAnnotObject(twin), 1);
  EXPECT_EQ(page.FindAnnotObject(copy.get()), -1);
  EXPECT_EQ(page.FindAnnot(nullptr), -1);

  // Removing by the index FindAnnotObject gives takes out twin, not the equal first.
  page.RemoveAnnot(page.FindAnnotObject(twin));
  ASSERT_EQ(page.GetAnnotCount(), 1);
  EXPECT_EQ(page.GetAnnot(0), first);
  ASSERT_EQ(invalidations.Areas(pageView).size(), 1u);  // the removed one was repainted
  // On page 0 the removed rectangle's top of 90 becomes device top 100 - 90 = 10.
  EXPECT_EQ(invalidations.Areas(pageView)[0].left, 10);
  EXPECT_EQ(invalidations.Areas(pageView)[0].top, 10);
}

// On page 0 a page rectangle {l, t, r, b} is the device rectangle {l, 100 - t, r, 100 - b}.
TEST_F(AnnotationTest, HitsAreStrictAndTheFirstInArrayOrderWins) {
  CPDFPage& page = Page(0);
  Add(page, 1, PageRect(10, 90, 50, 70));  // device {10, 10, 50, 30}
  Add(page, 2, PageRect(30, 80, 70, 60));  // device {30, 20, 70, 40}
  const struct {
    int rotation;
    std::int16_t x, y;
    int id;
  } cases[] = {{0, 10, 20, 0}, {0, 11, 20, 1}, {0, 40, 25, 1},    {0, 60, 35, 2},   {0, 50, 25, 2},
               {0, 70, 35, 0}, {0, 40, 10, 0}, {180, 189, 80, 1}, {180, 140, 65, 2}};
  for (const auto& c : cases) {
    // Rotation and conversion page are set again before every case, so each hit-test uses its own
    // rotation.
    HostView().SetRotation(c.rotation);
    CallHost<acroview::SetConversionPage>(pageView, 0);
    CPDFAnnot* hit = page.GetAnnotAtPoint(pageView, c.x, c.y);
    EXPECT_EQ(hit == nullptr ? 0 : hit->GetIntValue("ID"), c.id)
        << c.rotation << " " << c.x << "," << c.y;
  }
  // A null page view is refused with kErrBadArgument.
  EXPECT_EQ(RaisedBy([&] { page.GetAnnotAtPoint(nullptr, 1, 1); }), kErrBadArgument);
}

TEST_F(AnnotationTest, DrawingSkipsAnnotationsThatOnlyTouchTheUpdateArea) {
  std::vector<std::string> log;
  CPDFPage& page = Page(0);
  for (auto [id, rect] :
       {std::pair{1, PageRect(10, 90, 50, 70)}, std::pair{2, PageRect(30, 80, 70, 60)}}) {
    auto* annot = new RecordingAnnot(rect, log);
    // DictPut bypasses SetIntValue, so no key change reaches the log and only draws are recorded.
    annot->DictPut(AtomOf("ID"), new CCosInteger(id));
    page.AddAnnot(annot, -2);
  }
  const DeviceRect touching{100, 0, 50,
                            100};  // meets annotation 1 along its right edge; not normal
  // Normalized, the area spans x 50 to 100: it meets annotation 1 ({10, 10, 50, 30}) only on its
  // right edge and overlaps annotation 2 ({30, 20, 70, 40}).
  page.DrawAnnots(pageView, &touching);
  EXPECT_EQ(log, std::vector<std::string>{"draw 2"});
  log.clear();
  const DeviceRect all{0, 0, 200, 100};
  page.DrawAnnots(pageView, &all);
  // Drawn in array order.
  EXPECT_EQ(log, (std::vector<std::string>{"draw 1", "draw 2"}));
}

TEST_F(AnnotationTest, InvalidateRepaintsVisiblePagesAndRestoresTheConversionPage) {
  CPDFAnnot* shown = Add(Page(0), 1, PageRect(10, 90, 50, 70));
  CPDFAnnot* hidden = Add(Page(8), 2, PageRect(10, 90, 50, 70));  // below the window
  // Conversion page 3 is set so the test can see that each Invalidate restores it.
  CallHost<acroview::SetConversionPage>(pageView, 3);
  // Page 8 is not visible, so nothing is repainted.
  hidden->Invalidate();
  EXPECT_TRUE(invalidations.Areas(pageView).empty());
  shown->Invalidate();
  ASSERT_EQ(invalidations.Areas(pageView).size(), 1u);
  // Device bottom 30 is 100 minus the page bottom of 70.
  EXPECT_EQ(invalidations.Areas(pageView)[0].bottom, 30);
  EXPECT_EQ(HostView().ConversionPage(), 3);

  // A conversion that fails half way leaves the conversion page as it was.
  shown->DictGet(AtomOf("Rect"))->ArrayRemoveAt(3);
  // The damaged Rect raises kErrAnnotKey, and the conversion page is still 3.
  EXPECT_EQ(RaisedBy([&] { shown->Invalidate(); }), kErrAnnotKey);
  EXPECT_EQ(HostView().ConversionPage(), 3);

  std::unique_ptr<CPDFAnnot> loose(NewAnnot(PageRect(0, 1, 1, 0)));
  // An annotation on no page can be neither invalidated nor selected.
  EXPECT_EQ(RaisedBy([&] { loose->Invalidate(); }), kErrMissingObject);
  EXPECT_EQ(RaisedBy([&] { loose->Select(pageView, true); }), kErrMissingObject);
  CPDFPage unnumbered;
  unnumbered.SetDoc(doc.get());
  // release, because after AddAnnot the page owns the annotation.
  unnumbered.AddAnnot(loose.release(), -2);
  // Even with a document, this page still gives kErrMissingObject on Invalidate.
  EXPECT_EQ(RaisedBy([&] { unnumbered.GetAnnot(0)->Invalidate(); }), kErrMissingObject);
}

TEST_F(AnnotationTest, CursorIsTheArrowUnlessTheHostIsBusy) {
  CPDFAnnot* annot = Add(Page(0), 1, PageRect(10, 90, 50, 70));
  // A wait cursor is installed first so the test can see whether AdjustCursor replaces it.
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorWait));
  test.host().SetStateWord(kHostStateBusy);
  // While the host state word is busy, AdjustCursor answers false and leaves the wait cursor.
  EXPECT_FALSE(annot->AdjustCursor(pageView, 20, 20));
  EXPECT_EQ(CallHost<acroview::CurrentCursor>(), CallHost<acroview::StandardCursor>(kCursorWait));
  test.host().SetStateWord(0);
  // With state 0 it sets the arrow and answers true.
  EXPECT_TRUE(annot->AdjustCursor(pageView, 20, 20));
  EXPECT_EQ(CallHost<acroview::CurrentCursor>(), CallHost<acroview::StandardCursor>(kCursorArrow));
  // Key presses are not handled.
  EXPECT_FALSE(annot->OnKeyDown('a', 0));
}

}  // namespace
