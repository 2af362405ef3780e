/*
 * Reads a range of a host document's pages into CPageContainer objects, one per page, each
 * appended to the result. ReadPage makes a PageReaderState for the page. It sets the clip to the
 * crop box cut by the media box, lays a 15 by 15 cell grid over the media box, and loads fonts and
 * XObjects from the page's resources. It then has the host enumerate the content through
 * PageContentCallbacks; the text, path, image and XObject-reference procedures run inside Guarded.
 * After the enumeration, CleanPagePhrases deletes hidden phrases, joins runs and drops trailing
 * blanks.
 */
#include "reader/PageContentReader.h"

#include <cstring>
#include <tuple>
#include <vector>

#include "model/ObjectPool.h"
#include "model/PageReading.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"
#include "reader/GraphicRect.h"
#include "reader/GraphicsObjects.h"
#include "reader/PageReaderState.h"
#include "reader/PhraseNormalisation.h"
#include "reader/SystemFontMap.h"
#include "reader/TextObjectReader.h"

namespace {

constexpr int kGridSize = 15;

CFloatRect FloatBox(const FixedRect& r) {
  return CFloatRect(
      static_cast<float>(FixedToDouble(r.left)), static_cast<float>(FixedToDouble(r.top)),
      static_cast<float>(FixedToDouble(r.right)), static_cast<float>(FixedToDouble(r.bottom)));
}

// A host exception in one object skips that object only; a page beyond its budget is refused. The
// client data, the state, comes last.
template <auto Proc, typename... Args>
HostBool Guarded(Args... args) {
  // The state is always the last argument, so it is taken by index from a tuple of references; for
  // OnXObjectReference the arguments are (name, box, state), giving index 2.
  auto& state = *static_cast<PageReaderState*>(std::get<sizeof...(Args) - 1>(std::tie(args...)));
  // RunGuarded answers true when a host exception was raised; the object is skipped, its bit
  // recorded, and the enumeration goes on.
  if (RunGuarded([&] { Proc(args...); })) state.readResult |= kReadObjectsSkipped;
  // Checked after every guarded object, so one over-budget object raises kErrContentTooLarge at
  // once instead of letting the page grow further.
  if (PoolBeyondLimit()) HostRaise(kErrContentTooLarge);
  return true;
}

// Forms get the same record without the XObject slots. The push, pop and matrix procedures run
// unguarded.
ContentCallbacks MakeCallbacks(bool page) {
  ContentCallbacks c{};
  c.size = sizeof(ContentCallbacks);
  c.text = &Guarded<&OnTextObject, ContentObjectHandle, void*>;
  c.path = &Guarded<&OnPathObject, ContentObjectHandle, void*>;
  c.image = &Guarded<&OnImageObject, ContentObjectHandle, void*>;
  c.pushState = &OnPushState;
  c.popState = &OnPopState;
  if (page) {
    c.xobjectReference = &Guarded<&OnXObjectReference, const char*, const FixedRect*, void*>;
    c.xobjectMatrix = &OnXObjectMatrix;
  }
  return c;
}

// The position is advanced before the test, so removing the current node leaves the walk valid.
// The test also receives the node's position, so it can look at the neighbours that are still in
// the list.
template <typename Test>
void DeleteWhere(CItemList& phrases, Test test) {
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
    ItemPosition here = at;
    auto* p = static_cast<CPhrase*>(phrases.GetNext(at));
    if (!test(p, here)) continue;
    delete p;
    phrases.RemoveAt(here);
  }
}

// A null position gives a null phrase, so at either end of the list JoinRuns and DropTrailingBlank
// answer false.
CPhrase* PhraseAt(ItemPosition at) {
  return at == nullptr ? nullptr : static_cast<CPhrase*>(at->element);
}

void JoinPageRuns(CItemList& phrases) {
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
    CPhrase* a = PhraseAt(at);
    // Each following phrase that joins is folded into a, and the next one is tested against a's
    // grown box. For A, B, C where A joins B, C is compared with A+B.
    while (at->next != nullptr && JoinRuns(a, PhraseAt(at->next))) {
      const CPhrase* b = PhraseAt(at->next);
      a->Text += b->Text;
      ExtendBox(*a, *b);
      delete b;
      phrases.RemoveAt(at->next);
    }
    at = at->next;
  }
}

// One page: its state made, the content enumerated, the phrases cleaned. Answers the page's
// result bits; raises on a host exception.
std::int32_t ReadPage(PageHandle page, std::int32_t options, std::int32_t graphicsCap,
                      ProducerPlatform producer, CDocObjs& result) {
  FixedRect media{};
  FixedRect crop{};
  CallHost<pdmodel::PageMediaBox>(page, &media);
  CallHost<pdmodel::PageCropBox>(page, &crop);
  const CFloatRect mediaBox = FloatBox(media);
  CFloatRect pageBox = FloatBox(crop);
  // The page box is the part of the crop box inside the media box.
  pageBox.Intersect(mediaBox);
  auto container = std::make_unique<CPageContainer>();
  PageReaderState state(container.get(), options, graphicsCap);
  state.clipRect = pageBox;
  state.cellGrid = std::make_unique<CCellGrid>(mediaBox, kGridSize, kGridSize);
  state.fontCache.producer = producer;
  EnumPageFonts(page, state);
  EnumPageXObjects(page, state);
  container->Resolution = 72.0f;
  container->PageBox = pageBox;
  const std::int32_t rotation = CallHost<pdmodel::PageRotation>(page);
  // Any other value, such as 360 or -90, becomes 0.
  container->Rotation = rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
  {
    // The budget lives only for the enumeration; PoolBeyondLimit in Guarded checks against it.
    const CPoolLimit budget(gPageReadingBudget);
    CallHost<pdmodel::EnumPageContent>(page, &PageContentCallbacks(), &state);
  }
  // The grid is released before the clean-up deletes phrases, so no cell still holds them.
  state.cellGrid.reset();
  CleanPagePhrases(*container);
  gSystemFontMap.ApplyToFontStyles(container->FontStyles);
  // The container reaches the result only once the page has been read; if anything raises first,
  // the unique_ptr frees it.
  result.PageContainers.AddTail(container.release());
  return state.readResult;
}

}  // namespace

const ContentCallbacks& PageContentCallbacks() {
  static const ContentCallbacks callbacks = MakeCallbacks(true);
  return callbacks;
}

const ContentCallbacks& FormContentCallbacks() {
  static const ContentCallbacks callbacks = MakeCallbacks(false);
  return callbacks;
}

std::int32_t ReadPageContents(DocHandle doc, std::int32_t first, std::int32_t last,
                              CDocObjs* result, std::int32_t options, std::int32_t graphicsCap) {
  std::int32_t answer = 0;
  // With a null result no page is read and the answer stays 0.
  for (std::int32_t number = first; number <= last && result != nullptr; ++number) {
    const ProducerPlatform producer = GetProducerPlatform(doc);
    std::int32_t bits = 0;
    const auto raised = RunGuarded([&] {
      // A page the host cannot acquire is skipped and adds no bits.
      const AcquiredPage page(doc, number, std::nothrow);
      if (page.get() != nullptr)
        bits = ReadPage(page.get(), options, graphicsCap, producer, *result);
    });
    // A raise replaces the bits of earlier pages. For example, page 1 gives 4 and page 2 raises,
    // giving kReadLostPage; page 3 then ORs its bits into that.
    answer = raised ? kReadLostPage : answer | bits;
  }
  return answer;
}

void InstallPageReader() { gPageReader = &ReadPageContents; }

ProducerPlatform ProducerPlatformOfText(const char* text) {
  // Macintosh and PowerPC are tested first, so a text naming both Windows and Macintosh counts as
  // Macintosh.
  if (std::strstr(text, "Macintosh") != nullptr || std::strstr(text, "PowerPC") != nullptr)
    return PRODUCER_MACINTOSH;
  if (std::strstr(text, "Solaris") != nullptr) return PRODUCER_SOLARIS;
  if (std::strstr(text, "Windows") != nullptr) return PRODUCER_WINDOWS;
  return PRODUCER_UNKNOWN;
}

ProducerPlatform GetProducerPlatform(DocHandle doc) {
  if (doc == nullptr) return PRODUCER_UNKNOWN;
  char producer[256] = {};
  std::int32_t n = 0;
  if (RunGuarded(
          [&] { n = CallHost<pdmodel::InfoText>(doc, "Producer", producer, sizeof producer); }))
    n = 0;
  // The host answers the text's whole length; the buffer keeps room for the terminator.
  n = std::min<std::int32_t>(n, sizeof producer - 1);
  if (n <= 0) return PRODUCER_UNKNOWN;
  producer[n] = '\0';
  // The conversion may write up to 2n units; the extra byte leaves room for the terminator at
  // index m.
  std::vector<char> converted(2 * static_cast<std::size_t>(n) + 1, '\0');
  std::int32_t m = 0;
  if (RunGuarded(
          [&] { m = CallHost<pdmodel::PdfTextToPlatform>(producer, n, converted.data(), 2 * n); }))
    m = 0;
  m = std::min(m, 2 * n);
  if (m <= 0) return PRODUCER_UNKNOWN;
  converted[static_cast<std::size_t>(m)] = '\0';
  return ProducerPlatformOfText(converted.data());
}

HostBool OnPushState(void* clientData) {
  auto& state = *static_cast<PageReaderState*>(clientData);
  // Only the rectangle matters here: OnPopState restores the clip from it.
  state.stateStack.AddTail(new CGraphicRect(state.clipRect, 0xFFFFFF));
  return true;
}

HostBool OnPopState(void* clientData) {
  auto& state = *static_cast<PageReaderState*>(clientData);
  // An unbalanced pop is ignored and leaves the clip as it is.
  if (state.stateStack.IsEmpty()) return true;
  auto* saved = static_cast<CGraphicRect*>(state.stateStack.RemoveTail());
  state.clipRect = saved->Rect;
  delete saved;
  return true;
}

bool JoinRuns(const CPhrase* a, const CPhrase* b) {
  // Runs join only when everything but their text and position matches; runs marked CJK never
  // join.
  if (a == nullptr || b == nullptr || RoundAngle(a->Rotation) != RoundAngle(b->Rotation) ||
      a->Style != b->Style || a->Size != b->Size || a->TextColor != b->TextColor ||
      a->BackColor != b->BackColor || a->Flags != b->Flags || a->Scale != b->Scale ||
      a->Type != b->Type || ((a->Flags | b->Flags) & PHRASE_CJK) != 0) {
    return false;
  }
  CFloatRect ra = a->Box;
  CFloatRect rb = b->Box;
  ra.RotateRect(-a->Rotation);
  rb.RotateRect(-a->Rotation);
  // Vertical runs continue down their column.
  if ((a->Flags & PHRASE_VERTICAL) != 0)
    return ra.left == rb.left && rb.top < ra.top && ra.bottom - rb.top < 0.25f * a->Size;
  const float unit = a->Style != nullptr ? a->Style->WidthUnit : 0;
  // Same baseline and within a quarter-em gap. For size 10 and WidthUnit 0.5, the gap must be
  // under 1.25. With no style the unit is 0, so the runs must overlap.
  return ra.bottom == rb.bottom && rb.left > ra.left && rb.left - ra.right < 0.25f * a->Size * unit;
}

bool DropTrailingBlank(const CPhrase* p, const CPhrase* prev, const CPhrase* next) {
  if (p == nullptr || prev == nullptr || next == nullptr) return false;
  const int angle = RoundAngle(p->Rotation);
  if (RoundAngle(prev->Rotation) != angle || RoundAngle(next->Rotation) != angle) return false;
  auto composite = [](const CPhrase* x) {
    return x->Style != nullptr && x->Style->Kind == FONT_TYPE0;
  };
  // Only a one-character space in a composite font, following a composite-font run, can be
  // dropped.
  if (!composite(prev) || !composite(p) || p->Type != TYPE_SPACE || p->Text.GetLength() != 1)
    return false;
  if (!IsWordPiece(prev, p)) return false;
  CFloatRect rp = p->Box;
  CFloatRect rn = next->Box;
  rp.RotateRect(-p->Rotation);
  rn.RotateRect(-p->Rotation);
  // The blank is kept only when the next phrase continues after it on the same line or column.
  if ((p->Flags & PHRASE_VERTICAL) != 0) return !(rn.top < rp.top && rp.OverlapsHorizontally(rn));
  return !(rn.left > rp.left && rp.OverlapsVertically(rn));
}

void CleanPagePhrases(CPageContainer& container) {
  CItemList& phrases = container.Phrases;
  // Hidden phrases go first, so they neither join nor act as neighbours. Blanks are tested after
  // joining, against the joined runs.
  DeleteWhere(phrases, [](const CPhrase* p, ItemPosition) { return p->Mark == MARK_HIDDEN; });
  JoinPageRuns(phrases);
  DeleteWhere(phrases, [](const CPhrase* p, ItemPosition at) {
    return DropTrailingBlank(p, PhraseAt(at->prev), PhraseAt(at->next));
  });
}
