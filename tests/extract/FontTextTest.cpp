// Fonts that say which characters their codes are, through ToUnicode maps, glyph names, their
// programs' built-in encodings and numbered Type3 names: every output has the words pdftotext
// -layout gives (its ligature characters taken as their letters), and a symbolic TrueType program's
// glyph names give its codes' letters.
#include <string>

#include "tests/extract/ExtractFixture.h"

namespace {

constexpr const char* kDecodingPdf = VESK_TEST_PDF_DIR "/decoding.pdf";

class FontTextTest : public ExtractTest {
 protected:
  FontTextTest() : ExtractTest(kDecodingPdf) {}
};

TEST_F(FontTextTest, EveryOutputHasTheLettersTheFontsDefine) {
  const struct {
    int page;
    std::string ansi;  // the OEM text differs only in é (0x82)
  } cases[] = {
      {0, "The different Office"},  // a ToUnicode map of the ligature codes only
      {1, "The different Office"},  // the same with Differences naming the ligatures
      {2, "find flow"},             // ligatures by name, decomposed once by the writers
      {3, "find flow"},             // the names first, though ToUnicode gives letters too
      {4, "Caf\xE9"},               // a symbolic program's built-in encoding
      {5, "Caf\xE9"},               // the same program in a non-symbolic font
      {6, "Hello!"},                // numbered Type3 glyph names
      {7, "Caf\xE9"},  // a symbolic TrueType's glyph names (pdftotext keeps the codes: ABCD)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    CZoneAnnot* zone = AddZone(c.page, 0, 792, 612, 0);
    Select({zone});
    Extract(kCommandCopyZones);
    std::string oem = c.ansi;
    if (oem.back() == '\xE9') oem.back() = '\x82';
    EXPECT_EQ(ClipboardData(kClipboardText), c.ansi + "\r\n\r\n" + '\0');
    EXPECT_EQ(ClipboardData(kClipboardOemText), oem + "\r\n\r\n" + '\0');
    EXPECT_EQ(ClipboardData(kClipboardUnicodeText),
              Utf16(c.ansi + "\r\n\r\n") + std::string(2, '\0'));
  }
}

}  // namespace
