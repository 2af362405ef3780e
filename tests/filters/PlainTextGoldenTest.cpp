// Whole items written as the extraction driver writes them (the UTF-16 stream opens with its
// byte-order mark), compared byte for byte with the files under tests/golden/plaintext. Setting
// VESK_UPDATE_GOLDEN rewrites the files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "filters/PlainTextWriter.h"
#include "tests/filters/ContentFixtures.h"
#include "tests/win/AnsiSetting.h"

namespace {

using Items = std::vector<std::unique_ptr<CContentElement>>;

std::string GoldenPath(const std::string& name) {
  return std::string(VESK_TEST_GOLDEN_DIR) + "/plaintext/" + name;
}

void ExpectGolden(const std::string& name, std::string_view bytes) {
  if (std::getenv("VESK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(GoldenPath(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  std::ifstream file(GoldenPath(name), std::ios::binary);
  ASSERT_TRUE(file) << GoldenPath(name);
  std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string(bytes), expected) << name;
}

void ExpectGoldenStreams(const std::string& name, CodePage codePage, const Items& items,
                         const ASCIIExportPrefs& prefs) {
  COutputStream ansi(1 << 20), oem(1 << 20), unicode(1 << 20);
  unicode.Write("\xFF\xFE");
  for (const auto& item : items) WriteElementText(codePage, item.get(), &ansi, &oem, &unicode, prefs);
  ExpectGolden(name + ".ansi.txt", ansi.GetBytes());
  ExpectGolden(name + ".oem.txt", oem.GetBytes());
  ExpectGolden(name + ".utf16.txt", unicode.GetBytes());
}

std::unique_ptr<CContentParagraph> FlowingParagraph() {
  auto paragraph = Paragraph(u"The \u201Cquick\u201D brown fox \u2013 it jumps over the lazy dog; E = mc");
  AddRun(*paragraph, u"2", RUN_SUPERSCRIPT);
  AddRun(*paragraph, u" and the \uFB01nal 3", 0, TextStyle(false));
  AddRun(*paragraph, u"1/2", RUN_FRACTION);
  AddRun(*paragraph, u" metres at 20\u00B0, \u00A6 \u00F8.");
  paragraph->Label = u"\u2022";
  paragraph->SpaceAfter = 0.1f;
  return paragraph;
}

std::unique_ptr<CContentParagraph> PriceLine(const std::u16string& text) {
  auto paragraph = Paragraph(text);
  paragraph->CharsPerInch = 12;
  paragraph->AddTabStop(0.5f, ALIGN_LEFT, LEADER_NONE);
  paragraph->AddTabStop(3, ALIGN_RIGHT, LEADER_DOT);
  paragraph->AddTabStop(3.5f, ALIGN_LEFT, LEADER_HYPHEN);
  return paragraph;
}

std::unique_ptr<CContentTable> PriceTable() {
  auto table = std::make_unique<CContentTable>();
  const char* cells[3][3] = {{"Item", "Price", "Note"}, {"Tea", "1,50", ""}, {"", "", ""}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) table->GetCell(r, c)->Text = cells[r][c];
  }
  CContentParagraph total;
  total.Text = "Total 12,25";
  table->MergeCells({3, 0}, {3, 1}, &total);
  table->GetCell(3, 2)->Text = "paid";
  return table;
}

}  // namespace

TEST(PlainTextGolden, ParagraphsTableAndImage) {
  Items items;
  items.push_back(FlowingParagraph());
  items.push_back(PriceLine(u"1.\tTea\t12.50\tdaily"));
  items.push_back(PriceLine(u"2.\tCoffee with milk\t3.25\tweekly"));
  items.push_back(PriceTable());
  items.push_back(std::make_unique<CContentImage>(2.0f, 1.0f));
  ASCIIExportPrefs prefs = DefaultTextPrefs();
  prefs.SuperQualifier = 1;
  prefs.SpaceBeforeSuper = 1;
  prefs.TableDelimiter = 1;
  prefs.Images = 1;
  SetImageText(prefs, "[Image]");
  ExpectGoldenStreams("mixed", 1252, items, prefs);
}

TEST(PlainTextGolden, WrappedAtSeveralWidths) {
  Items items;
  items.push_back(FlowingParagraph());
  items.push_back(Paragraph(u"Antidisestablishmentarianism is long."));
  items.push_back(PriceTable());  // tables are never wrapped
  for (int width : {12, 25, 40}) {
    ASCIIExportPrefs prefs = DefaultTextPrefs();
    prefs.Wrap = 1;
    prefs.WrapWidth = width;
    ExpectGoldenStreams("wrapped-" + std::to_string(width), 1252, items, prefs);
  }
}

TEST(PlainTextGolden, JapaneseUnderCodePage932) {
  AnsiSetting japanese("932");
  Items items;
  auto paragraph =
      Paragraph(u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3002\uFE35\u7E26\u66F8\u304D\uFE36\u3000");
  AddRun(*paragraph, u"\uFB01le na\u00EFve\t", 0, TextStyle(false));  // a 1252 run inside 932 text
  AddRun(*paragraph, u"\u7D42\u308F\u308A\u2002\u3002");
  paragraph->CharsPerInch = 10;
  paragraph->AddTabStop(3, ALIGN_LEFT, LEADER_DOT);
  items.push_back(std::move(paragraph));
  auto table = std::make_unique<CContentTable>();
  table->GetCell(0, 0)->Text = u"\u540D\u524D";
  table->GetCell(0, 1)->Text = u"\u4FA1\u683C\u8868";
  CContentParagraph merged;
  merged.Text = u"\u5408\u8A08\u91D1\u984D\u3067\u3059";
  table->MergeCells({1, 0}, {1, 1}, &merged);
  items.push_back(std::move(table));
  ASCIIExportPrefs prefs = DefaultTextPrefs();
  ExpectGoldenStreams("japanese-932", 932, items, prefs);
  prefs.Wrap = 1;
  prefs.WrapWidth = 8;
  items.pop_back();
  ExpectGoldenStreams("japanese-932-wrapped-8", 932, items, prefs);
}
