#include <string>
#include <vector>

#include "model/FontStyle.h"
#include "model/ObjectPool.h"
#include "model/PageContentCache.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "tests/model/MirrorFixture.h"

namespace {

// A page reader double: records its calls and answers as told.
struct ReaderScript {
  std::vector<std::string> calls;
  int containers = 1;         // appended before answering
  std::int32_t status = 0;    // answered
  ErrorCode raise = 0;        // raised instead of answering, after appending
  const char* face = "";      // of the style made
  std::size_t textUnits = 1;  // of the phrase made
};
ReaderScript gScript;

std::int32_t FakeReader(DocHandle doc, std::int32_t first, std::int32_t last, CDocObjs* result,
                        std::int32_t options, std::int32_t cap) {
  const bool waiting =
      CallHost<acroview::CurrentCursor>() == CallHost<acroview::StandardCursor>(kCursorWait);
  gScript.calls.push_back(std::to_string(CallHost<pdmodel::PageCount>(doc)) + " pages, " +
                          std::to_string(first) + "-" + std::to_string(last) + " options " +
                          std::to_string(options) + " cap " + std::to_string(cap) +
                          (waiting ? " waiting" : ""));
  for (int i = 0; i < gScript.containers; ++i) {
    auto* container = new CPageContainer();
    auto* style = new CFontStyle();
    style->Id = first;
    style->FaceName = gScript.face;
    container->FontStyles.AddTail(style);
    const std::u16string text(gScript.textUnits, u'a');
    container->Phrases.AddTail(
        new CPhrase(1, 0, 0, 0, text.c_str(), TYPE_TEXT, 0, style, 10, CFloatRect(), 1));
    result->PageContainers.AddTail(container);
  }
  if (gScript.raise != 0) HostRaise(gScript.raise);
  return gScript.status;
}

class PageContentTest : public MirrorTest {
 protected:
  PageContentTest() {
    gScript = ReaderScript{};
    gPageReader = &FakeReader;
    BeginPageReadPass();
  }
  ~PageContentTest() override { gPageReader = nullptr; }

  CursorHandle Cursor() { return CallHost<acroview::CurrentCursor>(); }
  CursorHandle Standard(std::int32_t id) { return CallHost<acroview::StandardCursor>(id); }
};

TEST_F(PageContentTest, PageIsReadOnceUnderTheWaitCursor) {
  CPDFPage& page = *doc->GetPage(3);
  CPageContainer* content = page.GetPageContent(true);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(gScript.calls, std::vector<std::string>{"10 pages, 3-3 options 17 cap 500 waiting"});
  EXPECT_EQ(Cursor(), Standard(kCursorArrow));
  const int cursorChanges = test.host().Cursors().SetCount();
  EXPECT_EQ(page.GetPageContent(true), content);
  BeginPageReadPass();
  EXPECT_EQ(page.GetPageContent(true), content);
  EXPECT_EQ(gScript.calls.size(), 1u);
  EXPECT_EQ(test.host().Cursors().SetCount(), cursorChanges);

  doc->GetPage(4)->GetPageContent(false);
  EXPECT_EQ(gScript.calls.back(), "10 pages, 4-4 options 33 cap 500 waiting");
  CPDFPage unnumbered;
  EXPECT_EQ(unnumbered.GetPageContent(true), nullptr);
  EXPECT_EQ(gScript.calls.size(), 2u);
}

// A usable answer is kept, even when it is empty or some objects were skipped.
TEST_F(PageContentTest, UsableReadingsAreCached) {
  const struct {
    int containers;
    std::int32_t status;
    bool content;
  } cases[] = {{1, 1, true}, {1, 4, true}, {0, 0, false}};
  int page = 0;
  for (const auto& c : cases) {
    gScript.containers = c.containers;
    gScript.status = c.status;
    CPDFPage& p = *doc->GetPage(page++);
    EXPECT_EQ(p.GetPageContent(true) != nullptr, c.content) << c.status;
    EXPECT_EQ(p.GetPageContent(true) != nullptr, c.content) << c.status;
  }
  EXPECT_EQ(gScript.calls.size(), 3u);
}

// A lost page keeps nothing, tells the caller, is not read again within the pass and is in the
// next.
TEST_F(PageContentTest, LostPageIsReadAgainInTheNextPass) {
  const struct {
    const char* name;
    ErrorCode raise;
    std::int32_t status;
    ErrorCode code;
  } cases[] = {{"raised", kErrNoMemory, 0, kErrNoMemory},
               {"ended by a host exception", 0, 2, kErrMissingObject},
               {"ended, with other bits", 0, 3, kErrMissingObject}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gScript = ReaderScript{};
    gScript.raise = c.raise;
    gScript.status = c.status;
    CPDFPage& page = *doc->GetPage(5);
    EXPECT_EQ(RaisedBy([&] { page.GetPageContent(true); }), c.code);
    EXPECT_EQ(Cursor(), Standard(kCursorArrow));
    EXPECT_EQ(RaisedBy([&] { page.GetPageContent(true); }), c.code);  // a repaint in the same pass
    EXPECT_EQ(gScript.calls.size(), 1u);

    BeginPageReadPass();
    gScript.raise = 0;
    gScript.status = 0;
    EXPECT_NE(page.GetPageContent(true), nullptr);
    EXPECT_EQ(gScript.calls.size(), 2u);
    doc->DeletePages(5, 5);  // a fresh page 5 for the next case
    doc->InsertPages(4, nullptr, 0, 0);
  }
}

TEST_F(PageContentTest, NoReaderNoContent) {
  gPageReader = nullptr;
  EXPECT_EQ(RaisedBy([&] { doc->GetPage(0)->GetPageContent(true); }), kErrMissingObject);
}

// The recently used readings are kept within the budget, the least recently used dropped first;
// another page reads its content again when asked, and the styles of dropped content stay alive for
// the copies that point at them: a reading that makes an equal style takes the kept one back (its
// phrases point at it), any other keeps it aside.
TEST_F(PageContentTest, RecentReadingsAreKeptWithinTheBudget) {
  auto styleOf = [&](int page) {
    CPageContainer* content = doc->GetPage(page)->GetPageContent(true);
    const auto* style = static_cast<const CFontStyle*>(content->FontStyles.GetHead());
    EXPECT_EQ(static_cast<const CPhrase*>(content->Phrases.GetHead())->Style, style);
    return style;
  };
  for (int round = 0; round < 2; ++round) {
    for (int page = 0; page < 10; ++page) styleOf(page);
  }
  EXPECT_EQ(gScript.calls.size(), 10u) << "small readings: every page keeps its content";
  doc->DeletePages(0, 9);
  doc->InsertPages(-1, nullptr, 0, 9);
  gScript.calls.clear();

  // Four such readings fit the budget, five do not.
  gScript.textUnits = (kPageContentBudget / 4 - 4096) / sizeof(WCHAR);
  for (int page = 0; page < 4; ++page) styleOf(page);
  const CFontStyle* first = styleOf(1);
  styleOf(0);
  EXPECT_EQ(gScript.calls.size(), 4u) << "all kept so far";

  styleOf(4);  // page 2 is now the least recent and drops its content
  styleOf(1);
  styleOf(0);
  EXPECT_EQ(gScript.calls.size(), 5u);
  styleOf(2);  // page 3 drops its content
  EXPECT_EQ(gScript.calls.back(), "10 pages, 2-2 options 17 cap 500 waiting");
  EXPECT_EQ(gScript.calls.size(), 6u);

  styleOf(3);  // page 4 drops its content
  styleOf(4);  // page 1 drops its content
  EXPECT_EQ(first->Id, 1) << "the style of dropped content is still there";
  EXPECT_EQ(gScript.calls.size(), 8u);
  EXPECT_EQ(styleOf(1), first) << "read again, taking back the equal style";
  EXPECT_EQ(gScript.calls.size(), 9u);

  for (int page = 2; page <= 5; ++page) styleOf(page);  // page 1 drops its content
  gScript.face = "Other";
  std::size_t reads = gScript.calls.size();
  EXPECT_NE(styleOf(1), first) << "read again, making another style";
  EXPECT_EQ(gScript.calls.size(), reads + 1);
  EXPECT_EQ(first->Id, 1) << "the dropped style is still there";
  gScript.face = "";

  doc->DeletePages(0, 9);  // pages holding content go away; later reads must not reach them
  doc->InsertPages(-1, nullptr, 0, 9);
  reads = gScript.calls.size();
  for (int page = 0; page < 6; ++page) EXPECT_EQ(styleOf(page)->Id, page);
  EXPECT_EQ(gScript.calls.size(), reads + 6);
}

// A reading larger than the whole budget pushes out every other and stays only while its page is
// the one in use.
TEST_F(PageContentTest, ReadingOverTheBudgetIsKeptOnlyWhileInUse) {
  const std::size_t before = PoolBytesInUse();
  doc->GetPage(0)->GetPageContent(true);
  doc->GetPage(1)->GetPageContent(true);
  gScript.textUnits = kPageContentBudget / sizeof(WCHAR) + 1;
  CPDFPage& large = *doc->GetPage(2);
  CPageContainer* content = large.GetPageContent(true);
  EXPECT_GT(PoolBytesInUse() - before, kPageContentBudget);
  EXPECT_EQ(large.GetPageContent(true), content);
  EXPECT_EQ(gScript.calls.size(), 3u);

  gScript.textUnits = 1;
  doc->GetPage(0)->GetPageContent(true);
  EXPECT_EQ(gScript.calls.size(), 4u) << "page 0 was pushed out and is read again";
  EXPECT_LT(PoolBytesInUse() - before, kPageContentBudget / 100) << "the large reading is gone";
  doc->GetPage(0)->GetPageContent(true);
  large.GetPageContent(true);
  EXPECT_EQ(gScript.calls.size(), 5u);
  EXPECT_EQ(gScript.calls.back(), "10 pages, 2-2 options 17 cap 500 waiting");
}

}  // namespace
