/*
 * Tests the host's view entries through CallHost. Opening, closing and activating views is checked
 * through the recorded notifications, and page-view geometry through conversions between page and
 * device rectangles at various zooms, rotations and fitted windows. Further tests cover visible
 * pages while going to pages and scrolling, invalidated areas waiting for the redraw, and the
 * selection-server protocol. The fixture resets the file-level flags, registers the open and close
 * notifications and one recording selection server, and each callback appends a line to gCalls so
 * the tests compare the order of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/FixedMath.h"
#include "platform/host/HostPageView.h"
#include "platform/hostapi/AcroView.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// Its pages are 200 by 100 points; page 1 is cropped to [50 20 150 80] and page 2 is turned, as
// the geometry tests' comments state.
constexpr const char* kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";
constexpr const char* kHelloPdf = VESK_TEST_PDF_DIR "/hello.pdf";

// What the host called back, in order.
std::vector<std::string> gCalls;

// Turns a handle or pointer into its integer text so recorded lines can be compared against it.
std::string Id(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// Also records the active view at notification time; the tests expect the new view, so a view is
// activated before it is announced.
void OnViewOpened(AVDoc view, ErrorCode error, void*) {
  gCalls.push_back("opened " + Id(view) + " error " + std::to_string(error) + " active " +
                   Id(CallHost<acroview::ActiveView>()));
}
void OnViewWillClose(AVDoc view, void*) { gCalls.push_back("closing " + Id(view)); }

// A recording selection server whose selections are plain ints.
Atom gServerType = 0;
// Reset by the fixture; tests change them to steer CanShow and Delete.
HostBool gCanShow = 1;
HostBool gDeleteAnswer = 1;
Atom ServerType() { return gServerType; }
void OnSelected(AVDoc, void* data, HostBool hl) {
  gCalls.push_back("selected " + Id(data) + " " + std::to_string(hl));
}
void OnDeselected(AVDoc, void* data, HostBool hl) {
  gCalls.push_back("deselected " + Id(data) + " " + std::to_string(hl));
}
HostBool CanShow(AVDoc, void*) { return gCanShow; }
void Show(AVDoc, void* data) { gCalls.push_back("properties " + Id(data)); }
HostBool CanDelete(AVDoc, void*) { return 1; }
HostBool Delete(AVDoc, void* data) {
  gCalls.push_back("delete " + Id(data));
  return gDeleteAnswer;
}
// Reports two objects, the selection's data pointer and the byte after it, so Data(32) yields 32
// and 33.
void ForEach(AVDoc view, void* data, SelectionObjectProc proc, void* client) {
  for (int i = 0; i < 2; ++i) proc(view, client, static_cast<char*>(data) + i);
}
HostBool Collect(AVDoc, void* client, void* object) {
  static_cast<std::vector<void*>*>(client)->push_back(object);
  return 1;
}

// The size field must match this record's size; 96 is refused in the checks test.
SelectionServerRecord RecordingServer() {
  SelectionServerRecord server{};
  server.size = sizeof server;
  server.getType = &ServerType;
  server.onSelected = &OnSelected;
  server.onDeselected = &OnDeselected;
  server.canShowProperties = &CanShow;
  server.showProperties = &Show;
  server.canDelete = &CanDelete;
  server.deleteSelection = &Delete;
  server.forEach = &ForEach;
  return server;
}

// Fake pointers built from small integers; they are only compared and offset, never dereferenced.
void* Data(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

class ViewEntriesTest : public ::testing::Test {
 protected:
  ViewEntriesTest() {
    gCalls.clear();
    gServerType = AtomOf("TestSelection");
    gCanShow = 1;
    gDeleteAnswer = 1;
    CallHost<acroview::RegisterNotification>(kNotifyViewOpened, 1,
                                             reinterpret_cast<HostProc>(&OnViewOpened), nullptr);
    CallHost<acroview::RegisterNotification>(kNotifyViewWillClose, 1,
                                             reinterpret_cast<HostProc>(&OnViewWillClose), nullptr);
    const SelectionServerRecord server = RecordingServer();
    CallHost<acroview::RegisterSelectionServer>(&server);
  }

  // The document reference taken here is separate from the view's own reference.
  AVDoc OpenView(const char* path) {
    DocHandle doc = OpenHostDocument(path);
    return CallHost<acroview::OpenView>(doc, 0);
  }

  // Closes the view and the document, as the automation's close does.
  void CloseView(AVDoc view) {
    // Read before closing, since a closed view's handle is refused afterwards.
    DocHandle doc = CallHost<acroview::ViewDocument>(view);
    CallHost<acroview::CloseView>(view, HostBool{1});
    CallHost<pdmodel::CloseDocument>(doc);
  }

  TestHost test;
};

// Runs the body and returns the error code it raised, or 0 if none was raised.
ErrorCode RaisedBy(auto&& body) { return RunGuarded(body).value_or(0); }

TEST_F(ViewEntriesTest, OneViewPerDocumentThatHoldsItOpenAndFollowsTheActiveOrder) {
  const AVDoc pages = OpenView(kPagesPdf);
  const AVDoc hello = OpenView(kHelloPdf);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"opened " + Id(pages) + " error 0 active " + Id(pages),
                                      "opened " + Id(hello) + " error 0 active " + Id(hello)}));
  // The handle must stay under 2^31 so it fits a signed 32-bit integer.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(hello),
            std::uintptr_t{1} << 31);  // fits an integer object

  // A second open of the document answers its view and activates it, without a new announcement.
  gCalls.clear();
  // The same document's view comes back, made active, with no second notification.
  EXPECT_EQ(OpenView(kPagesPdf), pages);
  CallHost<pdmodel::CloseDocument>(
      CallHost<acroview::ViewDocument>(pages));  // that open's reference
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(CallHost<acroview::ActiveView>(), pages);

  // The view's reference keeps the document open after its opener closed it.
  const DocHandle doc = CallHost<acroview::ViewDocument>(pages);
  // The view still holds a reference, so the document stays open with all 10 pages.
  CallHost<pdmodel::CloseDocument>(doc);
  EXPECT_EQ(CallHost<pdmodel::PageCount>(doc), 10);
  CallHost<acroview::CloseView>(pages, HostBool{1});
  EXPECT_EQ(gCalls.back(), "closing " + Id(pages));
  // Only the document of the other view remains open.
  EXPECT_EQ(test.host().Documents().Count(), 1u);
  EXPECT_EQ(CallHost<acroview::ActiveView>(), hello);
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::ViewDocument>(pages); }), kErrBadArgument);

  CloseView(hello);
  EXPECT_EQ(CallHost<acroview::ActiveView>(), nullptr);
  EXPECT_EQ(test.host().Documents().Count(), 0u);
}

TEST_F(ViewEntriesTest, PageViewBelongsToItsViewAndShowsTheFirstPage) {
  const AVDoc view = OpenView(kPagesPdf);
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  EXPECT_EQ(CallHost<acroview::PageViewDocView>(pageView), view);
  // Page numbers count from 0, and a new view shows the first page.
  EXPECT_EQ(CallHost<acroview::PageViewPageNumber>(pageView), 0);
  CallHost<acroview::GoToPage>(pageView, 1);
  PageHandle page = CallHost<acroview::PageViewPage>(pageView);
  FixedRect crop{};
  CallHost<pdmodel::PageCropBox>(page, &crop);
  // Page 1's crop box begins at left 50 and top 80.
  EXPECT_EQ(crop.left, FixedFromInt(50));
  EXPECT_EQ(crop.top, FixedFromInt(80));
  // A page view handle passed as a view is refused.
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::ViewPageView>(reinterpret_cast<AVDoc>(pageView)); }),
            kErrBadArgument);
  CloseView(view);
}

// Pages of 200 x 100 points stacked 8 pixels apart: page 1 is cropped to [50 20 150 80], page 2
// turned.
TEST_F(ViewEntriesTest, PageAndDeviceRectanglesConvertThroughTheConversionPage) {
  const AVDoc view = OpenView(kPagesPdf);
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  HostPageView& hostView = test.host().Views().Find(view).PageView();
  // Example for "cropped": page 1 starts 108 pixels down (100 plus 8), so page y 70 maps to 80 -
  // 70 + 108 = 118.
  const struct {
    const char* name;
    double zoom;
    int rotation;
    int page;
    FixedRect rect;
    DeviceRect device;
  } cases[] = {
      {"plain",
       1,
       0,
       0,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)},
       {10, 10, 50, 30}},
      {"cropped",
       1,
       0,
       1,
       {FixedFromInt(60), FixedFromInt(70), FixedFromInt(100), FixedFromInt(30)},
       {10, 118, 50, 158}},
      {"page turned",
       1,
       0,
       2,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)},
       {70, 186, 90, 226}},
      {"zoomed",
       2,
       0,
       0,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)},
       {20, 20, 100, 60}},
      {"view turned",
       1,
       180,
       0,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)},
       {150, 70, 190, 90}},
      {"view turned back",
       1,
       270,
       0,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)},
       {10, 150, 30, 190}},
      {"saturated",
       64,
       0,
       0,
       {FixedFromInt(10), FixedFromInt(90), FixedFromInt(1000), FixedFromInt(70)},
       {640, 640, 32767, 1920}},
  };
  for (const auto& c : cases) {
    hostView.SetZoom(c.zoom);
    hostView.SetRotation(c.rotation);
    CallHost<acroview::SetConversionPage>(pageView, c.page);
    DeviceRect device{};
    CallHost<acroview::PageToDeviceRect>(pageView, &c.rect, &device);
    EXPECT_EQ((std::vector<int>{device.left, device.top, device.right, device.bottom}),
              (std::vector<int>{c.device.left, c.device.top, c.device.right, c.device.bottom}))
        << c.name;
    // The painting matrix does not saturate, so the saturated case is skipped here.
    if (c.device.right == 32767) continue;
    // The matrix the page is painted through puts it where the conversion does.
    const FixedRect painted = TransformFixedRect(hostView.PageToDeviceMatrix(), c.rect);
    // Fixed values are 16.16, hence the division. The matrix flips y, so the painted bottom field
    // is compared with the device top.
    EXPECT_EQ((std::vector<double>{painted.left / 65536.0, painted.bottom / 65536.0,
                                   painted.right / 65536.0, painted.top / 65536.0}),
              (std::vector<double>{
                  static_cast<double>(device.left), static_cast<double>(device.top),
                  static_cast<double>(device.right), static_cast<double>(device.bottom)}))
        << c.name;
    // Converting the device rectangle back must return the exact page rectangle.
    FixedRect back{};
    CallHost<acroview::DeviceToPageRect>(pageView, &device, &back);
    EXPECT_EQ((std::vector<Fixed>{back.left, back.top, back.right, back.bottom}),
              (std::vector<Fixed>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
        << c.name;
  }
  // Rectangles come back normalised whichever way round they go in.
  hostView.SetZoom(1);
  hostView.SetRotation(0);
  CallHost<acroview::SetConversionPage>(pageView, 0);
  const DeviceRect flipped{50, 30, 10, 10};
  FixedRect page{};
  CallHost<acroview::DeviceToPageRect>(pageView, &flipped, &page);
  EXPECT_EQ(
      (std::vector<Fixed>{page.left, page.top, page.right, page.bottom}),
      (std::vector<Fixed>{FixedFromInt(10), FixedFromInt(90), FixedFromInt(50), FixedFromInt(70)}));
  // The document's pages are 0 to 9, so 10 is out of range.
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::SetConversionPage>(pageView, 10); }),
            kErrBadArgument);
  CloseView(view);
}

// At 150 %: page 0 is 300 x 150 pixels, page 1 (cropped) 150 x 90, page 2 (turned) 150 x 300.
TEST_F(ViewEntriesTest, AWindowFittedToAPageShowsThatPageAloneFromTheOrigin) {
  // Example: page 1's crop is 100 by 60 points, which at 1.5 gives the 150 by 90 window in the
  // table.
  const AVDoc view = OpenView(kPagesPdf);
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  HostPageView& hostView = test.host().Views().Find(view).PageView();
  hostView.SetZoom(1.5);
  const struct {
    int page;
    FixedRect crop;
    int width, height;
  } cases[] = {
      {2, {0, FixedFromInt(100), FixedFromInt(200), 0}, 150, 300},
      {0, {0, FixedFromInt(100), FixedFromInt(200), 0}, 300, 150},
      {1, {FixedFromInt(50), FixedFromInt(80), FixedFromInt(150), FixedFromInt(20)}, 150, 90},
  };
  for (const auto& c : cases) {
    hostView.FitWindowToPage(c.page);
    EXPECT_EQ(
        (std::vector<int>{hostView.WindowWidth(), hostView.WindowHeight(), hostView.FirstVisible(),
                          hostView.LastVisible(), hostView.PageShown(), hostView.ConversionPage()}),
        (std::vector<int>{c.width, c.height, c.page, c.page, c.page, c.page}))
        << c.page;
    DeviceRect device{};
    // Converting the page's crop box to device space must give the whole window from the origin.
    CallHost<acroview::PageToDeviceRect>(pageView, &c.crop, &device);
    EXPECT_EQ((std::vector<int>{device.left, device.top, device.right, device.bottom}),
              (std::vector<int>{0, 0, c.width, c.height}))
        << c.page;
  }
  CloseView(view);
}

// The default window is 612 x 792 pixels; page tops are at 0, 108, 176 (turned: 200 high), 384, ...
// 816.
TEST_F(ViewEntriesTest, VisiblePagesFollowGoingToPagesAndScrolling) {
  const AVDoc view = OpenView(kPagesPdf);
  const PageViewHandle pv = CallHost<acroview::ViewPageView>(view);
  auto state = [&] {
    return std::vector<int>{CallHost<acroview::FirstVisiblePage>(pv),
                            CallHost<acroview::LastVisiblePage>(pv),
                            CallHost<acroview::PageViewPageNumber>(pv)};
  };
  // Page 6's top is at 708, inside the 792-pixel window; page 7 starts at 816 and is not visible.
  EXPECT_EQ(state(), (std::vector<int>{0, 6, 0}));
  EXPECT_FALSE(CallHost<acroview::IsPageVisible>(pv, 7));

  CallHost<acroview::SetConversionPage>(pv, 3);
  CallHost<acroview::GoToPage>(pv, 7);
  EXPECT_EQ(state(), (std::vector<int>{7, 9, 7}));
  // Setting a conversion page returns the previous one, 7, not the 3 set before GoToPage.
  EXPECT_EQ(CallHost<acroview::SetConversionPage>(pv, 8),
            7);  // going to a page made it the conversion page
  EXPECT_FALSE(CallHost<acroview::IsPageVisible>(pv, 6));

  // Page 8's top edge is 108 pixels down; bring a rectangle above the window into view with a
  // margin.
  CallHost<acroview::SetConversionPage>(pv, 7);
  const DeviceRect above{0, -50, 10, -40};
  // The rectangle's top is 50 above the window, so the view scrolls by 55 with the 5-pixel margin.
  // Page 6 then ends at 47 and becomes the first visible page.
  CallHost<acroview::ScrollRectIntoView>(pv, &above, HostBool{1}, HostBool{1}, std::int16_t{5});
  EXPECT_EQ(state(), (std::vector<int>{6, 9, 6}));
  const FixedRect top{0, FixedFromInt(100), FixedFromInt(200), FixedFromInt(99)};
  DeviceRect device{};
  CallHost<acroview::SetConversionPage>(pv, 7);
  CallHost<acroview::PageToDeviceRect>(pv, &top, &device);
  EXPECT_EQ(device.top, 55);  // 50 above the window top, plus the margin

  // Only the asked axis scrolls; a rectangle inside the window scrolls nothing.
  const DeviceRect below{0, 900, 10, 910};
  // Only horizontal scrolling is asked for, and the rectangle is already inside horizontally.
  CallHost<acroview::ScrollRectIntoView>(pv, &below, HostBool{1}, HostBool{0}, std::int16_t{5});
  EXPECT_EQ(state(), (std::vector<int>{6, 9, 6}));

  // In a 300 by 150 window only pages 6 and 7 remain visible.
  test.host().Views().Find(view).PageView().SetWindowSize(300, 150);
  EXPECT_EQ(state(), (std::vector<int>{6, 7, 6}));
  CallHost<acroview::GoToPage>(pv, 0);
  EXPECT_EQ(state(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::GoToPage>(pv, -1); }), kErrBadArgument);
  CloseView(view);
}

TEST_F(ViewEntriesTest, InvalidatedAreasWaitForTheRedraw) {
  const CInvalidationRecording invalidations;
  const AVDoc view = OpenView(kPagesPdf);
  const PageViewHandle pv = CallHost<acroview::ViewPageView>(view);
  HostPageView& hostView = test.host().Views().Find(view).PageView();
  const DeviceRect area{1, 2, 3, 4};
  CallHost<acroview::Invalidate>(pv, &area);
  // A null area invalidates the whole 612 by 792 window.
  CallHost<acroview::Invalidate>(pv, nullptr);
  ASSERT_EQ(hostView.Pending().size(), 2u);
  EXPECT_EQ(hostView.Pending()[1].right, 612);
  EXPECT_EQ(hostView.Pending()[1].bottom, 792);
  // The redraw clears the pending list and reports both areas in one redraw.
  CallHost<acroview::RedrawNow>(pv);
  EXPECT_TRUE(hostView.Pending().empty());
  EXPECT_EQ(invalidations.Areas(pv).size(), 2u);
  EXPECT_EQ(hostView.Redraws(), 1);
  // Nothing repaints a served host's view: past the most that may wait, one area covers them all.
  const int most = static_cast<int>(HostPageView::kMostPending);
  // Adds one more area than may wait, so the host merges them into their bounding rectangle: from
  // left 0 to right most + 2, between 5 and 9.
  for (int i = 0; i <= most; ++i) {
    const DeviceRect small{static_cast<std::int16_t>(i), 5, static_cast<std::int16_t>(i + 2), 9};
    CallHost<acroview::Invalidate>(pv, &small);
  }
  ASSERT_EQ(hostView.Pending().size(), 1u);
  const DeviceRect all = hostView.Pending()[0];
  EXPECT_EQ(std::vector<int>({all.left, all.top, all.right, all.bottom}),
            std::vector<int>({0, 5, most + 2, 9}));
  CloseView(view);
}

TEST_F(ViewEntriesTest, SelectionGoesThroughItsServer) {
  const AVDoc view = OpenView(kPagesPdf);
  gCalls.clear();
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), 0);
  EXPECT_EQ(CallHost<acroview::SelectionData>(view), nullptr);

  // The highlight flag is passed through to the server.
  CallHost<acroview::SetSelection>(view, gServerType, Data(16), HostBool{1});
  CallHost<acroview::SetSelection>(view, gServerType, Data(16),
                                   HostBool{1});  // held already: nothing
  // The old data is deselected with this call's flag 0 before the new data is selected.
  CallHost<acroview::SetSelection>(view, gServerType, Data(32), HostBool{0});
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), gServerType);
  EXPECT_EQ(CallHost<acroview::SelectionData>(view), Data(32));
  std::vector<void*> objects;
  CallHost<acroview::EnumSelection>(view, &Collect, &objects);
  EXPECT_EQ(objects, (std::vector<void*>{Data(32), Data(33)}));
  // CanShow answers 1, so the properties are shown; after gCanShow is cleared the second call does
  // nothing.
  CallHost<acroview::ActOnSelection>(view);
  gCanShow = 0;
  CallHost<acroview::ActOnSelection>(view);
  // Returns 1 only when something was selected; the second clear finds nothing.
  EXPECT_EQ(CallHost<acroview::ClearSelection>(view, HostBool{1}), 1);
  EXPECT_EQ(CallHost<acroview::ClearSelection>(view, HostBool{1}), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"selected 16 1", "deselected 16 0", "selected 32 0",
                                              "properties 32", "deselected 32 1"}));

  // A delete that freed the record makes the host forget it; one that kept it leaves it selected.
  HostView& hostView = test.host().Views().Find(view);
  gCalls.clear();
  CallHost<acroview::SetSelection>(view, gServerType, Data(48), HostBool{1});
  gDeleteAnswer = 0;
  // Delete answering 0 leaves the data selected; answering 1 makes the host forget it.
  hostView.DeleteSelection(test.host().SelectionServers());
  EXPECT_EQ(CallHost<acroview::SelectionData>(view), Data(48));
  gDeleteAnswer = 1;
  hostView.DeleteSelection(test.host().SelectionServers());
  EXPECT_EQ(CallHost<acroview::SelectionData>(view), nullptr);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"selected 48 1", "delete 48", "delete 48"}));

  // Closing a view hands its selection back to the server before announcing the close.
  gCalls.clear();
  // Closing deselects with flag 0 before the close is announced.
  CallHost<acroview::SetSelection>(view, gServerType, Data(64), HostBool{1});
  CloseView(view);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"selected 64 1", "deselected 64 0", "closing " + Id(view)}));
}

TEST_F(ViewEntriesTest, SelectionServersAndTypesAreChecked) {
  const AVDoc view = OpenView(kPagesPdf);
  SelectionServerRecord server = RecordingServer();
  server.size = 96;  // the 32-bit record's size is not ours
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::RegisterSelectionServer>(&server); }),
            kErrBadArgument);
  // A type with no registered server is refused, and nothing becomes selected.
  EXPECT_EQ(RaisedBy([&] {
              CallHost<acroview::SetSelection>(view, AtomOf("NoServer"), Data(8), HostBool{1});
            }),
            kErrBadArgument);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), 0);
  CloseView(view);
}

TEST_F(ViewEntriesTest, CursorsAndStateWord) {
  const CursorHandle arrow = CallHost<acroview::StandardCursor>(kCursorArrow);
  const CursorHandle wait = CallHost<acroview::StandardCursor>(kCursorWait);
  EXPECT_NE(arrow, wait);
  // A standard cursor has one handle, returned again on each request.
  EXPECT_EQ(CallHost<acroview::StandardCursor>(kCursorWait), wait);
  // The arrow is current until SetCursor is called.
  EXPECT_EQ(CallHost<acroview::CurrentCursor>(), arrow);
  CallHost<acroview::SetCursor>(wait);
  EXPECT_EQ(CallHost<acroview::CurrentCursor>(), wait);
  // A null cursor is refused.
  EXPECT_EQ(RaisedBy([&] { CallHost<acroview::SetCursor>(nullptr); }), kErrBadArgument);
  // The state word is 0 until the host sets a flag.
  EXPECT_EQ(CallHost<acroview::HostStateWord>(), 0u);
  test.host().SetStateWord(kHostStateBusy);
  EXPECT_EQ(CallHost<acroview::HostStateWord>(), kHostStateBusy);
}

}  // namespace
