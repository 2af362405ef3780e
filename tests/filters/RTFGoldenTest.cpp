// Whole RTF documents compared byte for byte with the files under tests/golden/rtf.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/filters/RtfFixtures.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/RtfStructure.h"
#include "tests/win/AnsiSetting.h"

namespace {

using Items = std::vector<std::unique_ptr<CContentElement>>;

// Null items stay in the pointer list and reach WriteRtfDocument as they are. CheckRtfStructure
// must report an empty string before the bytes are compared with the golden file.
void ExpectGoldenDocument(const std::string& name, const Items& items,
                          const RTFExportPrefs& prefs) {
  std::vector<CContentElement*> pointers;
  for (const auto& item : items) pointers.push_back(item.get());
  const std::string rtf = WriteRtfDocument(pointers, prefs);
  EXPECT_EQ(CheckRtfStructure(rtf), "");
  EXPECT_TRUE(MatchesGolden("rtf/" + name, rtf));
}

// Gives every run of the paragraph a font, a size and colours.
void Dress(CContentParagraph& paragraph, const char* pdfName, float size, ColorRef textColor) {
  // Only the runs in Runs are dressed; a label run needs its own style.
  for (auto& run : paragraph.Runs) {
    run->Style.PdfName = pdfName;
    run->Style.Kind = FONT_TRUETYPE;
    run->Size = size;
    run->TextColor = textColor;
  }
}

std::unique_ptr<CContentImage> SmallPicture() {
  auto item = std::make_unique<CContentImage>(0.5f, 0.25f);
  CPageImage& image = item->Image;
  image.Width = 4;
  image.Height = 2;
  image.BitsPerComponent = 8;
  image.ColorKind = COLOR_RGB;
  // A 4×2 RGB picture at 8 bits per component needs 4 * 2 * 3 = 24 bytes.
  const unsigned char pixels[24] = {0, 0, 255, 0,  255, 0,  255, 0,   0,   255, 255, 255,
                                    0, 0, 0,   64, 64,  64, 128, 128, 128, 192, 192, 192};
  image.SetData(pixels, sizeof pixels);
  return item;
}

}  // namespace

TEST(RTFGolden, ParagraphsTableAndPicture) {
  Items items;
  auto flowing = FlowingParagraph();
  Dress(*flowing, "TimesNewRomanPSMT", 11, 0x000000);
  // This needs FlowingParagraph to give at least four runs; the bold Arial run stands out from the
  // Times runs around it.
  flowing->Runs[3]->Style.PdfName = "Arial,Bold";
  flowing->Runs[3]->Style.Flags |= STYLE_BOLD;
  flowing->Alignment = ALIGN_JUSTIFY;
  // A negative first indent with an equal left indent gives a hanging first line.
  flowing->FirstIndent = -0.25f;
  flowing->LeftIndent = 0.25f;
  // The label copies the first run after Dress, so it carries the same font, size and colour.
  flowing->LabelRun = std::make_unique<ContentRun>(*flowing->Runs[0]);
  items.push_back(std::move(flowing));
  for (const char16_t* line : {u"1.\tTea\t12.50\tdaily", u"2.\tCoffee with milk\t3.25\tweekly"}) {
    auto price = PriceLine(line);
    Dress(*price, "Courier", 9, 0x0000C0);
    price->Runs[0]->Style.Flags |= STYLE_FIXED_PITCH | STYLE_SERIF;
    price->Shading = 0xE0E0E0;
    items.push_back(std::move(price));
  }
  // The null entries between items check how the document writer handles empty slots.
  items.push_back(nullptr);
  auto table = PriceTable();
  // The column widths are 54.5, 72.5 and 90.5.
  for (int c = 0; c < 3; ++c) table->SetColumnWidth(c, 54.5f + 18 * c);
  table->GetCell(0, 1)->CellShading = 0xC0FFC0;
  items.push_back(std::move(table));
  items.push_back(nullptr);
  items.push_back(SmallPicture());
  ExpectGoldenDocument("mixed.rtf", items, AllFormatBits());
}

TEST(RTFGolden, JapaneseUnderCodePage932) {
  AnsiSetting japanese("932");
  Items items;
  CFontStyle mincho = NamedStyle("\x82l\x82r\x96\xbe\x92\xa9", STYLE_SCRIPT_CODE_PAGE, FONT_TYPE0);
  // The Type0 font is tied to the code page by its flag and script index 14.
  mincho.ScriptIndex = 14;
  auto paragraph = StyledParagraph(
      u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3002\uFE35\u7E26\u66F8\u304D\uFE36", mincho);
  // The Helvetica run mixes characters from outside 932, a tab and RTF group braces, all of which
  // must still pass the structure check.
  AddRun(*paragraph, u" \uFB01le na\u00EFve\t{x}", 0, NamedStyle("Helvetica", 0));
  items.push_back(std::move(paragraph));
  auto table = std::make_unique<CContentTable>();
  table->GetCell(0, 0)->Text = u"\u540D\u524D";
  table->GetCell(0, 1)->Text = u"\u4FA1\u683C\u8868";
  // Both columns are 72 wide.
  table->SetColumnWidth(0, 72);
  table->SetColumnWidth(1, 72);
  items.push_back(std::move(table));
  ExpectGoldenDocument("japanese-932.rtf", items, AllFormatBits());
}
