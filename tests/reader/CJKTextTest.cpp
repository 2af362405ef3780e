#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "reader/CMapTables.h"
#include "reader/PageContentReader.h"
#include "reader/PhraseNormalisation.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

std::u16string TextOf(const CPhrase* p) {
  return reinterpret_cast<const char16_t*>(p->Text.GetString());
}

// Type0 fonts with predefined CMaps and no ToUnicode, read with the host's CMap folder loaded as
// the plug-in loads it.
TEST(CJKTextTest, PredefinedCMapsGiveTheirText) {
  TestHost test;
  TestDocument pdf(VESK_TEST_PDF_DIR "/cjk.pdf");
  InitCMapTables(std::string(VESK_INSTALL_DIR) + "/../Resource/Cmap");
  const struct {
    int page;
    std::u16string glyphs;
    std::vector<std::u16string> words;
    int script;
  } cases[] = {
      {0, u"日本語テスト", {u"日本語", u"テスト"}, 14},  // UniJIS-UCS2-H
      {1, u"中文", {u"中文"}, 15},                       // UniGB-UCS2-H
  };
  for (const auto& c : cases) {
    CDocObjs docObjs;
    ASSERT_EQ(
        ReadPageContents(pdf.doc(), c.page, c.page, &docObjs, kReadZoneOptions, kReadGraphicsCap),
        0);
    CItemList& phrases = static_cast<CPageContainer*>(docObjs.PageContainers.GetHead())->Phrases;
    // One phrase per ideograph or kana, each advancing by the default width of 1000.
    std::u16string glyphs;
    float left = 100;
    for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
      const auto* p = static_cast<CPhrase*>(phrases.GetNext(at));
      glyphs += TextOf(p);
      EXPECT_EQ(p->Flags & PHRASE_CJK, PHRASE_CJK) << c.page;
      EXPECT_EQ(p->Style->Kind, FONT_TYPE0);
      EXPECT_EQ(p->Style->ScriptIndex, c.script) << c.page;
      if (p->Box.left < left) left = 100;  // the next line
      EXPECT_NEAR(p->Box.left, left, 0.01) << c.page;
      left = p->Box.right;
    }
    EXPECT_EQ(glyphs, c.glyphs);
    // The pieces of a line make one word again.
    NormalizePhrases(phrases);
    std::vector<std::u16string> words;
    for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
      words.push_back(TextOf(static_cast<CPhrase*>(phrases.GetNext(at))));
    }
    EXPECT_EQ(words, c.words) << c.page;
  }
  FreeCMapTables();
}

}  // namespace
