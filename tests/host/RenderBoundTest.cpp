// Drawings that never end on their own (form-tree.pdf: forms nested 30 deep, each drawing the next
// twice) are abandoned when their budget runs out or when the server is stopped, failing as any
// drawing the engine cannot make; the host goes on answering.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/host/DdeServe.h"
#include "platform/host/PagePicture.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Dde.h"
#include "platform/win/ScreenDC.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

const std::string kFormTree = VESK_TEST_PDF_DIR "/form-tree.pdf";
const std::string kRects = VESK_TEST_PDF_DIR "/rects.pdf";

// The page drawn into a bitmap of its own through PDModel 151, one point to a pixel.
void DrawIntoBitmap(DocHandle doc) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 300, 200);
  ReleaseScreenDC(screen);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  const PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
  const FixedMatrix flip{65536, 0, 0, -65536, 0, 200 * 65536};
  const std::optional<ErrorCode> code = RunGuarded([&] {
    CallHost<pdmodel::DrawPageContents>(page, nullptr, dc, nullptr, &flip, nullptr, 0, nullptr);
  });
  CallHost<pdmodel::ReleasePage>(page);
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  if (code) HostRaise(*code);
}

// The page as the view shows it, written as a picture.
void WritePicture(DocHandle doc, const std::string& path) {
  const AVDoc view = CallHost<acroview::OpenView>(doc, 0);
  const std::optional<ErrorCode> code =
      RunGuarded([&] { WritePagePicture(Host::Current().Views().Find(view), 0, path); });
  CallHost<acroview::CloseView>(view, HostBool{1});
  if (code) HostRaise(*code);
}

struct Drawing {
  const char* what;
  std::function<void(DocHandle, const std::string&)> draw;
};

const Drawing kDrawings[] = {
    {"the page into a bitmap", [](DocHandle doc, const std::string&) { DrawIntoBitmap(doc); }},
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
    EXPECT_EQ(RunGuarded([&] { d.draw(tree.doc(), path); }), kErrMissingObject);
    EXPECT_FALSE(std::filesystem::exists(path));
    test.host().Engine().SetRenderBudget(kRenderBudget);
    EXPECT_EQ(RunGuarded([&] { d.draw(rects.doc(), path); }), std::nullopt);
    EXPECT_EQ(CallHost<pdmodel::PageCount>(tree.doc()), 1);
    std::filesystem::remove(path);
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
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
    std::uint32_t instance = 0;
    ASSERT_TRUE(DdeOpenInstance(instance, &DrawOnExecute, 0));
    ASSERT_TRUE(DdeNameService(instance, DdeMakeString(instance, "SERVICE", kDdeCodePageAnsi),
                               DdeNameAction::Register));
    ScratchFolder folder;
    const std::string path = folder.File("dde.sock");
    const pid_t child = fork();
    if (child == 0) {
      int fd = -1;
      while ((fd = ConnectDdeSocket(path)) < 0) usleep(10000);  // until the server listens
      const bool sent = SendBytes(fd, DdeFrame(kDdeConnect, std::string("SERVICE\0topic", 13)) +
                                          DdeFrame(kDdeExecute, "draw"));
      // Refused, then the server is gone.
      const bool answered = ReceiveReply(fd) == 1u && ReceiveReply(fd) == 0u;
      _exit(sent && answered && !ReceiveReply(fd) ? 0 : 1);
    }
    std::ostringstream out;
    EXPECT_TRUE(ServeDde(test.host(), path, out));
    EXPECT_NE(access(path.c_str(), F_OK), 0);  // the socket is gone
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DdeCloseInstance(instance);
  }
}

}  // namespace
