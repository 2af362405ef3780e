#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "filters/GraphicZoneRender.h"
#include "model/PDFDoc.h"
#include "model/PDFPage.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneCreation.h"
#include "tests/automation/AutomationFixture.h"

namespace {

class AutomationZonesTest : public AutomationServiceTest {
 protected:
  AutomationZonesTest() {
    EXPECT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    view = CallHost<acroview::ActiveView>();
  }

  CPDFPage* Page(int index) { return FindDocByAVDoc(view)->GetPage(index); }
  int ZoneCount() { return Page(0)->GetAnnotCount() + Page(1)->GetAnnotCount(); }

  AVDoc view = nullptr;
};

struct SetCase {
  const char* command;
  bool made;
  int page = 0;
  double left = 0, bottom = 0, right = 0, top = 0;  // page points of the zone made
};

// The crop box of the pages is 0 0 612 792; edges are in percent of its right and top.
TEST_F(AutomationZonesTest, SetMakesTheZoneAskedForOrAnswersZero) {
  const SetCase cases[] = {
      {"set;0;10;10;50;50;1;150;3;qrn;", true, 0, 61.2, 79.2, 306, 396},
      {"set;1;0;0;100;100;2;72;0;qrn;", true, 1, 0, 0, 612, 792},
      {"setex;0;10.5;10;50.25;50;1;150;3;qrn;", true, 0, 64.26, 79.2, 307.53, 396},
      {"set;0;0;0;100;100;4;1200;3;qrn;", true, 0, 0, 0, 612,
       792},                                      // a large bitmap that can still be made
      {"set;2;10;10;50;50;1;150;3;qrn;", false},  // beyond the last page
      {"set;-1;10;10;50;50;1;150;3;qrn;", false},
      {"set;0;10", false},  // the later fields read as 0: an empty rectangle
      {"set;0;50;10;10;50;1;150;3;qrn;", false},
      {"set;0;10;50;50;50;1;150;3;qrn;", false},
      {"set;0;-1;10;50;50;1;150;3;qrn;", false},
      {"set;0;10;10;101;50;1;150;3;qrn;", false},
      {"set;0;10;10;6000;50;1;150;3;qrn;", false},
      {"setex;0;10;10;nan;50;1;150;3;qrn;", false},
      {"setex;0;10;10;1e40;50;1;150;3;qrn;", false},
      {"set;0;0;0;100;100;4;100000;3;qrn;", false},  // a bitmap of terabytes
  };
  for (const SetCase& c : cases) {
    const int before = ZoneCount();
    EXPECT_EQ(Execute(c.command), c.made ? kDdeAck : 0u) << c.command;
    ASSERT_EQ(ZoneCount(), before + (c.made ? 1 : 0)) << c.command;
    if (!c.made) continue;
    CPDFAnnot* zone = Page(c.page)->GetAnnot(Page(c.page)->GetAnnotCount() - 1);
    FixedRect rect{};
    zone->GetRect(&rect);
    EXPECT_NEAR(FixedToDouble(rect.left), c.left, 0.01) << c.command;
    EXPECT_NEAR(FixedToDouble(rect.bottom), c.bottom, 0.01) << c.command;
    EXPECT_NEAR(FixedToDouble(rect.right), c.right, 0.01) << c.command;
    EXPECT_NEAR(FixedToDouble(rect.top), c.top, 0.01) << c.command;
  }
}

// A zone is accepted exactly when the renderer can make its bitmap: measured through the view as
// the renderer measures it (one inch of the view is whole device pixels, so the zoom moves the
// scale) with each edge rounded to the nearest pixel. Cases at the 2^31 - 1 byte limit, for a
// true-colour zone from the page's origin on columns.pdf (crop box 0 0 612 792), and at the reach
// of the device matrix's offsets.
TEST_F(AutomationZonesTest, SetAcceptsAZoneExactlyWhenTheRendererCanMakeItsBitmap) {
  const struct {
    double zoom;
    int from, to;  // percent: the zone's left and bottom edges, then its right and top
    int dpi;
    int depth;
    bool made;
  } cases[] = {
      {1, 0, 100, 2766, 3, true},
      {1, 0, 100, 2767, 3, false},
      // At 110% an inch of the view is 79 pixels, not 79.2: the scale grows by a quarter percent.
      {1.1, 0, 100, 2759, 3, true},
      {1.1, 0, 100, 2760, 3, false},
      {1.1, 0, 100, 2766, 3, false},
      // Rounded edges, not whole pixels up: 23518 x 30435 pixels fit.
      {1, 0, 37, 7478, 3, true},
      {1, 0, 37, 7479, 3, false},
      // A small black-and-white bitmap whose top edge, 792 points from the origin, lies beyond
      // the 32767 pixels of the device matrix's offsets above 2978 dpi.
      {1, 90, 100, 2970, 0, true},
      {1, 90, 100, 2990, 0, false},
  };
  for (const auto& c : cases) {
    const std::string edges = "set;0;" + std::to_string(c.from) + ";" + std::to_string(c.from) +
                              ";" + std::to_string(c.to) + ";" + std::to_string(c.to) + ";4;";
    const std::string depth = ";" + std::to_string(c.depth) + ";qrn;";
    const std::string command = edges + std::to_string(c.dpi) + depth;
    SCOPED_TRACE(command + " at zoom " + std::to_string(c.zoom));
    test.host().Views().Find(view).PageView().SetZoom(c.zoom);
    EXPECT_EQ(Execute(command), c.made ? kDdeAck : 0u);
    if (!c.made) {
      // The same zone made at a small resolution and turned up to the refused one: the renderer
      // refuses it before drawing.
      ASSERT_EQ(Execute(edges + "72" + depth), kDdeAck);
      CPDFAnnot* zone = Page(0)->GetAnnot(Page(0)->GetAnnotCount() - 1);
      zone->SetIntValue("CustomRes", c.dpi);
      CItemList output;
      EXPECT_EQ(RenderGraphicZone(zone, output), 0);
      EXPECT_TRUE(output.IsEmpty());
    }
    ASSERT_EQ(Execute("removeallzones;"), kDdeAck);
  }
}

// Only a graphic zone is drawn as a bitmap, so only it is measured: on a 3000-point page the top of
// this zone lies beyond the device matrix's reach at 1200 dpi, which refuses a graphic zone alone.
TEST_F(AutomationZonesTest, SetMeasuresTheBitmapOfAGraphicZoneOnly) {
  ASSERT_EQ(Execute("openpdf;" VESK_TEST_PDF_DIR "/large-page.pdf;qrn;"), kDdeAck);
  const AVDoc large = CallHost<acroview::ActiveView>();
  CPDFPage* page = FindDocByAVDoc(large)->GetPage(0);
  const struct {
    int type;
    bool made;
  } cases[] = {{AUTO_ZONE_DETECT, true},   {AUTO_ZONE_FLOW, true},
               {AUTO_ZONE_PRESERVE, true}, {AUTO_ZONE_TABLE, true},
               {AUTO_ZONE_GRAPHIC, false}, {7, true}};  // an unknown code makes a text zone
  for (const auto& c : cases) {
    for (const char* verb : {"setex;0;83.333;83.333;90;86.667;", "set;0;83;83;90;87;"}) {
      const std::string command = verb + std::to_string(c.type) + ";1200;3;qrn;";
      SCOPED_TRACE(command);
      const int before = page->GetAnnotCount();
      EXPECT_EQ(Execute(command), c.made ? kDdeAck : 0u);
      EXPECT_EQ(page->GetAnnotCount(), before + (c.made ? 1 : 0));
    }
  }
}

TEST_F(AutomationZonesTest, ZoneKeysComeFromTheCommand) {
  ASSERT_EQ(Execute("set;0;10;10;50;50;1;150;3;qrn;"), kDdeAck);
  EXPECT_EQ(CallHost<acroview::ActiveTool>(), &gZoneTool);
  CPDFAnnot* zone = Page(0)->GetAnnot(0);
  EXPECT_EQ(zone->GetIntValue("ZoneType"), ZONE_TEXT);
  EXPECT_EQ(zone->GetIntValue("TextLayout"), 0);
  EXPECT_EQ(zone->GetIntValue("Resolution"), 4);
  EXPECT_EQ(zone->GetIntValue("CustomRes"), 150);
  EXPECT_EQ(zone->GetIntValue("ColorDepth"), 3);

  // A refused command leaves the automation's resolution and colour depth as they were.
  EXPECT_EQ(Execute("set;0;10;10;50;50;4;100000;2;qrn;"), 0u);
  EXPECT_EQ(gAutomationCustomRes, 150);
  EXPECT_EQ(gAutomationColorDepth, 3);

  EXPECT_EQ(Execute("removeallzones;"), kDdeAck);
  EXPECT_EQ(ZoneCount(), 0);
}

// The log of a refused JPEG never goes through a link, and never waits on a pipe that no one reads
// (which would hold the service until someone did).
TEST_F(AutomationZonesTest, TheRefusedJpegLogIsNeverWrittenThroughALinkOrIntoAnUnreadPipe) {
  ASSERT_EQ(Execute("set;0;10;10;50;50;1;150;3;qrn;"), kDdeAck);
  ASSERT_EQ(Execute("set;0;60;10;90;50;1;150;3;qrn;"), kDdeAck);  // two text zones: no JPEG
  folder.Write("target", "keep");
  ASSERT_EQ(symlink(folder.File("target").c_str(), folder.File("linked.log").c_str()), 0);
  ASSERT_EQ(mkfifo(folder.File("pipe.log").c_str(), 0600), 0);
  folder.Write("plain.log", "old");
  for (const char* name : {"linked", "pipe", "plain", "new"}) {
    EXPECT_EQ(Execute("extract;2;" + folder.File(std::string(name) + ".jpg") + ";qrn;"), 0u)
        << name;
  }
  const std::string line =
      "\r\nError: More than one zone selected or the current zone is not a graphic zone";
  EXPECT_EQ(folder.Read("target"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("linked.log")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.File("pipe.log")));
  EXPECT_EQ(folder.Read("plain.log"), "old" + line);
  EXPECT_EQ(folder.Read("new.log"), line);
}

// The names a folder holds.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A path without a file's name, or whose last part is "." or "..", would make the output a hidden
// file of the extension alone (".bmp"), or of dots and the extension ("..bmp", "...jpg"), in the
// host's working folder, the folder named or its parent.
TEST_F(AutomationZonesTest, AnOutputPathThatNamesNoFileIsRefusedAndWritesNothing) {
  ASSERT_EQ(Execute("set;0;10;10;50;50;4;72;3;qrn;"), kDdeAck);
  const std::filesystem::path working = std::filesystem::current_path();
  const std::filesystem::path sub = folder.path() / "sub";
  std::filesystem::create_directory(sub);
  std::filesystem::current_path(sub);
  const std::set<std::string> before[] = {Names(folder.path()), Names(sub)};
  const std::string paths[] = {
      "", sub.string() + "/", "./", sub.string() + "/.", sub.string() + "/..", ".", ".."};
  for (const std::string& path : paths) {
    for (const int format : {0, 1, 2}) {
      SCOPED_TRACE("format " + std::to_string(format) + " to \"" + path + "\"");
      testing::internal::CaptureStderr();
      EXPECT_EQ(Execute("extract;" + std::to_string(format) + ";" + path + ";qrn;"), 0u);
      const std::string printed = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(printed.ends_with(": extract: the output path names no file\n")) << printed;
      EXPECT_EQ(Names(folder.path()), before[0]);
      EXPECT_EQ(Names(sub), before[1]);
    }
  }
  std::filesystem::current_path(working);
}

TEST_F(AutomationZonesTest, CommandsWithoutAViewAnswerZero) {
  ASSERT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
  for (const char* command : {"set;0;10;10;50;50;1;150;3;qrn;", "setex;0;10;10;50;50;1;150;3;qrn;",
                              "removeallzones;", "getnumpages;", "getpagecropbox;0;"}) {
    EXPECT_EQ(Execute(command), 0u) << command;
  }
}

}  // namespace
