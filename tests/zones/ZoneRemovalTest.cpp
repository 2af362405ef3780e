#include <functional>
#include <vector>

#include "plugin/base/AnnotSelection.h"
#include "plugin/zones/StoredZones.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// A page crowded with zones, as a client that sets zones for years leaves it. Removing them one
// by one from the front of the page's array moves every zone after each one: this many would take
// minutes.
constexpr int kCrowd = 160000;

class ZoneRemovalTest : public ZoneTest {
 protected:
  // kCrowd text zones on page 0, with an annotation of our subtype that is no zone after the first
  // and after the last; a zone on page 1.
  std::vector<CPDFAnnot*> Crowd() {
    std::vector<CPDFAnnot*> others;
    CPDFPage* page = mirror->GetPage(0);
    for (int i = 0; i < kCrowd; ++i) {
      auto* zone = new CZoneAnnot(FixedFromInt(i % 500), FixedFromInt(20),
                                  FixedFromInt(i % 500 + 9), FixedFromInt(10));
      zone->SetIntValue("ZoneType", ZONE_TEXT);
      page->AddAnnot(zone, -2);
      if (i == 0 || i == kCrowd - 1) {
        auto* other = new CZoneAnnot(FixedFromInt(1), FixedFromInt(9), FixedFromInt(9), 0);
        other->SetIntValue("ZoneType", 5);
        page->AddAnnot(other, -2);
        others.push_back(other);
      }
    }
    AddZone(1, 10, 90, 40, 60);
    return others;
  }
  // Every zone of page 0 in one record of ours, made the view's selection.
  void SelectPageZones() {
    const CPDFPage* page = mirror->GetPage(0);
    AnnotSelection* selection = CreateAnnotSelection(nullptr);
    for (int i = 0; i < page->GetAnnotCount(); ++i)
      if (IsZoneAnnot(page->GetAnnot(i))) AddToAnnotSelection(selection, page->GetAnnot(i));
    CallHost<acroview::SetSelection>(view, ourType, selection, HostBool{0});
  }
};

TEST_F(ZoneRemovalTest, EveryWayOfRemovingManyZonesLeavesTheOthersInOrder) {
  struct Case {
    const char* what;
    std::function<void()> remove;
    int zonesLeftOnPage1;
  };
  const Case cases[] = {
      {"remove all zones", [] { EXPECT_TRUE(RemoveAllZones()); }, 0},
      {"the delete key on a selection of a page's zones",
       [&] {
         SelectPageZones();
         void* selection = CallHost<acroview::SelectionData>(view);
         EXPECT_TRUE(gSelectionServer.handleKey(view, selection, 127, 0));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t blocks = test.host().LiveBlocks();
    const std::vector<CPDFAnnot*> others = Crowd();
    c.remove();
    const CPDFPage* page = mirror->GetPage(0);
    ASSERT_EQ(page->GetAnnotCount(), 2);
    EXPECT_EQ(page->GetAnnot(0), others[0]);
    EXPECT_EQ(page->GetAnnot(1), others[1]);
    EXPECT_EQ(mirror->GetPage(1)->GetAnnotCount(), c.zonesLeftOnPage1);
    EXPECT_EQ(CallHost<acroview::SelectionType>(view), Atom{0});
    EXPECT_EQ(test.host().LiveBlocks(), blocks);
    for (int number : {0, 1})
      while (mirror->GetPage(number)->GetAnnotCount() > 0) mirror->GetPage(number)->RemoveAnnot(0);
  }
}

}  // namespace
