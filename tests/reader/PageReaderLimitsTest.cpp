#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/hostapi/PDModel.h"
#include "reader/PageContentReader.h"
#include "reader/PageReaderState.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kGraphicsPdf = VESK_TEST_PDF_DIR "/graphics.pdf";
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kWhite = 0xFFFFFF;

std::string Narrow(const CWideString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

class PageReaderLimitsTest : public ::testing::Test {
 protected:
  // Reads pages first..last; answers the status. The phrases of every page read are in pages.
  std::int32_t Read(int first, int last, std::int32_t cap = kReadGraphicsCap) {
    docObjs.RemoveAll();
    pages.clear();
    const std::int32_t status =
        ReadPageContents(pdf.doc(), first, last, &docObjs, kReadZoneOptions, cap);
    for (ItemPosition c = docObjs.PageContainers.GetHeadPosition(); c != nullptr;) {
      auto* container = static_cast<CPageContainer*>(docObjs.PageContainers.GetNext(c));
      pages.emplace_back();
      for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
        pages.back().push_back(static_cast<CPhrase*>(container->Phrases.GetNext(at)));
      }
    }
    return status;
  }
  std::vector<std::string> TextsOf(int page = 0) const {
    std::vector<std::string> texts;
    for (const CPhrase* p : pages.at(page)) texts.push_back(Narrow(p->Text));
    return texts;
  }
  const CPhrase* Find(const char* text) const {
    for (const auto& page : pages) {
      for (const CPhrase* p : page) {
        if (Narrow(p->Text) == text) return p;
      }
    }
    return nullptr;
  }

  TestHost test;
  TestDocument pdf{kGraphicsPdf};
  CDocObjs docObjs;
  std::vector<std::vector<const CPhrase*>> pages;
};

using Texts = std::vector<std::string>;

TEST_F(PageReaderLimitsTest, GraphicsCapCountsPathsPerPage) {
  // Each word is covered by its own white rectangle, painted after all three.
  const struct {
    std::int32_t cap;
    Texts texts;
  } cases[] = {
      {kReadGraphicsCap, {}},
      {-1, {}},        // no limit
      {2, {"Three"}},  // the third rectangle is past the cap
      {0, {"One", "Two", "Three"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Read(0, 0, c.cap), 0);
    EXPECT_EQ(TextsOf(), c.texts) << "cap " << c.cap;
  }
  // The count starts again on every page.
  ASSERT_EQ(Read(0, 3, 2), 0);
  EXPECT_EQ(TextsOf(0), Texts{"Three"});
  EXPECT_EQ(TextsOf(3), (Texts{"One", "Two", "Three", "Four"}));
}

TEST_F(PageReaderLimitsTest, ThickAxisStrokesBecomeRectangles) {
  ASSERT_EQ(Read(1, 1), 0);
  const struct {
    const char* text;
    ColorRef beneath;
  } cases[] = {
      {"Thick", kRed},      // a 12-pt rule
      {"Thin", kWhite},     // 9 pt is not thick
      {"Oblique", kWhite},  // only axis-parallel strokes count
      {"B", kRed},          // a stroke shorter than thick is a bar across its middle
  };
  for (const auto& c : cases) {
    const CPhrase* p = Find(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_EQ(p->BackColor, c.beneath) << c.text;
  }
}

TEST_F(PageReaderLimitsTest, LongPathsAreReadOneBoundedSubpathAtATime) {
  ASSERT_EQ(Read(2, 2), 0);
  // A clip polygon of 1000 segments narrows the page to its box.
  EXPECT_NE(Find("Inside"), nullptr);
  EXPECT_EQ(Find("Outside"), nullptr);
  // A subpath keeps its first 255 segments: the red fill that only later reaches over "Late" is not
  // beneath it.
  const CPhrase* late = Find("Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->BackColor, kWhite);
}

// Host entries that fail on a chosen call and otherwise do what the stand-in does.
enum Failing { kObject, kPageBox, kAcquire };
Failing gFailing = kObject;
int gFailingCall = 0;
int gCalls = 0;
int gReleases = 0;
pdmodel::ObjectBounds::Proc gBounds = nullptr;
pdmodel::PageMediaBox::Proc gMediaBox = nullptr;
pdmodel::AcquirePage::Proc gAcquire = nullptr;
pdmodel::ReleasePage::Proc gRelease = nullptr;

void FailOnCall(Failing entry) {
  if (entry == gFailing && ++gCalls == gFailingCall) Host::Raise(kErrNoMemory);
}

// Counts objects rather than calls: every call about the failing object fails.
void FailOnObject(ContentObjectHandle object) {
  static ContentObjectHandle last = nullptr;
  if (gFailing != kObject) return;
  if (gCalls == 0) last = nullptr;
  if (object != last) {
    ++gCalls;
    last = object;
  }
  if (gCalls == gFailingCall) Host::Raise(kErrNoMemory);
}

template <class Entry>
typename Entry::Proc Served(TestHost& test) {
  return reinterpret_cast<typename Entry::Proc>(
      test.host().Table(TableId::PDModel)->entries[Entry::number]);
}

TEST_F(PageReaderLimitsTest, AHostFailureSkipsTheObjectOrLosesThePage) {
  gBounds = Served<pdmodel::ObjectBounds>(test);
  gMediaBox = Served<pdmodel::PageMediaBox>(test);
  gAcquire = Served<pdmodel::AcquirePage>(test);
  gRelease = Served<pdmodel::ReleasePage>(test);
  ServedTable& table = test.host().Served(TableId::PDModel);
  table.Serve<pdmodel::ObjectBounds>([](ContentObjectHandle o, FixedRect* box) {
    FailOnObject(o);
    gBounds(o, box);
  });
  table.Serve<pdmodel::PageMediaBox>([](PageHandle p, FixedRect* box) {
    FailOnCall(kPageBox);
    gMediaBox(p, box);
  });
  table.Serve<pdmodel::AcquirePage>([](DocHandle d, std::int32_t n) {
    FailOnCall(kAcquire);
    return gAcquire(d, n);
  });
  table.Serve<pdmodel::ReleasePage>([](PageHandle p) {
    ++gReleases;
    gRelease(p);
  });
  const Texts words{"One", "Two", "Three", "Four"};
  const struct {
    Failing failing;
    int failingCall;
    int first, last;
    std::int32_t status;
    std::vector<Texts> pages;
    int releases;
  } cases[] = {
      // The third text object is skipped; the page keeps the others.
      {kObject, 3, 3, 3, kReadObjectsSkipped, {{"One", "Two", "Four"}}, 1},
      // A failure outside any object loses that page only; the next one is read and each acquired
      // page is released.
      {kPageBox, 1, 2, 3, kReadLostPage, {words}, 2},
      {kAcquire, 1, 2, 3, kReadLostPage, {words}, 1},
  };
  for (const auto& c : cases) {
    gFailing = c.failing;
    gFailingCall = c.failingCall;
    gCalls = gReleases = 0;
    EXPECT_EQ(Read(c.first, c.last), c.status) << c.failing;
    ASSERT_EQ(pages.size(), c.pages.size()) << c.failing;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(TextsOf(static_cast<int>(i)), c.pages[i]) << c.failing;
    }
    EXPECT_EQ(gReleases, c.releases) << c.failing;
  }
}

}  // namespace
