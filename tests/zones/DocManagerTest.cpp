/*
 * Tests of the document manager on the ZoneTest fixture's host: one mirror per open view, page
 * notifications and the host's own page commands carried into the mirror's zones, page view hooks
 * routed to zones, redraws, and lookups after the manager stopped. Labels turns each page's first
 * zone's "ID" into one vector, so a whole page order compares at once. The tables run case by
 * case, and each case selects a zone on a page its edit touches.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/host/PageEdits.h"
#include "plugin/base/AnnotSelection.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Each page's first zone's "ID" (-1 for a page without zones), in page order; pages must be
// numbered by their place.
std::vector<int> Labels(const CPDFDoc& mirror) {
  std::vector<int> labels;
  for (int i = 0; i < mirror.GetPageCount(); ++i) {
    const CPDFPage* page = mirror.GetPage(i);
    // Every edit must also renumber the pages, so each call checks that a page's number equals its
    // index.
    EXPECT_EQ(page->GetNumber(), i);
    // A -1 stands for a page with no zone, such as a page inserted from a document without a
    // mirror.
    labels.push_back(page->GetAnnotCount() == 0 ? -1 : page->GetAnnot(0)->GetIntValue("ID"));
  }
  return labels;
}

// The hook in the notification test is a captureless lambda turned into a function pointer by
// unary +, so it can only count through a global like this one.
int gHookCalls = 0;

TEST_F(ZoneTest, OpeningAndClosingViewsKeepsOneMirrorPerOpenView) {
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->GetPageCount(), 10);
  EXPECT_EQ(mirror->GetAVDoc(), view);
  TestDocument other(VESK_TEST_PDF_DIR "/hello.pdf");
  const AVDoc otherView = CallHost<acroview::OpenView>(other.doc(), 0);
  // Opening a second view adds a second mirror to the list.
  EXPECT_EQ(gDocList->ArrayLength(), 2);
  ASSERT_NE(FindDocByAVDoc(otherView), nullptr);
  EXPECT_NE(FindDocByAVDoc(otherView), mirror);
  // Closing drops the selection of ours before the mirror and its zones go.
  RecordingZone* zone = AddZone(0, 10, 90, 40, 60);
  (void)zone;
  // A zone of the other document is selected under our selection type, so closing that view has to
  // drop the selection before its mirror and zones are freed.
  CPDFDoc* otherMirror = FindDocByAVDoc(otherView);
  auto* otherZone =
      new CZoneAnnot(FixedFromInt(10), FixedFromInt(90), FixedFromInt(40), FixedFromInt(60));
  otherMirror->GetPage(0)->AddAnnot(otherZone, -2);
  CallHost<acroview::SetSelection>(otherView, ourType, CreateAnnotSelection(otherZone),
                                   HostBool{1});
  CallHost<acroview::CloseView>(otherView, HostBool{1});
  // Only our mirror is left, and our page 0 still holds its one zone.
  EXPECT_EQ(gDocList->ArrayLength(), 1);
  EXPECT_EQ(FindDocByAVDoc(view), mirror);
  EXPECT_EQ(mirror->GetPage(0)->GetAnnotCount(), 1);
}

TEST_F(ZoneTest, PageNotificationsKeepTheMirrorInStepAndDropSelectionsFirst) {
  TestDocument source(VESK_TEST_PDF_DIR "/hello.pdf");
  const AVDoc sourceView = CallHost<acroview::OpenView>(source.doc(), 0);
  auto* sourceZone =
      new CZoneAnnot(FixedFromInt(10), FixedFromInt(90), FixedFromInt(40), FixedFromInt(60));
  sourceZone->SetIntValue("ID", 100);
  FindDocByAVDoc(sourceView)->GetPage(0)->AddAnnot(sourceZone, -2);
  TestDocument unmirrored(VESK_TEST_PDF_DIR "/fonts.pdf");
  gDocManagerConfig.hooks[kHookPagesDeleted] = {
      reinterpret_cast<HostProc>(
          +[](DocHandle, std::int32_t, std::int32_t, ErrorCode, void*) { ++gHookCalls; }),
      nullptr};

  NotificationList& notify = test.host().Notifications();
  const DocHandle doc = Doc();
  struct Case {
    const char* what;
    int selectedPage;
    std::function<void()> send;
    std::vector<int> labels;
  };
  // Ranges are inclusive, and a move's destination counts pages without the moved ones: removing 1
  // and 2 leaves 0,3,4,5,6,7,8,9, and the pages go after index 5 (page 7), giving
  // 0,3,4,5,6,7,1,2,8,9. Replacing 3 to 4 with source page 0 leaves one page there, with ID 100.
  const std::vector<Case> cases = {
      {"delete 2 to 4",
       3,
       [&] { notify.Send(kNotifyPagesDeleted, doc, 2, 4, ErrorCode{0}); },
       {0, 1, 5, 6, 7, 8, 9}},
      {"move 1 and 2 after 5",
       1,
       [&] { notify.Send(kNotifyPagesMoved, doc, 5, 1, 2, ErrorCode{0}); },
       {0, 3, 4, 5, 6, 7, 1, 2, 8, 9}},
      {"replace 3 and 4",
       4,
       [&] { notify.Send(kNotifyPagesReplaced, doc, 3, 4, source.doc(), 0, 0, ErrorCode{0}); },
       {0, 1, 2, 100, 5, 6, 7, 8, 9}},
      {"insert from a mirrored document",
       0,
       [&] { notify.Send(kNotifyPagesInserted, doc, 2, source.doc(), 0, 0, ErrorCode{0}); },
       {0, 1, 2, 100, 3, 4, 5, 6, 7, 8, 9}},
      {"insert from a document without mirror",
       0,
       [&] { notify.Send(kNotifyPagesInserted, doc, 2, unmirrored.doc(), 0, 1, ErrorCode{0}); },
       {0, 1, 2, -1, -1, 3, 4, 5, 6, 7, 8, 9}},
      {"a failed deletion",
       3,
       [&] { notify.Send(kNotifyPagesDeleted, doc, 2, 4, ErrorCode{kErrNoMemory}); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh mirror with one zone per page, labelled by its page.
    gDocList->ArrayRemove(mirror);
    OnDocumentOpened(view, 0, nullptr);
    mirror = FindDocByAVDoc(view);
    ASSERT_NE(mirror, nullptr);
    std::vector<RecordingZone*> zones;
    for (int page = 0; page < 10; ++page) {
      zones.push_back(AddZone(page, 10, 90, 40, 60));
      zones.back()->SetIntValue("ID", page);
    }
    Click(zones[c.selectedPage], 0);
    ASSERT_TRUE(zones[c.selectedPage]->IsSelected());
    gHookCalls = 0;
    c.send();
    EXPECT_EQ(Labels(*mirror), c.labels);
    CallHost<acroview::ClearSelection>(view, HostBool{1});
  }
  // The counter is reset before each case, so this 1 counts only the last case, the failed
  // deletion.
  EXPECT_EQ(gHookCalls, 1);  // the failed deletion still reached the client hook
  CallHost<acroview::CloseView>(sourceView, HostBool{1});
}

TEST_F(ZoneTest, PageViewHooksRouteToTheAnnotationOnThePageTheHostHandles) {
  // At zoom 3 pages 0 and 1 are in the window and page 9 is not, so only the first two zones draw.
  HostPV().SetZoom(3);
  RecordingZone* first = AddZone(0, 10, 90, 40, 60);
  RecordingZone* second = AddZone(1, 60, 70, 100, 40);  // inside its crop box
  RecordingZone* offWindow = AddZone(9, 10, 90, 40, 60);
  test.host().Hooks().DrawVisible(HostPV());
  EXPECT_EQ(first->draws, 1);
  EXPECT_EQ(second->draws, 1);
  EXPECT_EQ(offWindow->draws, 0);

  EXPECT_FALSE(Click(second, 1));  // flag bit 1: the host's own handling
  EXPECT_FALSE(second->IsSelected());
  // Flag 0 is a plain click, which our handler takes and which selects the zone.
  EXPECT_TRUE(Click(second, 0));
  EXPECT_TRUE(second->IsSelected());
  std::int16_t x, y;
  Middle(first, &x, &y);
  EXPECT_TRUE(test.host().Hooks().Cursor(HostPV(), 0, x, y));
  // The point (1,1) is over no zone, so the cursor hook declines.
  EXPECT_FALSE(test.host().Hooks().Cursor(HostPV(), 0, 1, 1));
  // This is static so the captureless lambda below can count into it.
  static int clientClicks = 0;
  gDocManagerConfig.hooks[kHookClick] = {
      reinterpret_cast<HostProc>(
          +[](PageViewHandle, std::int16_t, std::int16_t, std::int32_t, std::int32_t, void*) {
            ++clientClicks;
            return HostBool{1};
          }),
      nullptr};
  // A click at (1,1) misses every zone and falls through to the client's click hook, whose answer
  // of 1 is returned.
  EXPECT_TRUE(test.host().Hooks().Click(HostPV(), 0, 1, 1, 0, 1));
  EXPECT_EQ(clientClicks, 1);
}

TEST_F(ZoneTest, HooksAndLookupsFindNothingOnceTheManagerStopped) {
  // Once the manager stopped, no mirror is found, drawing and clicks do nothing, and no host frame
  // is left open.
  DocManagerTerm();
  EXPECT_EQ(FindDocByAVDoc(view), nullptr);
  test.host().Hooks().DrawVisible(HostPV());
  EXPECT_FALSE(test.host().Hooks().Click(HostPV(), 0, 50, 50, 0, 1));
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

// The host's own page commands: the engine's pages, the mirror and the selection stay in step.
TEST_F(ZoneTest, HostPageEditsReachTheMirrorThroughTheirNotifications) {
  TestDocument source(VESK_TEST_PDF_DIR "/hello.pdf");
  const AVDoc sourceView = CallHost<acroview::OpenView>(source.doc(), 0);
  auto* sourceZone =
      new CZoneAnnot(FixedFromInt(10), FixedFromInt(90), FixedFromInt(40), FixedFromInt(60));
  sourceZone->SetIntValue("ID", 100);
  FindDocByAVDoc(sourceView)->GetPage(0)->AddAnnot(sourceZone, -2);
  std::vector<RecordingZone*> zones;
  for (int page = 0; page < 10; ++page) {
    zones.push_back(AddZone(page, 10, 90, 40, 60));
    zones.back()->SetIntValue("ID", page);
  }
  HostDocument& doc = test.host().Documents().Find(Doc());
  HostDocument& other = test.host().Documents().Find(source.doc());
  // The crop box of page 1 tells where the engine put that page.
  auto croppedAt = [&] {
    for (std::int32_t i = 0; i < doc.PageCount(); ++i) {
      const PageHandle page = CallHost<pdmodel::AcquirePage>(Doc(), i);
      FixedRect box{};
      CallHost<pdmodel::PageCropBox>(page, &box);
      CallHost<pdmodel::ReleasePage>(page);
      if (box.left == FixedFromInt(50)) return i;
    }
    return -1;
  };
  struct Step {
    const char* what;
    std::function<void()> edit;
    std::vector<int> labels;
    int cropped;
  };
  // The steps build on each other. Deleting 2 to 4 from 0,3,4,5,6,7,1,2,8,9 takes 4, 5 and 6. It
  // leaves the cropped page at index 3.
  const std::vector<Step> steps = {
      {"move 1 and 2 after 5", [&] { MovePages(doc, 5, 1, 2); }, {0, 3, 4, 5, 6, 7, 1, 2, 8, 9}, 6},
      {"delete 2 to 4", [&] { DeletePages(doc, 2, 4); }, {0, 3, 7, 1, 2, 8, 9}, 3},
      {"insert after 2", [&] { InsertPages(doc, 2, other, 0, 0); }, {0, 3, 7, 100, 1, 2, 8, 9}, 4},
      {"replace 0 and 1",
       [&] { ReplacePages(doc, 0, 1, other, 0, 0); },
       {100, 7, 100, 1, 2, 8, 9},
       3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A selected zone on a page that goes away: the selection is dropped before the zone is
    // deleted.
    Click(mirror->GetPage(2)->GetAnnot(0), 0);
    step.edit();
    EXPECT_EQ(Labels(*mirror), step.labels);
    // The engine's page count must match the mirror's.
    EXPECT_EQ(doc.PageCount(), static_cast<std::int32_t>(step.labels.size()));
    EXPECT_EQ(croppedAt(), step.cropped);
    CallHost<acroview::ClearSelection>(view, HostBool{1});
  }

  // Refused edits change nothing and notify no one.
  for (const auto& refused : std::vector<std::function<void()>>{
           [&] { DeletePages(doc, 3, 2); }, [&] { DeletePages(doc, 0, 7); },
           [&] { MovePages(doc, 6, 0, 0); }, [&] { InsertPages(doc, 0, doc, 0, 0); },
           [&] { ReplacePages(doc, 0, 0, other, 0, 1); }}) {
    // Each refused edit raises kErrBadArgument, and the mirror keeps the last step's labels.
    EXPECT_EQ(RunGuarded(refused), kErrBadArgument);
    EXPECT_EQ(Labels(*mirror), steps.back().labels);
  }
  EXPECT_TRUE(test.host().Alerts().empty());
}

TEST_F(ZoneTest, RedrawNowDrawsTheMarkedAreasOnEveryVisiblePage) {
  RecordingZone* first = AddZone(0, 10, 90, 40, 60);
  RecordingZone* second = AddZone(3, 10, 90, 40, 60);
  RecordingZone* hidden = AddZone(9, 10, 90, 40, 60);
  // Redrawing must leave the conversion page and the shown page as they were.
  CallHost<acroview::SetConversionPage>(pageView, 4);
  const std::int32_t shown = HostPV().PageShown();
  // A null rectangle marks the whole view, so every visible zone draws once.
  CallHost<acroview::Invalidate>(pageView, nullptr);
  CallHost<acroview::RedrawNow>(pageView);
  EXPECT_EQ(std::vector<int>({first->draws, second->draws, hidden->draws}),
            std::vector<int>({1, 1, 0}));
  EXPECT_TRUE(HostPV().Pending().empty());
  EXPECT_EQ(HostPV().PageShown(), shown);
  EXPECT_EQ(HostPV().ConversionPage(), 4);

  // Only the marked area is drawn again.
  second->Invalidate();
  CallHost<acroview::RedrawNow>(pageView);
  EXPECT_EQ(std::vector<int>({first->draws, second->draws, hidden->draws}),
            std::vector<int>({1, 2, 0}));
}

}  // namespace
