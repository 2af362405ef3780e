// Each drawing runs in a child process the host stops: drawings that never end on their own
// (form-tree.pdf: forms nested 30 deep, each drawing the next twice; tiling.pdf: tiles too many to
// paint; the pages of HostileDrawings.h) are abandoned when their budget runs out or when the
// server is stopped, those that take memory without bound at the child's memory ceiling, failing
// as any drawing the engine cannot make and saying why; the host goes on answering.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
#include "tests/support/DrawingBudget.h"
#include "tests/support/DrawnPage.h"
#include "tests/support/HostileDrawings.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServedClient.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

const std::string kFormTree = VESK_TEST_PDF_DIR "/form-tree.pdf";
const std::string kRects = VESK_TEST_PDF_DIR "/rects.pdf";
const std::string kTiling = VESK_TEST_PDF_DIR "/tiling.pdf";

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
    EXPECT_EQ(RunGuarded([&] { d.draw(tree.doc(), 0, path); }), kErrReadingTooLong);
    EXPECT_FALSE(std::filesystem::exists(path));
    test.host().Engine().SetRenderBudget(kTestRenderBudget);
    EXPECT_EQ(RunGuarded([&] { d.draw(rects.doc(), 0, path); }), std::nullopt);
    EXPECT_EQ(CallHost<pdmodel::PageCount>(tree.doc()), 1);
    std::filesystem::remove(path);
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

// The engine paints every copy of a tile in one step that looks at no budget: tiles of 0.0001
// point are abandoned with the drawing's child.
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
      test.host().Engine().SetRenderBudget(std::chrono::milliseconds(300));
      EXPECT_EQ(RunGuarded([&] { d.draw(tiling.doc(), page.page, path); }), kErrReadingTooLong);
      EXPECT_FALSE(std::filesystem::exists(path));
      test.host().Engine().SetRenderBudget(kTestRenderBudget);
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

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory cannot live under a memory ceiling: a drawing there takes what it
// needs, and ends only at its deadline.
constexpr bool kMemoryCeiling = false;
#else
constexpr bool kMemoryCeiling = true;
#endif

// A refusal for time comes from a page that cannot run out of memory first; one for memory has a
// deadline that cannot come first.
constexpr std::chrono::milliseconds kShortBudget(500);
constexpr std::chrono::milliseconds kMemoryBudget =
    kMemoryCeiling ? std::chrono::hours(1) : kShortBudget;

struct Hostile {
  const char* what;
  std::string (*make)();
  std::chrono::milliseconds budget;
  ErrorCode code;
  const char* says;
};

const Hostile kHostile[] = {
    {"a mesh of 3 million triangles", &hostile::MeshOfMillionsOfTriangles, kShortBudget,
     kErrReadingTooLong, "page 1: the drawing took too long\n"},
    {"a Type3 glyph filling with a tiling", &hostile::Type3GlyphFillingWithATiling, kShortBudget,
     kErrReadingTooLong, "page 1: the drawing took too long\n"},
    {"a PostScript function of 4 million operators", &hostile::LongPostScriptFunctionShading,
     kShortBudget, kErrReadingTooLong, "page 1: the drawing took too long\n"},
    {"a progressive JPEG of 20,000 x 20,000", &hostile::ProgressiveJpegOf20000Square, kMemoryBudget,
     kErrNoMemory, "page 1: out of memory\n"},
    {"a JPEG 2000 image of 20,000 x 20,000", &hostile::Jpeg2000Of20000Square, kMemoryBudget,
     kErrNoMemory, "page 1: out of memory\n"},
};

// The process's peak resident memory, or that of its children reaped, in bytes.
std::size_t PeakMemory(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) << 10;
}

// The host's own lines of what was said, without the engine's warnings.
std::string HostLines(const std::string& said) {
  std::string lines;
  for (std::size_t at = 0; at < said.size();) {
    const std::size_t end = std::min(said.find('\n', at), said.size() - 1) + 1;
    if (said.compare(at, 5, "page ") == 0) lines += said.substr(at, end - at);
    at = end;
  }
  return lines;
}

// Each page, drawn into a bitmap and as the picture, is refused past its deadline or a ceiling of
// 256 MiB beyond the drawing's process, saying why; no process of its drawings held more, and a
// plain page is drawn after it. The test runs in a process of 4 GiB, so that a drawing passing its
// ceiling is drawn rather than take the machine's memory.
TEST(RenderBoundTest, DrawingsWithoutEndOrBoundAreRefusedWithinTheirBudgetsSayingWhy) {
  constexpr std::size_t kBudget = std::size_t{256} << 20;
  ScratchFolder folder;
  for (const Hostile& hostile : kHostile) {
    folder.Write("hostile.pdf", hostile.make());
    for (const Drawing& d : kDrawings) {
      SCOPED_TRACE(std::string(hostile.what) + ", " + d.what);
      const std::string path = folder.File("page.png");
      EXPECT_TRUE(RunsWithin(std::size_t{4} << 30, [&] {
        TestHost test;
        test.host().Engine().SetRenderBudget(hostile.budget);
        const LoweredDrawingBudget budget(kBudget);
        std::optional<ErrorCode> code;
        std::string said;
        bool written = false, drawsOn = false;
        {
          const TestDocument doc(folder.File("hostile.pdf")), rects(kRects);
          ::testing::internal::CaptureStderr();
          code = RunGuarded([&] { d.draw(doc.doc(), 0, path); });
          said = HostLines(::testing::internal::GetCapturedStderr());
          written = std::filesystem::exists(path);
          test.host().Engine().SetRenderBudget(kTestRenderBudget);  // the plain page races nothing
          drawsOn = !RunGuarded([&] { d.draw(rects.doc(), 0, path); });
        }  // the documents' drawing programs reaped, and their peaks with them
        const bool refused = ((code == hostile.code && said == hostile.says) ||
                              (!kMemoryCeiling && hostile.code == kErrNoMemory)) &&
                             !written;
        const bool bounded = PeakMemory(RUSAGE_CHILDREN) <= PeakMemory(RUSAGE_SELF) + kBudget;
        if (!refused || !bounded || !drawsOn) {
          std::fprintf(stderr, "code %d, said \"%s\", children's peak %zu MiB, own %zu MiB\n",
                       code.value_or(0), said.c_str(), PeakMemory(RUSAGE_CHILDREN) >> 20,
                       PeakMemory(RUSAGE_SELF) >> 20);
        }
        return refused && bounded && drawsOn;
      }));
      std::filesystem::remove(path);
    }
  }
}

// The server's one command draws a page that never ends on its own, under a budget of an hour; the
// signal comes before the drawing starts or in the middle of it.
struct Stop {
  const char* what;
  bool beforeDrawing;
};

const Stop* gStop = nullptr;
DocHandle gEndless = nullptr;

// SIGTERM to this process after a fifth of a second.
void TerminateSoon() {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGTERM;
  timer_t timer{};
  timer_create(CLOCK_MONOTONIC, &event, &timer);
  const itimerspec soon{{0, 0}, {0, 200'000'000}};
  timer_settime(timer, 0, &soon, nullptr);
}

std::uintptr_t DrawOnExecute(unsigned type, unsigned, DdeConversation, DdeString, DdeString,
                             DdeData, std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  if (gStop->beforeDrawing) raise(SIGTERM);
  else TerminateSoon();
  return RunGuarded([] { DrawIntoBitmap(gEndless); }) ? 0 : kDdeAck;
}

TEST(RenderBoundTest, SigtermWhileServingAbandonsTheDrawingAndEndsTheServer) {
  ScratchFolder folder;
  folder.Write("mesh.pdf", hostile::MeshOfMillionsOfTriangles());
  folder.Write("glyph.pdf", hostile::Type3GlyphFillingWithATiling());
  folder.Write("function.pdf", hostile::LongPostScriptFunctionShading());
  const std::string pages[] = {kFormTree, folder.File("mesh.pdf"), folder.File("glyph.pdf"),
                               folder.File("function.pdf")};
  const Stop stops[] = {{"before the drawing", true}, {"in the middle of the drawing", false}};
  for (const std::string& page : pages) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(page + ", " + stop.what);
      TestHost test;
      test.host().Engine().SetRenderBudget(std::chrono::hours(1));
      const TestDocument endless(page);
      gStop = &stop, gEndless = endless.doc();
      ServeOneClient(test.host(), &DrawOnExecute, {"draw"}, {0});  // refused
    }
  }
}

// The drawing's child reads the document through a file description of its own: the host's offset
// in the file stays where it was.
TEST(RenderBoundTest, ADrawingLeavesTheHostsOffsetInTheDocumentsFile) {
  TestHost test;
  const TestDocument rects(kRects);
  rects.PageDict(0);  // the page's dictionary read by the host first
  const int fd = Host::Current().Documents().Find(rects.doc()).FileDescriptor();
  ASSERT_EQ(lseek(fd, 7, SEEK_SET), 7);
  DrawIntoBitmap(rects.doc());
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 7);
}

}  // namespace
