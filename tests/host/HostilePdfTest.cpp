// Documents made to hang or exhaust the host: page trees whose counts lie or that loop, content
// that decompresses without end, inline images that lie about their size, megabytes of strings,
// path operands beyond the fixed-point range, a page of a thousand fonts that reads long.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/host/ContentObjects.h"
#include "platform/host/PdfEngine.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Clock.h"
#include "reader/PageContentReader.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServedClient.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
std::string Page(int contents) {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type "
         "/Font "
         "/Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents " +
         std::to_string(contents) + " 0 R >>";
}
std::string Text(const char* text, int x = 72, int y = 700) {
  return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET";
}

// Reads the pages; answers the status and the texts of each page read.
std::int32_t ReadTexts(DocHandle doc, int first, int last,
                       std::vector<std::vector<const CPhrase*>>& pages, CDocObjs& result) {
  const std::int32_t status =
      ReadPageContents(doc, first, last, &result, kReadZoneOptions, kReadGraphicsCap);
  for (ItemPosition c = result.PageContainers.GetHeadPosition(); c != nullptr;) {
    auto* container = static_cast<CPageContainer*>(result.PageContainers.GetNext(c));
    pages.emplace_back();
    for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
      pages.back().push_back(static_cast<CPhrase*>(container->Phrases.GetNext(at)));
    }
  }
  return status;
}

std::string Narrow(const CWideString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

class HostilePdfTest : public ::testing::Test {
 protected:
  std::string Write(const std::vector<std::string>& bodies) {
    const std::string file = folder.File("hostile.pdf");
    std::ofstream(file, std::ios::binary) << MakePdf(bodies);
    return file;
  }

  TestHost test;
  ScratchFolder folder;
};

TEST_F(HostilePdfTest, ThePageCountIsThePagesReachableInTheTree) {
  const std::string page = Page(4);
  const std::string hello = Stream(Text("Hello"));
  const struct {
    const char* what;
    std::vector<std::string> bodies;
    std::int32_t pages;
  } cases[] = {
      {"a lying count",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 9999999999 >>", page, hello},
       1},
      {"a negative count",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count -5 >>", page, hello},
       1},
      {"kids looping back",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 2 0 R 5 0 R] /Count 3 >>", page, hello,
        "<< /Type /Pages /Kids [2 0 R 5 0 R 3 0 R] /Count 7 >>"},
       1},
      {"a page twice",
       {kCatalog, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>", page, hello},
       1},
      {"nested, counted wrong",
       {kCatalog, "<< /Type /Pages /Kids [5 0 R 3 0 R] /Count 1 >>", page, hello,
        "<< /Type /Pages /Kids [6 0 R] /Count 0 >>", Page(4)},
       2},
      {"kids that are no pages",
       {kCatalog, "<< /Type /Pages /Kids [null 7 (x) 99 0 R 4 0 R 3 0 R] /Count 6 >>", page, hello},
       2},
      {"no kids", {kCatalog, "<< /Type /Pages /Count 4 >>", page, hello}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDocument doc(Write(c.bodies));
    EXPECT_EQ(CallHost<pdmodel::PageCount>(doc.doc()), c.pages);
    const AVDoc view = CallHost<acroview::OpenView>(doc.doc(), 0);
    EXPECT_EQ(CallHost<pdmodel::AcquirePage>(doc.doc(), c.pages), nullptr);
    CallHost<acroview::CloseView>(view, HostBool{0});
  }
}

TEST_F(HostilePdfTest, ALyingCountReadsItsOnePageInBoundedMemory) {
  const std::string file = Write({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 9999999999 >>",
                                  Page(4), Stream(Text("Hello"))});
  EXPECT_TRUE(RunsWithin512MiB([&] {
    TestDocument doc(file);
    const AVDoc view = CallHost<acroview::OpenView>(doc.doc(), 0);
    CDocObjs result;
    std::vector<std::vector<const CPhrase*>> pages;
    const std::int32_t status =
        ReadTexts(doc.doc(), 0, CallHost<pdmodel::PageCount>(doc.doc()) - 1, pages, result);
    CallHost<acroview::CloseView>(view, HostBool{0});
    return status == 0 && pages.size() == 1 && pages[0].size() == 1 &&
           Narrow(pages[0][0]->Text) == "Hello";
  }));
}

TEST_F(HostilePdfTest, ContentBeyondTheBoundLosesItsPageAndTheNextPageReads) {
  TestDocument doc(Write({kCatalog, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>", Page(4),
                          Stream(DeflatedSpaces(kContentByteBound + 1), " /Filter /FlateDecode"),
                          Page(6), Stream(Text("Next"))}));
  ContentCallbacks callbacks{};
  callbacks.size = sizeof(ContentCallbacks);
  PageHandle page = CallHost<pdmodel::AcquirePage>(doc.doc(), 0);
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::EnumPageContent>(page, &callbacks, nullptr); }),
            kErrContentTooLarge);
  CallHost<pdmodel::ReleasePage>(page);
  CDocObjs result;
  std::vector<std::vector<const CPhrase*>> pages;
  EXPECT_EQ(ReadTexts(doc.doc(), 0, 1, pages, result), kReadLostPage);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 1u);
  EXPECT_EQ(Narrow(pages[0][0]->Text), "Next");
}

std::vector<std::string> Texts(const std::vector<const CPhrase*>& phrases) {
  std::vector<std::string> texts;
  for (const CPhrase* phrase : phrases) texts.push_back(Narrow(phrase->Text));
  return texts;
}

// An inline image's dictionary may declare any size: the page reads as it does with a one-pixel
// image in its place, the image's data ending where the engine's reading ends it.
TEST_F(HostilePdfTest, InlineImagesReadAsIfTheyWereSmall) {
  const std::vector<std::string> both = {"Before", "After"};
  const struct {
    const char* what;
    std::string image;
    std::vector<std::string> texts;
  } cases[] = {
      {"one pixel", "BI /W 1 /H 1 /CS /G /BPC 8 ID x EI", both},
      {"declaring 12 GB, its few bytes ending at EI",
       "BI /W 65535 /H 65535 /CS /RGB /BPC 8 ID \x01\x02\x03 EI", both},
      {"a mask declaring 512 MB", "BI /IM true /W 65535 /H 65535 ID \xff EI", both},
      {"data holding EI, ending after its declared bytes",
       "BI /W 16 /H 1 /CS /G /BPC 8 ID EI (Wrong) Tj xx EI", both},
      {"filtered data, ending at EI", "BI /W 9999 /H 9999 /CS /G /BPC 8 /F /AHx ID 0a0b> EI", both},
      {"no EI: the content ends there", "BI /W 2 /H 2 /CS /G /BPC 8 ID abcd", {"Before"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file =
        Write({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page(4),
               Stream(Text("Before", 72, 700) + "\n" + c.image + "\n" + Text("After", 72, 400))});
    EXPECT_TRUE(RunsWithin512MiB([&] {
      TestDocument doc(file);
      CDocObjs result;
      std::vector<std::vector<const CPhrase*>> pages;
      return ReadTexts(doc.doc(), 0, 0, pages, result) == 0 && pages.size() == 1 &&
             Texts(pages[0]) == c.texts;
    }));
  }
}

// A page of some MiB of strings reads in a few hundred MB at most, also when every string is
// printed over the one before (each check of what it covers must not look at all the others).
TEST_F(HostilePdfTest, MegabytesOfStringsReadInBoundedMemory) {
  const struct {
    const char* what;
    std::string each;
    std::size_t count;
    std::string first;
  } cases[] = {
      {"a line running off the page", "(a) Tj\n", (std::size_t{8} << 20) / 7, "aaaa"},
      {"a pile in one place", "(a) Tj 0 0 Td\n", 600000, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string strings = "BT /F1 12 Tf 72 700 Td\n";
    strings.reserve(strings.size() + c.each.size() * c.count + 2);
    for (std::size_t i = 0; i < c.count; ++i) strings += c.each;
    const std::string file = Write(
        {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page(4), Stream(strings + "ET")});
    EXPECT_TRUE(RunsWithin512MiB([&] {
      TestDocument doc(file);
      CDocObjs result;
      std::vector<std::vector<const CPhrase*>> pages;
      return ReadTexts(doc.doc(), 0, 0, pages, result) == 0 && pages.size() == 1 &&
             !pages[0].empty() && Narrow(pages[0][0]->Text).starts_with(c.first);
    }));
  }
}

// Sets a bound while it lives.
class Lowered {
 public:
  Lowered(std::size_t& bound, std::size_t bytes) : bound_(bound), saved_(bound) { bound = bytes; }
  ~Lowered() { bound_ = saved_; }
  Lowered(const Lowered&) = delete;
  Lowered& operator=(const Lowered&) = delete;

 private:
  std::size_t& bound_;
  std::size_t saved_;
};

// A page whose reading would hold more than its budget, whose collection in the host would hold
// more than its bound, or whose content decodes beyond the bound, loses its reading, and the host
// says why; the next page reads.
TEST_F(HostilePdfTest, APageTooLargeToReadIsRefusedSayingWhy) {
  std::string piled = "BT /F1 12 Tf 72 700 Td";
  for (int i = 0; i < 2000; ++i) piled += " (a) Tj 0 0 Td";
  piled += " ET";
  // "q" adds no object: 20,000 pairs are events only, 2,000 nested ones mostly saved states.
  std::string saved, nested;
  for (int i = 0; i < 20000; ++i) saved += "q Q ";
  for (int i = 0; i < 2000; ++i) nested += "q ";
  const std::string tooLarge = "page 1: content too large to read\n";
  const struct {
    const char* what;
    std::string stream;
    std::size_t budget;
    std::size_t collected;
    std::int32_t status;
    std::string says;
  } cases[] = {
      {"content decoding beyond the bound",
       Stream(DeflatedSpaces(kContentByteBound + 1), " /Filter /FlateDecode"), gPageReadingBudget,
       gCollectedByteBound, kReadLostPage, tooLarge},
      {"phrases beyond the budget", Stream(piled), 64 << 10, gCollectedByteBound, kReadLostPage,
       tooLarge},
      {"objects beyond the host's bound", Stream(piled), gPageReadingBudget, 64 << 10,
       kReadLostPage, tooLarge},
      {"saved states beyond the host's bound", Stream(saved), gPageReadingBudget, 64 << 10,
       kReadLostPage, tooLarge},
      {"states saved within states beyond the host's bound", Stream(nested), gPageReadingBudget,
       64 << 10, kReadLostPage, tooLarge},
      {"the same page within both", Stream(piled), gPageReadingBudget, gCollectedByteBound, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDocument doc(Write({kCatalog, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>", Page(4),
                            c.stream, Page(6), Stream(Text("Next"))}));
    const Lowered budget(gPageReadingBudget, c.budget);
    const Lowered collected(gCollectedByteBound, c.collected);
    CDocObjs result;
    std::vector<std::vector<const CPhrase*>> pages;
    ::testing::internal::CaptureStderr();
    const std::int32_t status = ReadTexts(doc.doc(), 0, 1, pages, result);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    if (c.says.empty()) EXPECT_EQ(said.find("page "), std::string::npos) << said;
    else EXPECT_NE(said.find(c.says), std::string::npos) << said;
    ASSERT_FALSE(pages.empty());
    ASSERT_EQ(pages.back().size(), 1u);
    EXPECT_EQ(Narrow(pages.back()[0]->Text), "Next");
  }
}

// The host saturates each operand to the 16.16 range; the reader's far corner (origin plus size)
// must then stay in that range too: under the sanitizer build a wrapped sum stops the test.
TEST_F(HostilePdfTest, HugeRectangleOperandsReadWithoutOverflow) {
  TestDocument doc(Write(
      {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Page(4),
       Stream("1 0 0 rg 100 100 1e12 1e12 re f -100 -100 -1e12 -1e12 re f 1e12 1e12 -1e12 -1e12 "
              "re f 0 g " +
              Text("Low", 50, 50) + " " + Text("High", 200, 700))}));
  CDocObjs result;
  std::vector<std::vector<const CPhrase*>> pages;
  ASSERT_EQ(ReadTexts(doc.doc(), 0, 0, pages, result), 0);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(Narrow(pages[0][0]->Text), "Low");
  EXPECT_EQ(Narrow(pages[0][1]->Text), "High");
}

// A page that reads long: kFonts fonts, each shown once, the first kReported of them followed by
// an operator no one knows ("leaf"), which the engine reports as an error each time it meets it (it
// gives up on content after a hundred).
constexpr int kFonts = 1000;
constexpr int kReported = 10;

std::vector<std::string> ManyFonts() {
  std::string fonts, content;
  for (int i = 0; i < kFonts; ++i) {
    const std::string name = "/F" + std::to_string(i);
    fonts += " " + name + " << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    content += "BT " + name + " 12 Tf 72 700 Td (a) Tj ET" + (i < kReported ? " leaf\n" : "\n");
  }
  return {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font <<" + fonts +
              " >> >> /Contents 4 0 R >>",
          Stream(content)};
}

// How a reading is ended from within: a stop requested, as the server's signal handler stops it,
// or its time budget taken away.
struct Ending {
  const char* what;
  void (*end)();
  void (*undo)();
  ErrorCode code;
  std::string says;
};

void TakeTimeAway() { Host::Current().Engine().SetRenderBudget(std::chrono::milliseconds(0)); }
void GiveTimeBack() { Host::Current().Engine().SetRenderBudget(kTestRenderBudget); }

const Ending kEndings[] = {
    {"stopped", &RequestHostStop, &ClearHostStop, kErrReadingStopped, "page 1: reading stopped\n"},
    {"out of time", &TakeTimeAway, &GiveTimeBack, kErrReadingTooLong,
     "page 1: reading took too long\n"},
};
const Ending* gEnding = &kEndings[0];

// The objects the enumeration delivered; at the one numbered stopAt, the reading is ended.
struct Reading {
  int objects = 0;
  int stopAt = 0;
};

HostBool CountObject(ContentObjectHandle, void* data) {
  Reading& reading = *static_cast<Reading*>(data);
  if (++reading.objects == reading.stopAt) gEnding->end();
  return true;
}

int gReports = 0;
bool gStopAtFirstReport = false;

void CountReport(void*, const char*) {
  if (++gReports == 1 && gStopAtFirstReport) gEnding->end();
}

// The page's content objects, or its font resources.
std::optional<ErrorCode> ReadPage(DocHandle doc, bool resources, Reading& reading) {
  ContentCallbacks content{};
  content.size = sizeof(ContentCallbacks);
  content.text = &CountObject;
  ResourceCallbacks fonts{};
  fonts.size = sizeof(ResourceCallbacks);
  fonts.font = [](FontHandle, const char*, void* data) { return CountObject(nullptr, data); };
  const PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
  const std::optional<ErrorCode> code = RunGuarded([&] {
    if (resources) CallHost<pdmodel::EnumPageResources>(page, &fonts, &reading);
    else CallHost<pdmodel::EnumPageContent>(page, &content, &reading);
  });
  CallHost<pdmodel::ReleasePage>(page);
  return code;
}

// Stopping rendering (as the server's signal handler does) stops a reading too, and so does the
// end of its time budget: the engine's collection at its next operator, so that it loads no more
// fonts, and the procedures at the next object or resource. Once rendering resumes, or the budget
// is back, the page reads whole.
TEST_F(HostilePdfTest, AStopOrTheTimeBudgetEndsALongReadingAtItsNextObject) {
  TestDocument doc(Write(ManyFonts()));
  fz_context* ctx = test.host().Engine().Context();
  void* quiet = nullptr;
  fz_error_cb* const saved = fz_error_callback(ctx, &quiet);
  fz_set_error_callback(ctx, &CountReport, nullptr);
  const struct {
    const char* what;
    bool resources;
    bool before;
    bool atFirstReport;
    int stopAt;
    int objects;
    int reports;
  } cases[] = {
      {"before the reading", false, true, false, 0, 0, 0},
      {"at the engine's first report, while the host collects", false, false, true, 0, 0, 1},
      {"from the procedure of the twentieth object", false, false, false, 20, 20, kReported},
      {"from the procedure of the twentieth font resource", true, false, false, 20, 20, 0},
  };
  for (const Ending& ending : kEndings) {
    gEnding = &ending;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(ending.what) + ", " + c.what);
      gReports = 0;
      gStopAtFirstReport = c.atFirstReport;
      if (c.before) ending.end();
      Reading stopped{0, c.stopAt};
      EXPECT_EQ(ReadPage(doc.doc(), c.resources, stopped), ending.code);
      ending.undo();
      EXPECT_EQ(stopped.objects, c.objects);
      EXPECT_EQ(gReports, c.reports);
      gStopAtFirstReport = false;
      Reading whole;
      EXPECT_EQ(ReadPage(doc.doc(), c.resources, whole), std::nullopt);
      EXPECT_EQ(whole.objects, kFonts);
    }
  }
  fz_set_error_callback(ctx, saved, quiet);

  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.what);
    ending.end();
    CDocObjs result;
    std::vector<std::vector<const CPhrase*>> pages;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadTexts(doc.doc(), 0, 0, pages, result), kReadLostPage);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), ending.says);
    ending.undo();
  }
}

// Each procedure takes 400 ms of the clock it is given.
HostBool TakeFontTime(FontHandle, const char*, void* clock) {
  static_cast<CManualClock*>(clock)->Sleep(400);
  return true;
}
HostBool TakeXObjectTime(XObjectHandle, const char*, void* clock) {
  static_cast<CManualClock*>(clock)->Sleep(400);
  return true;
}
HostBool TakeObjectTime(ContentObjectHandle, void* clock) {
  static_cast<CManualClock*>(clock)->Sleep(400);
  return true;
}

// The reading's clock for the life of the scope.
class ClockScope {
 public:
  explicit ClockScope(CClockSource& clock) { SetClockSource(&clock); }
  ~ClockScope() { SetClockSource(nullptr); }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;
};

// The passes of a page's reading, as the reader makes them (its fonts, its XObjects, its content),
// share one deadline, from the first until the page is released. On a clock that moves only as
// the procedures say, each pass taking 40% of the budget, the third is refused saying why; the page
// acquired again has a deadline of its own.
TEST_F(HostilePdfTest, ThePassesOfAPagesReadingShareOneDeadline) {
  TestDocument doc(Write(
      {kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type "
       "/Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X0 5 0 R >> >> /Contents 4 0 "
       "R >>",
       Stream(Text("Hello") + " /X0 Do"),
       Stream("", " /Type /XObject /Subtype /Form /BBox [0 0 10 10]")}));
  CManualClock clock;
  const ClockScope scope(clock);
  test.host().Engine().SetRenderBudget(std::chrono::milliseconds(1000));
  ResourceCallbacks fonts{};
  fonts.size = sizeof(ResourceCallbacks);
  fonts.font = &TakeFontTime;
  ResourceCallbacks xobjects{};
  xobjects.size = sizeof(ResourceCallbacks);
  xobjects.xobject = &TakeXObjectTime;
  ContentCallbacks content{};
  content.size = sizeof(ContentCallbacks);
  content.text = &TakeObjectTime;
  const auto pass = [&](PageHandle page, int which) {
    return RunGuarded([&] {
      if (which == 2) CallHost<pdmodel::EnumPageContent>(page, &content, &clock);
      else CallHost<pdmodel::EnumPageResources>(page, which == 0 ? &fonts : &xobjects, &clock);
    });
  };

  PageHandle page = CallHost<pdmodel::AcquirePage>(doc.doc(), 0);
  EXPECT_EQ(pass(page, 0), std::nullopt);
  EXPECT_EQ(pass(page, 1), std::nullopt);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(pass(page, 2), kErrReadingTooLong);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "page 1: reading took too long\n");
  CallHost<pdmodel::ReleasePage>(page);

  page = CallHost<pdmodel::AcquirePage>(doc.doc(), 0);
  EXPECT_EQ(pass(page, 2), std::nullopt);
  CallHost<pdmodel::ReleasePage>(page);
  test.host().Engine().SetRenderBudget(kTestRenderBudget);
}

// The server's one command reads the page of many fonts; the signal comes from the procedure of its
// first object.
DocHandle gManyFonts = nullptr;

std::uintptr_t ReadOnExecute(unsigned type, unsigned, DdeConversation, DdeString, DdeString,
                             DdeData, std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  ContentCallbacks callbacks{};
  callbacks.size = sizeof(ContentCallbacks);
  callbacks.text = [](ContentObjectHandle, void*) -> HostBool { return raise(SIGTERM) == 0; };
  const PageHandle page = CallHost<pdmodel::AcquirePage>(gManyFonts, 0);
  const std::optional<ErrorCode> code =
      RunGuarded([&] { CallHost<pdmodel::EnumPageContent>(page, &callbacks, nullptr); });
  CallHost<pdmodel::ReleasePage>(page);
  return code ? 0 : kDdeAck;
}

TEST_F(HostilePdfTest, SigtermWhileServingEndsTheReadingAndTheServer) {
  TestDocument doc(Write(ManyFonts()));
  gManyFonts = doc.doc();
  ServeOneClient(test.host(), &ReadOnExecute, {"read"}, {0});  // refused
}

}  // namespace
