#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/host/EngineMemory.h"
#include "platform/host/Host.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

struct Seen {
  std::vector<FontHandle> fonts;
  std::size_t stopAfter = SIZE_MAX;
  bool raise = false;
};

HostBool Record(FontHandle font, void* data) {
  auto* seen = static_cast<Seen*>(data);
  if (seen->raise) Host::Raise(kErrNoMemory);
  seen->fonts.push_back(font);
  return seen->fonts.size() < seen->stopAfter;
}

std::vector<std::string> Names(const std::vector<FontHandle>& fonts) {
  std::vector<std::string> names;
  for (FontHandle font : fonts) {
    char name[64];
    CallHost<pdmodel::FontName>(font, name, static_cast<std::int32_t>(sizeof name));
    names.push_back(name);
  }
  return names;
}

// document-fonts.pdf: page 1 has Helvetica and Times-Roman and draws a form (Courier) that draws a
// form (Symbol) that draws the first form again; page 2 has the same Helvetica and another
// Times-Roman.
TEST(DocumentFontsEntryTest, FontsOfPagesAndTheirFormsEachOnce) {
  TestHost test;
  TestDocument document(VESK_TEST_PDF_DIR "/document-fonts.pdf");
  using Names_ = std::vector<std::string>;
  Seen all;
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &all);
  EXPECT_EQ(Names(all.fonts),
            (Names_{"Helvetica", "Times-Roman", "Courier", "Symbol", "Times-Roman"}));

  Seen second, clamped;
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 1, 1, &Record, &second);
  EXPECT_EQ(second.fonts, (std::vector<FontHandle>{all.fonts[0], all.fonts[4]}));
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), -5, 99, &Record, &clamped);
  EXPECT_EQ(clamped.fonts, all.fonts);

  Seen first{{}, 1, false};
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &first);
  EXPECT_EQ(first.fonts.size(), 1u);

  Seen raising{{}, SIZE_MAX, true};
  EXPECT_EQ(RunGuarded([&] {
              CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &raising);
            }),
            kErrNoMemory);
  EXPECT_EQ(RunGuarded([&] {
              CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, nullptr, nullptr);
            }),
            kErrBadArgument);
}

// The page of a document whose fonts are count objects of their own, which the engine reads only
// when they are looked for.
std::string FontObjects(int count) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
  std::string fonts;
  for (int i = 0; i < count; ++i) {
    fonts += " /F" + std::to_string(i) + " " + std::to_string(bodies.size() + 1) + " 0 R";
    bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Name /F" +
                     std::to_string(i) + " >>");
  }
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font <<" +
              fonts + " >> >> >>";
  return MakePdf(bodies);
}

void TakeTimeAway(DocHandle) {
  Host::Current().Engine().SetRenderBudget(std::chrono::milliseconds(0));
}
void GiveTimeBack() { Host::Current().Engine().SetRenderBudget(kTestRenderBudget); }

std::size_t gSavedBudget = 0;
// Leaves the document 1 MB of engine memory beyond what it holds.
void LowerBudget(DocHandle doc) {
  gSavedBudget = gEngineBudget;
  gEngineBudget = Host::Current().Documents().Find(doc).Account().LiveBytes() + (1 << 20);
}
void RestoreBudget() { gEngineBudget = gSavedBudget; }

// Finding a document's fonts is bounded as a page's reading is: a stop, the end of the render
// budget, or the document's memory budget (20,000 fonts take a few MB as the engine reads them)
// ends it before any font is handed over, saying why. Once the bound is back, the list is whole.
TEST(DocumentFontsEntryTest, TheListEndsAtAStopTheDeadlineOrTheMemoryBudget) {
  constexpr int kFonts = 20000;
  TestHost test;
  ScratchFolder folder;
  folder.Write("fonts.pdf", FontObjects(kFonts));
  const struct {
    const char* what;
    void (*end)(DocHandle);
    void (*undo)();
    ErrorCode code;
    std::string says;
  } cases[] = {
      {"stopped", [](DocHandle) { RequestHostStop(); }, &ClearHostStop, kErrReadingStopped,
       "font list: reading stopped\n"},
      {"out of time", &TakeTimeAway, &GiveTimeBack, kErrReadingTooLong,
       "font list: reading took too long\n"},
      {"out of memory", &LowerBudget, &RestoreBudget, kErrNoMemory, "font list: out of memory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDocument document(folder.File("fonts.pdf"));
    c.end(document.doc());
    Seen ended;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGuarded([&] {
                CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 0, &Record, &ended);
              }),
              c.code);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.says);
    c.undo();
    EXPECT_TRUE(ended.fonts.empty());
    Seen whole;
    CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 0, &Record, &whole);
    EXPECT_EQ(whole.fonts.size(), std::size_t{kFonts});
  }
}

}  // namespace
