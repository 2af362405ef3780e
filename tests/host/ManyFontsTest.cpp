// A page of thousands of fonts, each a dictionary and a program of its own and each shown once.
// Reading it, closing its document and ending a host that holds it open take time in proportion to
// the fonts: the cases bound the processor time they take (tests/support/ProcessorTime.h), which a
// search through every font for each font runs past.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/host/DocumentList.h"
#include "platform/host/HostDocument.h"
#include "platform/host/StopFlag.h"
#include "reader/PageContentReader.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "tests/support/TinyFont.h"

namespace {

// The sanitizers make each font cost several times as much: there a quarter of them keeps the
// cases within their bounds, though no longer far enough to show a square.
#ifdef __SANITIZE_ADDRESS__
constexpr int kFonts = 10000;
#else
constexpr int kFonts = 40000;
#endif

// Several times what reading the page and closing its document take, and a small part of what a
// search through every font for each font takes.
constexpr long kProcessorSeconds = 60;

// Object 3 is the page, 4 its content, 5 the font program the descriptors share; font i is object
// 6 + 2i, its descriptor the next. Each font has a name of its own, so each makes a style of its
// own too. The font numbered broken, if any, has a program of junk instead, the last object: the
// engine warns as it loads it.
std::string ManyFontsPdf(int count = kFonts, int broken = -1) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "", ""};
  const std::string program = TinyTrueType();
  bodies.push_back(Stream(program, " /Length1 " + std::to_string(program.size())));
  const std::string junk = std::to_string(6 + 2 * count);
  std::string fonts, text = "BT";
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(6 + 2 * i);
    const std::string name = "T" + std::to_string(i);
    fonts += " /F" + std::to_string(i) + " " + number + " 0 R";
    text += " /F" + std::to_string(i) + " 2 Tf 1 0 0 1 " + std::to_string(10 + i / 380 * 5.5) +
            " " + std::to_string(790 - i % 380 * 2.05) + " Tm (A) Tj";
    bodies.push_back("<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
                     " /FirstChar 65 /LastChar 65 /Widths [500] /FontDescriptor " +
                     std::to_string(7 + 2 * i) + " 0 R >>");
    bodies.push_back("<< /Type /FontDescriptor /FontName /" + name +
                     " /Flags 32 /FontBBox [0 0 500 700] /ItalicAngle 0 /Ascent 700 /Descent 0 "
                     "/CapHeight 700 /StemV 80 /FontFile2 " +
                     (i == broken ? junk : "5") + " 0 R >>");
  }
  bodies.push_back(Stream("not a font program"));
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font <<" +
              fonts + " >> >> /Contents 4 0 R >>";
  bodies[3] = Stream(text + " ET");
  return MakePdf(bodies);
}

std::string WriteManyFontsPdf(const ScratchFolder& folder, int count = kFonts, int broken = -1) {
  const std::string file = folder.File("fonts.pdf");
  std::ofstream(file, std::ios::binary) << ManyFontsPdf(count, broken);
  return file;
}

int CountLetters(const CDocObjs& result) {
  int letters = 0;
  for (ItemPosition c = result.PageContainers.GetHeadPosition(); c != nullptr;) {
    auto* container = static_cast<CPageContainer*>(result.PageContainers.GetNext(c));
    for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
      const CWideString& text = static_cast<CPhrase*>(container->Phrases.GetNext(at))->Text;
      for (int i = 0; i < text.GetLength(); ++i) letters += text[i] == u'A' ? 1 : 0;
    }
  }
  return letters;
}

TEST(ManyFontsTest, APageOfThousandsOfFontsIsReadWholeAndItsDocumentCloses) {
  TestHost test;
  test.host().Engine().SetRenderBudget(std::chrono::hours(24));  // the bound is processor time
  ScratchFolder folder;
  const std::string file = WriteManyFontsPdf(folder);
  EXPECT_TRUE(RunsWithinProcessorSeconds(kProcessorSeconds, [&] {
    int letters = -1;
    {
      TestDocument doc(file);
      CDocObjs result;
      if (ReadPageContents(doc.doc(), 0, 0, &result, kReadZoneOptions, kReadGraphicsCap) == 0)
        letters = CountLetters(result);
    }
    TestDocument again(file);
    const std::int32_t pages = CallHost<pdmodel::PageCount>(again.doc());
    if (letters != kFonts || pages != 1)
      std::fprintf(stderr, "%d letters read, %d pages after the close\n", letters, pages);
    return letters == kFonts && pages == 1;
  }));
}

// Stops the host as a signal would, once the engine warns of the broken font.
void StopAtTheBrokenFont(void*, const char* message) {
  if (std::strstr(message, "embedded font") != nullptr) RequestHostStop();
}

// A reading stopped part way has loaded fonts as a completed one has; left out of the note, they
// would go at the document's end newest first, each through every font loaded before it, and the
// close (or the end of a host told to stop) would take seconds for a few thousand of them.
TEST(ManyFontsTest, AReadingStoppedPartWayNotesEveryFontItRead) {
  TestHost test;
  test.host().Engine().SetRenderBudget(std::chrono::hours(24));
  ScratchFolder folder;
  constexpr int kStopAt = 1500;
  TestDocument doc(WriteManyFontsPdf(folder, 2 * kStopAt, kStopAt));
  fz_context* ctx = test.host().Engine().Context();
  void* user = nullptr;
  fz_warning_cb* warn = fz_warning_callback(ctx, &user);
  fz_set_warning_callback(ctx, &StopAtTheBrokenFont, nullptr);
  CDocObjs result;
  const int read = ReadPageContents(doc.doc(), 0, 0, &result, kReadZoneOptions, kReadGraphicsCap);
  fz_set_warning_callback(ctx, warn, user);
  const bool stopped = HostStopRequested();
  ClearHostStop();
  ASSERT_TRUE(stopped) << "the engine did not warn of the broken font";
  EXPECT_NE(read, 0) << "the reading was refused";
  // The fonts before the broken one; the reading stopped as it was about to use that one.
  EXPECT_EQ(test.host().Documents().Find(doc.doc()).EngineFonts().Count(), kStopAt);
}

// The settings are written as the host ends: the registry file, gone before, is there again.
TEST_F(ServingHostTest, SigtermEndsAnIdleHostHoldingAPageOfThousandsOfFonts) {
  const std::string file = WriteManyFontsPdf(folder);
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  ASSERT_TRUE(LimitProcessorTime(host.pid(), kProcessorSeconds));
  const std::vector<std::string> commands = {"openpdf;" + file + ";qrn;",
                                             "set;0;0;0;100;100;1;150;3;qrn;"};
  EXPECT_EQ(RunClient(host.socket(), commands).output,
            commands[0] + ": acknowledged\n" + commands[1] + ": acknowledged\n");
  ASSERT_TRUE(std::filesystem::remove(folder.File("registry")));
  EXPECT_TRUE(host.StopsWithinProcessorSeconds(5)) << "it takes a second";
  EXPECT_TRUE(std::filesystem::exists(folder.File("registry")));
}

}  // namespace
