// Pages that ask the engine for more memory than a reading or a drawing may take: inline images of
// 65,535 x 65,535 pixels drawn, a sampled function of 65,535 x 65,535 samples, thousands of fonts
// on one page. The engine's requests beyond its budget fail before any system allocation; the page
// or the drawing is refused saying why, and the next one is made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/PagePicture.h"
#include "platform/host/PdfEngine.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/ScreenDC.h"
#include "reader/PageContentReader.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "tests/support/TinyFont.h"

namespace {

// Sets the engine's budget while it lives.
class LoweredBudget {
 public:
  explicit LoweredBudget(std::size_t bytes) : saved_(gEngineBudget) { gEngineBudget = bytes; }
  ~LoweredBudget() { gEngineBudget = saved_; }
  LoweredBudget(const LoweredBudget&) = delete;
  LoweredBudget& operator=(const LoweredBudget&) = delete;

 private:
  std::size_t saved_;
};

// A new block of size bytes, or the block resized; null when the engine fails.
void* Ask(fz_context* ctx, void* block, bool resize, std::size_t size) {
  void* volatile made = nullptr;
  fz_try(ctx) { made = resize ? fz_realloc(ctx, block, size) : fz_malloc(ctx, size); }
  fz_catch(ctx) {}
  return made;
}

// Each step asks the engine's allocator for size bytes in a budget scope: a new block, or the
// last block resized.
TEST(EngineBudgetTest, TheAllocatorCountsEveryBlockAndRefusesWhatPassesTheBudget) {
  PdfEngine engine;
  fz_context* ctx = engine.Context();
  const std::size_t start = engine.Memory().LiveBytes();
  const LoweredBudget budget(start + (std::size_t{1} << 20));
  struct Step {
    const char* what;
    bool resize;
    std::size_t size;
    bool made;
  };
  const Step steps[] = {
      {"a block within the budget", false, 300 << 10, true},
      {"grown within it", true, 600 << 10, true},
      {"another beyond what is left", false, 600 << 10, false},
      {"the last grown beyond it", true, 2 << 20, false},
      {"shrunk", true, 1, true},
      {"the other now fits", false, 600 << 10, true},
      {"nearly 2^64 bytes", false, SIZE_MAX - 8, false},
  };
  std::vector<void*> blocks;
  {
    const EngineBudget scope(engine.Memory());
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      void* made = Ask(ctx, step.resize ? blocks.back() : nullptr, step.resize, step.size);
      if (made == nullptr) continue;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made) % alignof(std::max_align_t), 0u);
      if (step.resize) blocks.back() = made;
      else blocks.push_back(made);
    }
    EXPECT_TRUE(scope.RanOut());
  }
  for (void* block : blocks) fz_free(ctx, block);
  EXPECT_EQ(engine.Memory().LiveBytes(), start);
  void* outside = fz_malloc_no_throw(ctx, 2 << 20);  // no scope, no budget
  EXPECT_NE(outside, nullptr);
  fz_free(ctx, outside);
}

const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string kOnePage = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
// A second page showing "Next", its contents the object after it.
std::string NextPage(int contents) {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 << /Type "
         "/Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents " +
         std::to_string(contents) + " 0 R >>";
}
const std::string kNextContent = Stream("BT /F1 12 Tf 72 100 Td (Next) Tj ET");

// A page of 300 x 200 points with the resources, its contents object 4.
std::string Page(const std::string& resources, int contents = 4) {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << " + resources +
         " >> /Contents " + std::to_string(contents) + " 0 R >>";
}

// A shading (object 5) over the unit square, coloured by a sampled function (object 6) that
// declares 65,535 x 65,535 samples and holds 10 bytes.
const std::string kShadingResources = "/Shading << /Sh0 5 0 R >>";
const std::vector<std::string> kHugeShading = {
    "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Function 6 0 R >>",
    Stream("0123456789",
           " /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [65535 "
           "65535] /BitsPerSample 8")};

// Page 1 shows one character in each of count fonts, each with a program of its own; page 2 shows
// "Next".
std::vector<std::string> ManyFonts(int count) {
  // Page 1 and its contents are written last, once the fonts are known.
  std::vector<std::string> bodies = {kCatalog, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>"};
  bodies.resize(4);
  bodies.push_back(NextPage(6));
  bodies.push_back(kNextContent);
  std::string fonts = "/Font <<", text = "BT 10 100 Td";
  const std::string program = TinyTrueType();
  for (int i = 0; i < count; ++i) {
    const std::string name = "/F" + std::to_string(i);
    const std::string descriptor = std::to_string(bodies.size() + 1);
    fonts += " " + name + " << /Type /Font /Subtype /TrueType /BaseFont /Tiny /FontDescriptor " +
             descriptor + " 0 R >>";
    text += " " + name + " 12 Tf (A) Tj";
    bodies.push_back(
        "<< /Type /FontDescriptor /FontName /Tiny /Flags 32 /FontBBox [0 0 500 700] /ItalicAngle "
        "0 /Ascent 700 /Descent 0 /CapHeight 700 /StemV 80 /FontFile2 " +
        std::to_string(bodies.size() + 2) + " 0 R >>");
    bodies.push_back(Stream(program, " /Length1 " + std::to_string(program.size())));
  }
  bodies[2] = Page(fonts + " >>");
  bodies[3] = Stream(text + " ET");
  return bodies;
}

std::string Narrow(const CWideString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

// The texts of each page read.
std::vector<std::vector<std::string>> PageTexts(const CDocObjs& result) {
  std::vector<std::vector<std::string>> pages;
  for (ItemPosition c = result.PageContainers.GetHeadPosition(); c != nullptr;) {
    auto* container = static_cast<CPageContainer*>(result.PageContainers.GetNext(c));
    pages.emplace_back();
    for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
      pages.back().push_back(Narrow(static_cast<CPhrase*>(container->Phrases.GetNext(at))->Text));
    }
  }
  return pages;
}

// 2,000 fonts take some 25 MB of engine memory while their page is read.
TEST(EngineBudgetTest, APageNeedingMoreEngineMemoryThanItsBudgetIsRefusedSayingWhy) {
  TestHost test;
  ScratchFolder folder;
  folder.Write("fonts.pdf", MakePdf(ManyFonts(2000)));
  const struct {
    const char* what;
    std::size_t budget;
    std::int32_t status;
    std::string says;
  } cases[] = {
      {"beyond the budget", 8 << 20, kReadLostPage, "page 1: out of memory\n"},
      {"within the budget", gEngineBudget, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDocument doc(folder.File("fonts.pdf"));
    const LoweredBudget budget(c.budget);
    CDocObjs result;
    ::testing::internal::CaptureStderr();
    const std::int32_t status =
        ReadPageContents(doc.doc(), 0, 1, &result, kReadZoneOptions, kReadGraphicsCap);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    if (c.says.empty()) EXPECT_EQ(said.find("page "), std::string::npos) << said;
    else EXPECT_NE(said.find(c.says), std::string::npos) << said;
    const std::vector<std::vector<std::string>> pages = PageTexts(result);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), std::vector<std::string>{"Next"});
  }
}

std::string U16(std::uint64_t value) { return BigEndianBytes(value, 2); }
std::string U32(std::uint64_t value) { return BigEndianBytes(value, 4); }
std::string Zeros(std::size_t count) { return std::string(count, '\0'); }

// A JPEG 2000 codestream of one grey component declaring width x height pixels in one tile, its one
// packet empty: some sixty bytes, which the engine decodes whole, at that size, when it loads them.
std::string EmptyJpeg2000(std::uint32_t width, std::uint32_t height) {
  const std::string size = U16(0xFF51) + U16(41) + U16(0) + U32(width) + U32(height) + Zeros(8) +
                           U32(width) + U32(height) + Zeros(8) + U16(1) + "\x07\x01\x01";
  // One layer, no wavelet levels, code blocks of 64 x 64, the reversible transform.
  const std::string coding =
      U16(0xFF52) + U16(12) + Zeros(2) + U16(1) + Zeros(2) + "\x04\x04" + Zeros(1) + "\x01";
  const std::string quantization = U16(0xFF5C) + U16(4) + "\x40\x40";
  const std::string packet = Zeros(1);
  const std::string tile = U16(0xFF90) + U16(10) + U16(0) + U32(14 + packet.size()) + Zeros(1) +
                           "\x01" + U16(0xFF93) + packet;
  return U16(0xFF4F) + size + coding + quantization + tile + U16(0xFFD9);
}

// The XObjects drawn, each with its box.
HostBool NoteReference(const char* name, const FixedRect* box, void* data) {
  static_cast<std::vector<std::pair<std::string, std::vector<Fixed>>>*>(data)->emplace_back(
      name, std::vector<Fixed>{box->left, box->top, box->right, box->bottom});
  return true;
}

// A reading needs of an image only where it lies. The engine decodes a JPEG 2000 image whole as
// it loads it, 16 million pixels here: the page reads within a budget far below that, as it does
// with an image of one pixel.
TEST(EngineBudgetTest, AnImageIsReadWhereItLiesWithoutBeingDecoded) {
  TestHost test;
  ScratchFolder folder;
  const std::string resources =
      "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Im0 5 "
      "0 R >>";
  const std::string content =
      "BT /F1 12 Tf 72 150 Td (Before) Tj ET q 100 0 0 50 50 20 cm /Im0 Do Q BT /F1 12 Tf 72 100 "
      "Td (After) Tj ET";
  for (const std::uint32_t side : {1u, 4000u}) {
    SCOPED_TRACE(side);
    const std::string dimensions = std::to_string(side);
    folder.Write("image.pdf",
                 MakePdf({kCatalog, kOnePage, Page(resources), Stream(content),
                          Stream(EmptyJpeg2000(side, side),
                                 " /Type /XObject /Subtype /Image /Width " + dimensions +
                                     " /Height " + dimensions +
                                     " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter "
                                     "/JPXDecode")}));
    TestDocument doc(folder.File("image.pdf"));
    const LoweredBudget budget(8 << 20);
    CDocObjs result;
    EXPECT_EQ(ReadPageContents(doc.doc(), 0, 0, &result, kReadZoneOptions, kReadGraphicsCap), 0);
    EXPECT_EQ(PageTexts(result), (std::vector<std::vector<std::string>>{{"Before", "After"}}));
    ContentCallbacks callbacks{};
    callbacks.size = sizeof(ContentCallbacks);
    callbacks.xobjectReference = &NoteReference;
    std::vector<std::pair<std::string, std::vector<Fixed>>> drawn;
    const PageHandle page = CallHost<pdmodel::AcquirePage>(doc.doc(), 0);
    CallHost<pdmodel::EnumPageContent>(page, &callbacks, &drawn);
    CallHost<pdmodel::ReleasePage>(page);
    const std::vector<Fixed> unitSquare = {50 << 16, 70 << 16, 150 << 16, 20 << 16};
    EXPECT_EQ(drawn,
              (std::vector<std::pair<std::string, std::vector<Fixed>>>{{"Im0", unitSquare}}));
  }
}

// Opening reads the page tree, whose few objects may expand to millions of entries in the engine:
// beyond the budget the document is refused, and what was loaded for it is freed; within, it opens.
TEST(EngineBudgetTest, ADocumentExpandingPastTheBudgetAtOpenIsRefusedAndFreed) {
  TestHost test;
  ScratchFolder folder;
  folder.Write("plain.pdf", MakePdf({kCatalog, kOnePage, Page(""), Stream("")}));
  folder.Write("tree.pdf", PageListedTimes(1 << 20));
  const TestDocument plain(folder.File("plain.pdf"));  // what the engine keeps once it opened one
  const EngineMemory& memory = test.host().Engine().Memory();
  const std::size_t before = memory.LiveBytes();
  {
    const LoweredBudget budget(16 << 20);
    EXPECT_EQ(RunGuarded([&] { OpenHostDocument(folder.File("tree.pdf")); }), kErrDocBeyondBudget);
  }
  EXPECT_LT(memory.LiveBytes(), before + (64 << 10));
  const TestDocument tree(folder.File("tree.pdf"));
  EXPECT_EQ(CallHost<pdmodel::PageCount>(tree.doc()), 1);
}

// Each document is held to a budget of its own: eight documents open, each holding half of the
// budget once its page tree is listed (a node listing its page 160,000 times), and a page of a
// ninth reads. One that alone needs more than the budget is still refused; what it took goes back,
// and the accounts of the others and of the host stay as they were.
TEST(EngineBudgetTest, EachDocumentIsHeldToABudgetOfItsOwn) {
  TestHost test;
  ScratchFolder folder;
  const std::string half = PageListedTimes(160000);
  const LoweredBudget budget(16 << 20);
  std::vector<DocHandle> open;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "half" + std::to_string(i) + ".pdf";
    SCOPED_TRACE(name);
    folder.Write(name, half);
    DocHandle doc = nullptr;
    ASSERT_EQ(RunGuarded([&] { doc = OpenHostDocument(folder.File(name)); }), std::nullopt);
    open.push_back(doc);
    EXPECT_GT(test.host().Documents().Find(doc).Account().LiveBytes(), std::size_t{6} << 20);
  }
  folder.Write("next.pdf", MakePdf({kCatalog, kOnePage, NextPage(4), kNextContent}));
  {
    const TestDocument next(folder.File("next.pdf"));
    CDocObjs result;
    EXPECT_EQ(ReadPageContents(next.doc(), 0, 0, &result, kReadZoneOptions, kReadGraphicsCap), 0);
    EXPECT_EQ(PageTexts(result), (std::vector<std::vector<std::string>>{{"Next"}}));
  }

  const EngineMemory& memory = test.host().Engine().Memory();
  const auto accounts = [&] {
    std::vector<std::size_t> bytes{memory.HostAccount().LiveBytes()};
    for (DocHandle doc : open)
      bytes.push_back(test.host().Documents().Find(doc).Account().LiveBytes());
    return bytes;
  };
  const std::vector<std::size_t> before = accounts();
  const std::size_t total = memory.LiveBytes();
  folder.Write("whole.pdf", PageListedTimes(1 << 20));
  EXPECT_EQ(RunGuarded([&] { OpenHostDocument(folder.File("whole.pdf")); }), kErrDocBeyondBudget);
  EXPECT_EQ(accounts(), before);
  EXPECT_LT(memory.LiveBytes(), total + (64 << 10));
  for (DocHandle doc : open) CallHost<pdmodel::CloseDocument>(doc);
}

// The reader loads each font of a page's resources before the content, and a font program for its
// built-in encoding, the program inflating to 64 MB here (the content need not show the font):
// beyond the budget the page is refused saying why, and the next page reads.
TEST(EngineBudgetTest, AFontProgramExpandingPastTheBudgetRefusesItsPage) {
  TestHost test;
  ScratchFolder folder;
  const std::string resources =
      "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Inflating /FontDescriptor 5 0 R >> >>";
  folder.Write(
      "font.pdf",
      MakePdf({kCatalog, "<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >>", Page(resources),
               Stream("BT /F1 12 Tf 72 100 Td (Before) Tj ET"),
               "<< /Type /FontDescriptor /FontName /Inflating /Flags 32 /FontBBox [0 0 500 700] "
               "/ItalicAngle 0 /Ascent 700 /Descent 0 /CapHeight 700 /StemV 80 /FontFile 6 0 R >>",
               Stream(DeflatedSpaces(std::size_t{64} << 20),
                      " /Filter /FlateDecode /Length1 67108864 /Length2 0 /Length3 0"),
               NextPage(8), kNextContent}));
  TestDocument doc(folder.File("font.pdf"));
  const LoweredBudget budget(16 << 20);
  CDocObjs result;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadPageContents(doc.doc(), 0, 1, &result, kReadZoneOptions, kReadGraphicsCap),
            kReadLostPage);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "page 1: out of memory\n");
  EXPECT_EQ(PageTexts(result), (std::vector<std::vector<std::string>>{{"Next"}}));
}

// The page drawn into a bitmap of its own through PDModel 151, as a graphic zone draws it.
void DrawIntoBitmap(DocHandle doc, const std::string&) {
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

// Each drawing runs in a child process of bounded memory, the engine's budget lowered: it must be
// refused for memory, saying so, and leave no picture; a plain page drawn after it is made.
TEST(EngineBudgetTest, ADrawingNeedingMoreEngineMemoryThanItsBudgetIsRefusedSayingWhy) {
  const std::string onePixel = "q 100 0 0 100 50 50 cm ";
  std::vector<std::string> shading = {kCatalog, kOnePage, Page(kShadingResources),
                                      Stream("q 100 0 0 100 50 50 cm /Sh0 sh Q")};
  shading.insert(shading.end(), kHugeShading.begin(), kHugeShading.end());
  const struct {
    const char* what;
    std::vector<std::string> bodies;
  } pages[] = {
      {"an image mask of 65,535 x 65,535",
       {kCatalog, kOnePage, Page(""),
        Stream(onePixel + "BI /IM true /W 65535 /H 65535 ID \xff EI Q")}},
      {"an RGB image of 65,535 x 65,535",
       {kCatalog, kOnePage, Page(""),
        Stream(onePixel + "BI /W 65535 /H 65535 /CS /RGB /BPC 8 ID \x01\x02\x03 EI Q")}},
      {"a shading of 65,535 x 65,535 samples", shading},
  };
  const struct {
    const char* what;
    std::function<void(DocHandle, const std::string&)> draw;
  } drawings[] = {{"into a bitmap", &DrawIntoBitmap}, {"as the page picture", &WritePicture}};
  ScratchFolder folder;
  folder.Write("plain.pdf",
               MakePdf({kCatalog, kOnePage, Page(""), Stream("0 0 1 rg 10 10 50 50 re f")}));
  for (const auto& page : pages) {
    folder.Write("page.pdf", MakePdf(page.bodies));
    for (const auto& drawing : drawings) {
      SCOPED_TRACE(std::string(page.what) + ", " + drawing.what);
      const std::string picture = folder.File("page.png");
      EXPECT_TRUE(RunsWithin512MiB([&] {
        TestHost test;
        const LoweredBudget budget(64 << 20);
        const TestDocument doc(folder.File("page.pdf")), plain(folder.File("plain.pdf"));
        ::testing::internal::CaptureStderr();
        const std::optional<ErrorCode> code = RunGuarded([&] { drawing.draw(doc.doc(), picture); });
        const std::string said = ::testing::internal::GetCapturedStderr();
        return code == kErrNoMemory && said.ends_with("page 1: out of memory\n") &&
               !std::filesystem::exists(picture) &&
               !RunGuarded([&] { drawing.draw(plain.doc(), picture); });
      }));
      std::filesystem::remove(picture);
    }
  }
}

}  // namespace
