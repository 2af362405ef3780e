// Drawings that never end on their own (form-tree.pdf: forms nested 30 deep, each drawing the next
// twice) are abandoned when their budget runs out or when the server is stopped, and those of tiles
// too many to paint (tiling.pdf) at once, failing as any drawing the engine cannot make; the host
// goes on answering.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/PagePicture.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Dde.h"
#include "platform/win/ScreenDC.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServedClient.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

const std::string kFormTree = VESK_TEST_PDF_DIR "/form-tree.pdf";
const std::string kRects = VESK_TEST_PDF_DIR "/rects.pdf";
const std::string kTiling = VESK_TEST_PDF_DIR "/tiling.pdf";

// The page drawn into a bitmap of its own through PDModel 151, one point to a pixel; the colours
// of the probed pixels.
std::vector<ColorRef> DrawIntoBitmap(DocHandle doc, std::int32_t index = 0,
                                     const std::vector<std::pair<int, int>>& probes = {}) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 300, 200);
  ReleaseScreenDC(screen);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  const PageHandle page = CallHost<pdmodel::AcquirePage>(doc, index);
  const FixedMatrix flip{65536, 0, 0, -65536, 0, 200 * 65536};
  const std::optional<ErrorCode> code = RunGuarded([&] {
    CallHost<pdmodel::DrawPageContents>(page, nullptr, dc, nullptr, &flip, nullptr, 0, nullptr);
  });
  CallHost<pdmodel::ReleasePage>(page);
  std::vector<ColorRef> colors;
  for (auto [x, y] : probes) colors.push_back(PixelAt(dc, x, y));
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  if (code) HostRaise(*code);
  return colors;
}

// The page as the view shows it, written as a picture.
void WritePicture(DocHandle doc, std::int32_t index, const std::string& path) {
  const AVDoc view = CallHost<acroview::OpenView>(doc, 0);
  const std::optional<ErrorCode> code =
      RunGuarded([&] { WritePagePicture(Host::Current().Views().Find(view), index, path); });
  CallHost<acroview::CloseView>(view, HostBool{1});
  if (code) HostRaise(*code);
}

struct Drawing {
  const char* what;
  std::function<void(DocHandle, std::int32_t, const std::string&)> draw;
};

const Drawing kDrawings[] = {
    {"the page into a bitmap",
     [](DocHandle doc, std::int32_t index, const std::string&) { DrawIntoBitmap(doc, index); }},
    {"the page picture", &WritePicture},
};

TEST(RenderBoundTest, ADrawingPastItsBudgetFailsAndTheNextIsMade) {
  TestHost test;
  ScratchFolder folder;
  const TestDocument tree(kFormTree), rects(kRects);
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.what);
    const std::string path = folder.File("page.png");
    test.host().Engine().SetRenderBudget(std::chrono::milliseconds(100));
    EXPECT_EQ(RunGuarded([&] { d.draw(tree.doc(), 0, path); }), kErrMissingObject);
    EXPECT_FALSE(std::filesystem::exists(path));
    test.host().Engine().SetRenderBudget(kRenderBudget);
    EXPECT_EQ(RunGuarded([&] { d.draw(rects.doc(), 0, path); }), std::nullopt);
    EXPECT_EQ(CallHost<pdmodel::PageCount>(tree.doc()), 1);
    std::filesystem::remove(path);
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

// The engine paints every copy of a tile in one step that no budget interrupts: tiles of 0.0001
// point are refused before it starts, under the full budget.
TEST(RenderBoundTest, ATilingOfTooManyTilesIsRefusedAndTheNextDrawingIsMade) {
  TestHost test;
  ScratchFolder folder;
  const TestDocument tiling(kTiling), rects(kRects);
  const struct {
    const char* what;
    std::int32_t page;
  } pages[] = {{"filling the page", 0}, {"in a form", 1}, {"in a tile", 2}};
  for (const auto& page : pages) {
    for (const Drawing& d : kDrawings) {
      SCOPED_TRACE(std::string(page.what) + ", " + d.what);
      const std::string path = folder.File("page.png");
      EXPECT_EQ(RunGuarded([&] { d.draw(tiling.doc(), page.page, path); }), kErrMissingObject);
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_EQ(RunGuarded([&] { d.draw(rects.doc(), 0, path); }), std::nullopt);
      std::filesystem::remove(path);
    }
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

// A tile of one point every two points: blue where a copy lies, white between.
TEST(RenderBoundTest, AnOrdinaryTilingIsDrawn) {
  TestHost test;
  const TestDocument tiling(kTiling);
  const ColorRef blue = MakeRgb(0, 0, 255), white = MakeRgb(255, 255, 255);
  EXPECT_EQ(DrawIntoBitmap(tiling.doc(), 3, {{0, 199}, {1, 199}, {0, 198}, {298, 1}, {299, 1}}),
            (std::vector<ColorRef>{blue, white, white, blue, white}));
}

// The server's one command draws the form tree; the signal comes before the drawing starts or from
// the middle of it (the engine's first report of the unknown operator of the innermost form).
struct Stop {
  const char* what;
  bool beforeDrawing;
};

const Stop* gStop = nullptr;
DocHandle gTree = nullptr;

void Quiet(void*, const char*) {}

void StopFromTheEngine(void*, const char*) {
  fz_set_error_callback(Host::Current().Engine().Context(), &Quiet, nullptr);
  raise(SIGTERM);
}

std::uintptr_t DrawOnExecute(unsigned type, unsigned, DdeConversation, DdeString, DdeString,
                             DdeData, std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  if (gStop->beforeDrawing) raise(SIGTERM);
  else fz_set_error_callback(Host::Current().Engine().Context(), &StopFromTheEngine, nullptr);
  return RunGuarded([] { DrawIntoBitmap(gTree); }) ? 0 : kDdeAck;
}

TEST(RenderBoundTest, SigtermWhileServingAbandonsTheDrawingAndEndsTheServer) {
  const Stop stops[] = {{"before the drawing", true}, {"in the middle of the drawing", false}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    TestHost test;
    const TestDocument tree(kFormTree);
    gStop = &stop, gTree = tree.doc();
    ServeOneClient(test.host(), &DrawOnExecute, {"draw"}, {0});  // refused
  }
}

}  // namespace
