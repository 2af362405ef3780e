#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "reader/CellGrid.h"
#include "reader/Colors.h"
#include "reader/GraphicsObjects.h"
#include "reader/PageContentReader.h"
#include "reader/PageReaderState.h"
#include "reader/PhraseNormalisation.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kReaderPdf = VESK_TEST_PDF_DIR "/reader.pdf";

std::string Utf8(const CWideString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

class PageContentReaderTest : public ::testing::Test {
 protected:
  // The phrases of one page (from 0), each as "text" or "text(mark)" for a marked one.
  std::vector<std::string> Read(int index, std::int32_t options = kReadZoneOptions) {
    docObjs.RemoveAll();
    status = ReadPageContents(pdf.doc(), index, index, &docObjs, options, kReadGraphicsCap);
    std::vector<std::string> texts;
    if (docObjs.PageContainers.IsEmpty()) return texts;
    container = static_cast<CPageContainer*>(docObjs.PageContainers.GetTail());
    for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
      auto* p = static_cast<CPhrase*>(container->Phrases.GetNext(at));
      texts.push_back(Utf8(p->Text) + (p->Mark != 0 ? "(" + std::to_string(p->Mark) + ")" : ""));
    }
    return texts;
  }
  CPhrase* Phrase(int k) {
    ItemPosition at = container->Phrases.GetHeadPosition();
    for (int i = 0; i < k; ++i) container->Phrases.GetNext(at);
    return static_cast<CPhrase*>(container->Phrases.GetAt(at));
  }

  TestHost test;
  TestDocument pdf{kReaderPdf};
  CDocObjs docObjs;
  CPageContainer* container = nullptr;
  std::int32_t status = -1;
};

using Texts = std::vector<std::string>;

TEST_F(PageContentReaderTest, GraphicsHideClipAndRestore) {
  const struct {
    int page;
    Texts texts;
  } cases[] = {
      {0, {"Shown"}},                  // a white rectangle over earlier text hides it
      {1, {"In", "Back"}},             // outside the clip is dropped; the pop restores the page
      {2, {"Form", "Form", "After"}},  // a form drawn twice; its clip ends with the Do
      {4, {"Ghost(2)", "Seen"}},       // invisible text is kept, marked
      {5, {}},                         // an inline image hides the text under it
      {6, {"Word"}},                   // two pieces on one baseline join
      {7, {"Kept"}},                   // a text object without its font is skipped alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.page), c.texts) << "page " << c.page;
    EXPECT_EQ(status, 0) << "page " << c.page;
  }
}

TEST_F(PageContentReaderTest, TextOnlyReadingIgnoresGraphics) {
  EXPECT_EQ(Read(0, kReadTextOptions), (Texts{"Hidden", "Shown"}));
  EXPECT_EQ(Read(5, kReadTextOptions), Texts{"Under"});
}

TEST_F(PageContentReaderTest, PhrasesCarryBoxStyleAndColours) {
  ASSERT_EQ(Read(0), Texts{"Shown"});
  const CPhrase* shown = Phrase(0);
  EXPECT_NEAR(shown->Box.left, 100, 0.05);
  EXPECT_NEAR(shown->Box.bottom, 600, 0.05);
  EXPECT_EQ(shown->Rotation, 0);
  EXPECT_EQ(shown->TextColor, 0u);
  EXPECT_EQ(shown->BackColor, 0xFFFFFFu);
  EXPECT_NEAR(shown->Size, 12, 0.1);
  ASSERT_NE(shown->Style, nullptr);
  EXPECT_EQ(Utf8(shown->Style->PdfName), "Helvetica");
  EXPECT_EQ(shown->Style->Kind, FONT_TYPE1);
  EXPECT_EQ(container->FontStyles.GetCount(), 1);
}

TEST_F(PageContentReaderTest, RotatedPageKeepsItsRotationAndTheClippedCropBox) {
  ASSERT_EQ(Read(3), Texts{"Turned"});
  EXPECT_EQ(container->Rotation, 90);
  EXPECT_EQ(container->PageBox.left, 0);
  EXPECT_EQ(container->PageBox.top, 792);
  EXPECT_EQ(container->PageBox.right, 500);
  EXPECT_EQ(container->PageBox.bottom, 100);
}

TEST_F(PageContentReaderTest, RangesAndTheInstalledHook) {
  EXPECT_EQ(ReadPageContents(pdf.doc(), 3, 2, &docObjs, kReadZoneOptions, kReadGraphicsCap), 0);
  EXPECT_TRUE(docObjs.PageContainers.IsEmpty());
  // A page the host cannot give is skipped; the others are read.
  EXPECT_EQ(ReadPageContents(pdf.doc(), 6, 40, &docObjs, kReadZoneOptions, kReadGraphicsCap), 0);
  EXPECT_EQ(docObjs.PageContainers.GetCount(), 2);
  InstallPageReader();
  EXPECT_EQ(gPageReader, &ReadPageContents);
  gPageReader = nullptr;
}

// Each page starts from a fresh state: read in one call, every page gives what it gives alone
// (ids and style ids restart, no clip, graphic or pending glyph of an earlier page reaches it).
TEST_F(PageContentReaderTest, PagesReadTogetherMatchPagesReadAlone) {
  auto describe = [](const CPageContainer& page) {
    std::string out;
    for (ItemPosition at = page.Phrases.GetHeadPosition(); at != nullptr;) {
      const auto* p = static_cast<CPhrase*>(page.Phrases.GetNext(at));
      out += Utf8(p->Text) + " mark " + std::to_string(p->Mark) + " id " + std::to_string(p->Id) +
             " style " + std::to_string(p->Style->Id) + " back " + std::to_string(p->BackColor) +
             "\n";
    }
    return out;
  };
  CDocObjs together;
  ASSERT_EQ(ReadPageContents(pdf.doc(), 0, 7, &together, kReadZoneOptions, kReadGraphicsCap), 0);
  ASSERT_EQ(together.PageContainers.GetCount(), 8);
  ItemPosition at = together.PageContainers.GetHeadPosition();
  for (int page = 0; page < 8; ++page) {
    SCOPED_TRACE(page);
    const auto* read = static_cast<CPageContainer*>(together.PageContainers.GetNext(at));
    Read(page);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(describe(*read), describe(*container));
  }
}

TEST(CellGridTest, FindCellsClampsAtTheEdges) {
  CCellGrid grid(CFloatRect(0, 150, 150, 0), 15, 15);  // cells of 10 x 10
  const struct {
    CFloatRect r;
    std::size_t cells;
    int firstRow, firstColumn;
  } cases[] = {
      {CFloatRect(5, 15, 15, 5), 4, 0, 0},
      {CFloatRect(-5, 5, 5, -5), 1, 0, 0},    // left of and below the grid: row and column 0
      {CFloatRect(155, 5, 160, 0), 0, 0, 0},  // wholly right of it
      {CFloatRect(-25, 5, -15, 0), 0, 0, 0},  // more than a cell left of it
      {CFloatRect(140, 160, 170, 140), 1, 14, 14},
  };
  for (const auto& c : cases) {
    std::vector<CGridCell*> cells;
    grid.FindCells(c.r, cells);
    ASSERT_EQ(cells.size(), c.cells) << c.r.left;
    if (!cells.empty()) {
      EXPECT_EQ(cells[0]->Row * 100 + cells[0]->Column, c.firstRow * 100 + c.firstColumn);
    }
  }
}

TEST(ColorsTest, ConversionsAndLuminance) {
  TestHost test;
  const Fixed cmyk[4] = {kFixedOne / 2, 0, 0, static_cast<Fixed>(0.6 * kFixedOne)};
  Fixed rgb[3];
  CMYKToRGB(cmyk, rgb);
  EXPECT_EQ(FixedRGBToColorRef(rgb), 0x666600u);  // red clamps to 0
  const Fixed white[3] = {kFixedOne, kFixedOne, kFixedOne};
  EXPECT_EQ(FixedRGBToColorRef(white), 0xFFFFFFu);
  EXPECT_NEAR(ColorRefLuminance(0xFFFFFF), 1.0, 1e-5);
  EXPECT_NEAR(ColorRefLuminance(0x0000FF), 0.30, 1e-5);
  EXPECT_NEAR(FixedToDouble(FixedRGBLuminance(white)), 1.0, 1e-3);
}

TEST(ProducerPlatformTest, SearchOrder) {
  const struct {
    const char* text;
    ProducerPlatform platform;
  } cases[] = {
      {"Writer (PowerPC) for Windows", PRODUCER_MACINTOSH},
      {"Macintosh", PRODUCER_MACINTOSH},
      {"Solaris Windows", PRODUCER_SOLARIS},
      {"Windows 95", PRODUCER_WINDOWS},
      {"windows", PRODUCER_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(ProducerPlatformOfText(c.text), c.platform) << c.text;
}

TEST(SegmentTest, ClipSegmentSkipsCrossingAndOutsideStrokes) {
  const CFloatRect clip(0, 100, 100, 0);
  EXPECT_FALSE(ClipSegment({10, 50}, {90, 50}, clip));   // inside
  EXPECT_TRUE(ClipSegment({200, 50}, {300, 50}, clip));  // outside
  EXPECT_TRUE(ClipSegment({10, 10}, {60, 150}, clip));   // crosses the top edge
  EXPECT_FALSE(ClipSegment({50, 50}, {50, 150}, clip));  // vertical: never cut
  FloatPoint x{};
  EXPECT_FALSE(IntersectLines({0, 0}, {0, 10}, {-5, 5}, {5, 5}, x));
}

TEST(SegmentTest, SubpathBoundsTellAxisRectangles) {
  const FloatPoint rect[] = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
  const FloatPoint other[] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}};
  const FloatPoint triangle[] = {{0, 0}, {10, 10}, {20, 0}, {0, 0}};
  CFloatRect b;
  EXPECT_TRUE(GetSubpathBounds(rect, 4, b));
  EXPECT_TRUE(GetSubpathBounds(other, 4, b));
  EXPECT_FALSE(GetSubpathBounds(triangle, 3, b));
  EXPECT_EQ(b.top, 10);
  EXPECT_EQ(b.right, 20);
}

}  // namespace
