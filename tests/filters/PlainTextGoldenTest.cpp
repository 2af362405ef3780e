// Whole items written as the extraction driver writes them (the UTF-16 stream opens with its
// byte-order mark), compared byte for byte with the files under tests/golden/plaintext.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/PlainTextWriter.h"
#include "tests/filters/ContentFixtures.h"
#include "tests/support/GoldenFile.h"
#include "tests/win/AnsiSetting.h"

namespace {

using Items = std::vector<std::unique_ptr<CContentElement>>;

// Writes all items with one code page and one set of preferences into the ANSI, OEM and UTF-16
// streams, then compares each stream with its own golden file.
void ExpectGoldenStreams(const std::string& name, CodePage codePage, const Items& items,
                         const ASCIIExportPrefs& prefs) {
  // Each stream gets a 1 MiB block step.
  COutputStream ansi(1 << 20), oem(1 << 20), unicode(1 << 20);
  unicode.Write("\xFF\xFE");
  for (const auto& item : items)
    WriteElementText(codePage, item.get(), &ansi, &oem, &unicode, prefs);
  EXPECT_TRUE(MatchesGolden("plaintext/" + name + ".ansi.txt", ansi.GetBytes()));
  EXPECT_TRUE(MatchesGolden("plaintext/" + name + ".oem.txt", oem.GetBytes()));
  EXPECT_TRUE(MatchesGolden("plaintext/" + name + ".utf16.txt", unicode.GetBytes()));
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
  // Superscript qualifier 1 gives parentheses, and table delimiter 1 gives commas, as the writer
  // tests show.
  prefs.SuperQualifier = 1;
  prefs.SpaceBeforeSuper = 1;
  prefs.TableDelimiter = 1;
  prefs.Images = 1;
  SetImageText(prefs, "[Image]");
  // Code page 1252 converts the runs that carry no code page of their own.
  ExpectGoldenStreams("mixed", 1252, items, prefs);
}

TEST(PlainTextGolden, WrappedAtSeveralWidths) {
  Items items;
  items.push_back(FlowingParagraph());
  items.push_back(Paragraph(u"Antidisestablishmentarianism is long."));
  // The table stays in, so the golden files show it unwrapped at each width.
  items.push_back(PriceTable());  // tables are never wrapped
  // Each width has its own golden set, such as wrapped-12.
  for (int width : {12, 25, 40}) {
    ASCIIExportPrefs prefs = DefaultTextPrefs();
    prefs.Wrap = 1;
    prefs.WrapWidth = width;
    ExpectGoldenStreams("wrapped-" + std::to_string(width), 1252, items, prefs);
  }
}

TEST(PlainTextGolden, JapaneseUnderCodePage932) {
  // Under 932 as the system code page, the runs without their own code page convert with 932.
  AnsiSetting japanese("932");
  Items items;
  auto paragraph =
      Paragraph(u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3002\uFE35\u7E26\u66F8\u304D\uFE36\u3000");
  AddRun(*paragraph, u"\uFB01le na\u00EFve\t", 0, TextStyle(false));  // a 1252 run inside 932 text
  AddRun(*paragraph, u"\u7D42\u308F\u308A\u2002\u3002");
  // At 10 characters per inch, the stop at 3 inches falls at column 30.
  paragraph->CharsPerInch = 10;
  paragraph->AddTabStop(3, ALIGN_LEFT, LEADER_DOT);
  items.push_back(std::move(paragraph));
  auto table = std::make_unique<CContentTable>();
  table->GetCell(0, 0)->Text = u"\u540D\u524D";
  table->GetCell(0, 1)->Text = u"\u4FA1\u683C\u8868";
  CContentParagraph merged;
  merged.Text = u"\u5408\u8A08\u91D1\u984D\u3067\u3059";
  // The merged cell spans row 1, columns 0 and 1, and takes the text of the merged paragraph.
  table->MergeCells({1, 0}, {1, 1}, &merged);
  items.push_back(std::move(table));
  ASCIIExportPrefs prefs = DefaultTextPrefs();
  ExpectGoldenStreams("japanese-932", 932, items, prefs);
  // Wrapping at 8 columns breaks double-byte text well inside the paragraph.
  prefs.Wrap = 1;
  prefs.WrapWidth = 8;
  // Dropping the table leaves only the paragraph for the wrapped golden set.
  items.pop_back();
  ExpectGoldenStreams("japanese-932-wrapped-8", 932, items, prefs);
}
