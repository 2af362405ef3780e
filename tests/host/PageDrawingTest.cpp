// A page's drawing is made by its document's drawing program, a process of its own spawned from
// vesk-draw: what the engine completes is shown whatever it warned, the host's unsaved changes
// reach it, the document's file is read through the descriptor the host holds, and the host's
// memory and budget are not the drawing's.
#include <grp.h>
#include <gtest/gtest.h>
#include <mupdf/pdf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/EngineMemory.h"
#include "platform/host/Host.h"
#include "platform/host/PageDrawing.h"
#include "platform/host/PageEdits.h"
#include "platform/host/StopFlag.h"
#include "platform/win/ScreenDC.h"
#include "tests/support/DrawnPage.h"
#include "tests/support/HostileDrawings.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

using hostile::OnePage;

const ColorRef kWhite = MakeRgb(255, 255, 255);

// A TrueType font named Arial whose embedded program is no font at all (objects first to first
// + 2): the engine says so, substitutes a font of its own and draws the text.
std::vector<std::string> DamagedFont(int first) {
  return {
      "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 72 /LastChar 72 "
      "/Widths [722] /FontDescriptor " +
          std::to_string(first + 1) + " 0 R >>",
      "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [0 -200 1000 900] "
      "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 " +
          std::to_string(first + 2) + " 0 R >>",
      Stream("not a font program")};
}

std::vector<std::string> Followed(std::vector<std::string> objects,
                                  const std::vector<std::string>& more) {
  objects.insert(objects.end(), more.begin(), more.end());
  return objects;
}

// Text of 100 points from (20, 50): it lies within x 20 to 180, y 60 to 150 from the top.
const std::string kText = "BT /F 100 Tf 20 50 Td (HH) Tj ET";

std::vector<std::pair<int, int>> TextArea() {
  std::vector<std::pair<int, int>> probes;
  for (int y = 60; y < 150; ++y) {
    for (int x = 20; x < 180; ++x) probes.emplace_back(x, y);
  }
  return probes;
}

TEST(PageDrawingTest, APageTheEngineDrawsIsShownWhateverTheEngineSaidOnTheWay) {
  const struct {
    const char* what;
    std::string pdf;
  } pages[] = {
      {"a damaged embedded font", OnePage("/Font << /F 5 0 R >>", kText, DamagedFont(5))},
      {"a damaged embedded font in a tiling",
       OnePage("/Pattern << /P 5 0 R >>", "/Pattern cs /P scn 0 0 300 200 re f",
               Followed({Stream(kText,
                                " /Type /Pattern /PatternType 1 /PaintType 1 "
                                "/TilingType 1 /BBox [0 0 300 200] /XStep 300 /YStep "
                                "200 /Resources << /Font << /F 6 0 R >> >>")},
                        DamagedFont(6)))},
      {"a damaged embedded font in a Type3 glyph",
       OnePage("/Font << /T 5 0 R >>", "BT /T 1 Tf 0 0 Td (a) Tj ET",
               Followed({"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 300 200] /FontMatrix [1 "
                         "0 0 1 0 0] /CharProcs << /a 6 0 R >> /Encoding << /Differences [97 "
                         "/a] >> /FirstChar 97 /LastChar 97 /Widths [300] /Resources << /Font "
                         "<< /F 7 0 R >> >> >>",
                         Stream("300 0 d0 " + kText)},
                        DamagedFont(7)))},
      {"a missing XObject named like running out of memory",
       OnePage("/XObject << >>", "0 0 1 rg 20 50 160 90 re f /OutOfMemory Do")},
  };
  TestHost test;
  ScratchFolder folder;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.what);
    folder.Write("page.pdf", page.pdf);
    const TestDocument doc(folder.File("page.pdf"));
    std::vector<ColorRef> drawn;
    ::testing::internal::CaptureStderr();
    const std::optional<ErrorCode> code =
        RunGuarded([&] { drawn = DrawIntoBitmap(doc.doc(), 0, TextArea()); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, std::nullopt) << said;
    EXPECT_EQ(said.find("page 1:"), std::string::npos) << said;
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](ColorRef c) { return c != kWhite; }),
              500);
  }
}

// The processes this one made and has not reaped, by the program they run.
std::multiset<std::string> ChildPrograms() {
  std::multiset<std::string> programs;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid = 0; children >> pid;) {
      std::error_code error;
      programs.insert(
          std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string());
    }
  }
  return programs;
}

// The drawing's process is not a fork of the host, whose heap it would share copy-on-write: it
// runs a program of its own, one per open document, and ends with it.
TEST(PageDrawingTest, EachDocumentDrawsInAProgramOfItsOwnThatEndsWithIt) {
  TestHost test;
  const std::string drawer = std::filesystem::canonical(VESK_DRAW_PATH).string();
  auto rects = std::make_unique<TestDocument>(VESK_TEST_PDF_DIR "/rects.pdf");
  auto tiling = std::make_unique<TestDocument>(VESK_TEST_PDF_DIR "/tiling.pdf");
  DrawIntoBitmap(rects->doc());
  DrawIntoBitmap(rects->doc());
  EXPECT_EQ(ChildPrograms(), std::multiset<std::string>{drawer});
  DrawIntoBitmap(tiling->doc(), 3);
  EXPECT_EQ(ChildPrograms(), (std::multiset<std::string>{drawer, drawer}));
  rects.reset();
  tiling.reset();
  EXPECT_TRUE(ChildPrograms().empty());
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "nothing left to reap";
  EXPECT_EQ(errno, ECHILD);
}

// Two pages, red and blue, each filling itself; the second file's cross-reference table is lost,
// so that the engine repairs it and cannot write an update to it.
std::string RedAndBluePages(bool repaired) {
  std::string pdf = MakePdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R >>",
       Stream("1 0 0 rg 0 0 300 200 re f"), Stream("0 0 1 rg 0 0 300 200 re f")});
  if (repaired) pdf.replace(pdf.find("xref\n"), 4, "xxxx");
  return pdf;
}

TEST(PageDrawingTest, TheHostsUnsavedChangesReachTheDrawing) {
  TestHost test;
  ScratchFolder folder;
  const ColorRef red = MakeRgb(255, 0, 0), blue = MakeRgb(0, 0, 255);
  for (const bool repaired : {false, true}) {
    SCOPED_TRACE(repaired ? "a repaired file" : "a sound file");
    folder.Write("pages.pdf", RedAndBluePages(repaired));
    const TestDocument doc(folder.File("pages.pdf"));
    EXPECT_EQ(DrawIntoBitmap(doc.doc(), 0, {{150, 100}}), std::vector<ColorRef>{red});
    HostDocument& opened = test.host().Documents().Find(doc.doc());
    ASSERT_EQ(RunGuarded([&] { DeletePages(opened, 0, 0); }), std::nullopt);
    std::vector<ColorRef> drawn;
    ::testing::internal::CaptureStderr();
    const std::optional<ErrorCode> code = RunGuarded([&] {
      drawn = DrawIntoBitmap(doc.doc(), 0, {{150, 100}});
    });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, std::nullopt) << said;
    EXPECT_EQ(drawn, std::vector<ColorRef>{blue});
    EXPECT_TRUE(pdf_has_unsaved_changes(opened.Context(), opened.Pdf()))
        << "writing the changes for the drawing leaves the document as it was";
    EXPECT_EQ(DrawIntoBitmap(doc.doc(), 0, {{150, 100}}), std::vector<ColorRef>{blue});
  }
}

// The drawing reads the file the host opened, not its name: a file that lost its read permission
// since still draws. Permissions do not hold root back, so the test runs as nobody where it can.
TEST(PageDrawingTest, AFileThatLostItsReadPermissionStillDraws) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0)) {
      _exit(2);
    }
    bool drawn = false;
    {
      TestHost test;
      const ScratchFolder folder;
      folder.Write("pages.pdf", RedAndBluePages(false));
      const TestDocument doc(folder.File("pages.pdf"));
      chmod(folder.File("pages.pdf").c_str(), 0);
      drawn = !RunGuarded([&] {
        drawn =
            DrawIntoBitmap(doc.doc(), 1, {{150, 100}}) == std::vector<ColorRef>{MakeRgb(0, 0, 255)};
      }) && drawn;
    }
    _exit(drawn ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "SKIPPED LOUDLY: cannot run as another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A large array in the page's dictionary, which the host keeps once it has listed the page.
std::string PageHolding(int entries) {
  std::string big = "[";
  for (int i = 0; i < entries; ++i) big += "0 ";
  return MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Big " + big + "] >>"});
}

// A grey image of 4,000 x 4,000 pixels across the page: the engine takes 16 MB to decode it.
std::string PageOfABigImage() {
  return hostile::PageDrawingImage(
      Stream(hostile::Deflated(std::string(4000 * 4000, '\x40')),
             " /Type /XObject /Subtype /Image /Width 4000 /Height 4000 /ColorSpace "
             "/DeviceGray /BitsPerComponent 8 /Filter /FlateDecode"));
}

// Documents open in the host count nothing against a drawing's engine budget.
TEST(PageDrawingTest, APageDrawsBesideDocumentsHoldingMostOfTheHostsEngineBudget) {
  TestHost test;
  ScratchFolder folder;
  folder.Write("image.pdf", PageOfABigImage());
  const std::size_t saved = gEngineBudget;
  gEngineBudget = std::size_t{96} << 20;
  std::vector<std::unique_ptr<TestDocument>> open;  // files of their own: one file opens once
  for (int i = 0; i < 7; ++i) {
    const std::string name = "holding" + std::to_string(i) + ".pdf";
    folder.Write(name, PageHolding(400'000));
    open.push_back(std::make_unique<TestDocument>(folder.File(name)));
    CallHost<pdmodel::PageCount>(open.back()->doc());
  }
  const std::size_t held = test.host().Engine().Memory().LiveBytes();
  const TestDocument image(folder.File("image.pdf"));
  std::optional<ErrorCode> code;
  std::vector<ColorRef> drawn;
  code = RunGuarded([&] { drawn = DrawIntoBitmap(image.doc(), 0, {{150, 100}}); });
  gEngineBudget = saved;
  EXPECT_GT(held + (std::size_t{16} << 20), std::size_t{96} << 20) << "the fixture holds enough";
  EXPECT_EQ(code, std::nullopt);
  EXPECT_EQ(drawn, std::vector<ColorRef>{MakeRgb(0x40, 0x40, 0x40)});
}

// The pixels come back a row at a time, the stop flag looked at before each.
TEST(PageDrawingTest, CopyingThePixelsStopsWithRendering) {
  TestHost test;
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 4, 3);
  ReleaseScreenDC(screen);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  const std::vector<unsigned char> black(3 * 4 * 3, 0);
  const auto colors = [&] {
    std::set<ColorRef> seen;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) seen.insert(PixelAt(dc, x, y));
    }
    return seen;
  };
  const std::set<ColorRef> before = colors();
  RequestHostStop();
  EXPECT_FALSE(CopyPixelRows(black.data(), 0, 0, 4, 3, dc));
  ClearHostStop();
  EXPECT_EQ(colors(), before);
  EXPECT_TRUE(CopyPixelRows(black.data(), 0, 0, 4, 3, dc));
  EXPECT_EQ(colors(), std::set<ColorRef>{MakeRgb(0, 0, 0)});
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
}

}  // namespace
