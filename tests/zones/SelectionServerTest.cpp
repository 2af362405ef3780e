/*
 * Tests of the selection server the zone plug-in registers, driven through the ZoneTest fixture's
 * clicks and the server's own procedures. An extending click (flag 2) adds or removes a zone, and
 * a current annotation keeps an emptied selection under our type. Adding skips other subtypes and
 * needs multiSelect. Deleting works by identity, and selecting all covers only the visible pages.
 * Reveal goes to a page only when the selected zones are on one page. Where LiveBlocks is
 * compared, the selection's host memory blocks must all be freed once it empties.
 */
#include <vector>

#include "plugin/base/AnnotSelection.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Turns a list of RecordingZone pointers into the CZoneAnnot pointers that Selected() returns, so
// the two compare directly.
std::vector<CZoneAnnot*> Zones(std::initializer_list<RecordingZone*> zones) {
  return {zones.begin(), zones.end()};
}

TEST_F(ZoneTest, ExtendingClicksBuildTheSelectionInClickOrderAndRemoveFromIt) {
  // The count of live host blocks is taken before anything is selected, so the check at the end
  // shows that the emptied selection freed its blocks.
  const std::size_t blocks = test.host().LiveBlocks();
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  RecordingZone* b = AddZone(0, 50, 90, 80, 60);
  RecordingZone* c = AddZone(0, 90, 90, 120, 60);
  EXPECT_TRUE(Click(a, 0));
  EXPECT_TRUE(Click(b, 2));
  EXPECT_TRUE(Click(c, 2));
  EXPECT_EQ(Selected(), Zones({a, b, c}));
  EXPECT_EQ(CountSelectedZones(view), 3);
  EXPECT_TRUE(Click(b, 2));  // extending on a selected zone takes it out
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(Selected(), Zones({a, c}));
  Click(a, 2);
  Click(c, 2);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view),
            Atom{0});  // emptied without a current annotation
  EXPECT_EQ(test.host().LiveBlocks(), blocks);
}

TEST_F(ZoneTest, WithACurrentAnnotationAnEmptiedSelectionStaysOurs) {
  // With a current annotation set, emptying the selection leaves a selection of our type with
  // count 0. It lasts until the current annotation is cleared.
  SetCurrentAnnot(view, new CZoneAnnot(0, FixedFromInt(10), FixedFromInt(10), 0));
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  Click(a, 0);
  Click(a, 2);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), ourType);
  EXPECT_EQ(static_cast<AnnotSelection*>(CallHost<acroview::SelectionData>(view))->count, 0);
  EXPECT_EQ(CountSelectedZones(view), 0);
  SetCurrentAnnot(view, nullptr);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), Atom{0});
}

TEST_F(ZoneTest, AddingSkipsObjectsOfAnotherSubtypeAndNeedsMultiSelect) {
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  auto* other = new CPDFAnnot(AtomOf("Other"), FixedFromInt(50), FixedFromInt(90), FixedFromInt(80),
                              FixedFromInt(60));
  mirror->GetPage(0)->AddAnnot(other, -2);
  Click(a, 0);
  // An extending click on an object of another subtype adds nothing, so the count stays 1.
  Click(other, 2);
  EXPECT_FALSE(other->IsSelected());
  EXPECT_EQ(static_cast<AnnotSelection*>(CallHost<acroview::SelectionData>(view))->count, 1);

  // With multiSelect off, an extending click does not add b.
  gDocManagerConfig.multiSelect = false;
  RecordingZone* b = AddZone(0, 90, 90, 120, 60);
  Click(b, 2);
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(Selected(), Zones({a}));
}

TEST_F(ZoneTest, DeleteKeyRemovesTheSelectedZonesByIdentity) {
  for (bool toolActive : {false, true}) {
    const std::size_t blocks = test.host().LiveBlocks();
    if (toolActive) SetCurrentAnnot(view, new CZoneAnnot(0, FixedFromInt(10), FixedFromInt(10), 0));
    // An equal twin comes first on the page; the selected one is the one that goes.
    RecordingZone* twin = AddZone(1, 10, 90, 40, 60);
    RecordingZone* a = AddZone(1, 10, 90, 40, 60);
    RecordingZone* b = AddZone(1, 90, 90, 120, 60);
    a->SetIntValue("ID", 1);
    twin->SetIntValue("ID", 1);
    // Twin and a are equal, and a lookup by value finds the twin at index 0. The delete must
    // therefore remove a by identity and not by equality.
    ASSERT_EQ(mirror->GetPage(1)->FindAnnot(a), 0);
    CallHost<acroview::SetSelection>(view, ourType, CreateAnnotSelection(a), HostBool{1});
    void* selection = CallHost<acroview::SelectionData>(view);
    // addObjects adds b to the same selection and returns it.
    ASSERT_EQ(gSelectionServer.addObjects(view, selection, CreateAnnotSelection(b), 1), selection);

    // The test name treats 127 as the delete key. Both selected zones go, and only the twin is
    // left.
    EXPECT_TRUE(gSelectionServer.handleKey(view, selection, 127, 0));
    ASSERT_EQ(mirror->GetPage(1)->GetAnnotCount(), 1);
    EXPECT_EQ(mirror->GetPage(1)->GetAnnot(0), twin);
    // The emptied selection stays ours only while the tool's current annotation is set.
    EXPECT_EQ(CallHost<acroview::SelectionType>(view), toolActive ? ourType : Atom{0});
    CallHost<acroview::ClearSelection>(view, HostBool{1});
    EXPECT_EQ(test.host().LiveBlocks(), blocks) << toolActive;
    // The twin is removed so the next pass starts with page 1 empty.
    mirror->GetPage(1)->RemoveAnnot(0);
  }
}

TEST_F(ZoneTest, TheHostsDeleteCommandFollowsTheRecordOwnershipAnswer) {
  const std::size_t blocks = test.host().LiveBlocks();
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  Click(a, 0);
  HostView& hostView = test.host().Views().Find(view);
  // The host's own delete command removes the zone, drops the selection and frees its blocks.
  hostView.DeleteSelection(test.host().SelectionServers());
  EXPECT_EQ(mirror->GetPage(0)->GetAnnotCount(), 0);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), Atom{0});
  EXPECT_EQ(test.host().LiveBlocks(), blocks);
}

TEST_F(ZoneTest, SelectAllTakesUnselectedZonesOfTheVisiblePagesOnly) {
  HostPV().SetZoom(3);
  const std::int32_t first = CallHost<acroview::FirstVisiblePage>(pageView);
  const std::int32_t last = CallHost<acroview::LastVisiblePage>(pageView);
  // At least two pages must be visible and page last + 1 must exist, so that the hidden zone is
  // really off screen.
  ASSERT_GE(last, first + 1);
  ASSERT_LT(last, 9);
  RecordingZone* onFirst = AddZone(first, 10, 90, 40, 60);
  RecordingZone* onLast = AddZone(last, 10, 90, 40, 60);
  RecordingZone* hidden = AddZone(last + 1, 10, 90, 40, 60);
  Click(onFirst, 0);
  void* selection = CallHost<acroview::SelectionData>(view);
  EXPECT_TRUE(gSelectionServer.canSelectAll(view, selection));
  EXPECT_EQ(gSelectionServer.selectAll(view, selection), selection);
  EXPECT_TRUE(onLast->IsSelected());
  EXPECT_FALSE(hidden->IsSelected());
  EXPECT_EQ(Selected(), Zones({onFirst, onLast}));
}

TEST_F(ZoneTest, RevealGoesToTheOnlySelectedZonesPage) {
  RecordingZone* a = AddZone(6, 10, 90, 40, 60);
  RecordingZone* b = AddZone(7, 10, 90, 40, 60);
  CallHost<acroview::SetSelection>(view, ourType, CreateAnnotSelection(a), HostBool{1});
  void* selection = CallHost<acroview::SelectionData>(view);
  // A single selected zone on page 6 brings the view to page 6.
  gSelectionServer.reveal(view, selection);
  EXPECT_EQ(CallHost<acroview::PageViewPageNumber>(pageView), 6);
  gSelectionServer.addObjects(view, selection, CreateAnnotSelection(b), 1);
  CallHost<acroview::GoToPage>(pageView, 0);
  // With zones on pages 6 and 7 selected, reveal leaves the view on page 0.
  gSelectionServer.reveal(view, selection);
  EXPECT_EQ(CallHost<acroview::PageViewPageNumber>(pageView), 0);
}

TEST_F(ZoneTest, ProceduresAnswerSafelyForNullArgumentsAndRaisingObjects) {
  // Null arguments give null or false and raise nothing.
  EXPECT_EQ(gSelectionServer.addObjects(nullptr, nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(gSelectionServer.removeObjects(view, nullptr, nullptr, 1), nullptr);
  EXPECT_FALSE(gSelectionServer.deleteSelection(view, nullptr));
  EXPECT_FALSE(gSelectionServer.canPaste(view));
  // An object without "Subtype" raises inside the server, which the procedure's frame keeps in.
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  Click(a, 0);
  auto* broken = new CPDFAnnot(AtomOf("Zone"), 0, FixedFromInt(10), FixedFromInt(10), 0);
  broken->DictRemove(AtomOf("Subtype"));
  mirror->GetPage(0)->AddAnnot(broken, -2);
  void* selection = CallHost<acroview::SelectionData>(view);
  EXPECT_EQ(gSelectionServer.addObjects(view, selection, CreateAnnotSelection(broken), 1),
            selection);
  // No host frame is left open after the raise inside addObjects.
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

}  // namespace
