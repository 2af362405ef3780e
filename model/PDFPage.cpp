/*
 * Mirrors a page as a dictionary whose "Annots" array owns its annotations, and offers lookup, hit
 * testing and drawing of them in device space. The page's content is read on first use through
 * gPageReader and cached in content_, and its size is reported to the page content cache through
 * NotePageContentUsed and ForgetPageContent. A failed reading is remembered with its read pass, so
 * the same pass raises again at once. DropContent lets a reading go but keeps its font styles, and
 * the next ReadContent takes equal styles back through ReclaimDroppedStyles, so phrases that were
 * copied earlier still point at live styles.
 */
#include "model/PDFPage.h"

#include <algorithm>
#include <cinttypes>
#include <new>

#include "model/CosArray.h"
#include "model/CosScalars.h"
#include "model/FloatRect.h"
#include "model/Items.h"
#include "model/ObjectPool.h"
#include "model/PDFDoc.h"
#include "model/PageContentCache.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/hostapi/HostFrame.h"

namespace {

CFloatRect NormalFloatRect(const DeviceRect& rect) {
  CFloatRect r(rect.left, rect.top, rect.right, rect.bottom);
  // NormalizeRect orders the edges, so a rectangle from a turned view compares like any other.
  r.NormalizeRect();
  return r;
}

// An annotation's rectangle on the device, normalised.
CFloatRect AnnotDeviceRect(PageViewHandle pageView, CPDFAnnot& annot) {
  FixedRect rect;
  // GetRect can raise kErrAnnotKey, which then leaves the hit test or the drawing loop.
  annot.GetRect(&rect);
  DeviceRect device;
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
  return NormalFloatRect(device);
}

}  // namespace

// Kinds go by the "Type" name; the class is checked as well, so a foreign dictionary named like an
// annotation is never taken for one.
CPDFAnnot* AsAnnot(CCosObject* element) {
  if (element == nullptr || element->GetType() != kCosDict ||
      element->DictGetTypeName() != AtomOf("CPDFAnnot")) {
    return nullptr;
  }
  return dynamic_cast<CPDFAnnot*>(element);
}

CPDFPage::CPDFPage() { DictPut(AtomOf("Type"), new CCosName(AtomOf("CPDFPage"))); }

CPDFPage::CPDFPage(const CPDFPage& source)
    : CCosDict(static_cast<const CCosObject*>(&source)), storedElements_(source.storedElements_) {
  CCosObject* annots = Annots();
  for (int i = 0; annots != nullptr && i < annots->ArrayLength(); ++i)
    AnnotAt(*annots, i)->SetPage(this);
}

CPDFPage::~CPDFPage() {
  // The page leaves the content cache before its content is freed.
  ForgetPageContent(this);
  content_.reset();
}

CCosObject* CPDFPage::Clone() const {
  try {
    return new CPDFPage(*this);
  } catch (const std::bad_alloc&) {
    HostRaise(kErrNoMemory);
  }
}

void CPDFPage::Dump(std::FILE* stream, int indent) const {
  // Prints the indent, then one formatted line.
  auto line = [&](const char* format, auto value) {
    for (int i = 0; i < indent; ++i) std::fputc('\t', stream);
    std::fprintf(stream, format, value);
  };
  line("CPDFPage Object (0x%08" PRIXPTR "):\n", reinterpret_cast<std::uintptr_t>(this));
  line("\tDoc = 0x%08" PRIXPTR ":\n", reinterpret_cast<std::uintptr_t>(doc_));
  line("\tNumber = %d:\n", number_);
  line("\tDocObjs = 0x%08" PRIXPTR ":\n", reinterpret_cast<std::uintptr_t>(content_.get()));
  CCosDict::Dump(stream, indent + 1);
}

CCosObject* CPDFPage::Annots() const { return DictGet(AtomOf("Annots")); }

CPDFAnnot* CPDFPage::AnnotAt(const CCosObject& annots, int index) const {
  CPDFAnnot* annot = AsAnnot(annots.ArrayGet(index));
  if (annot == nullptr) HostRaise(kErrMissingObject);
  return annot;
}

void CPDFPage::AddAnnot(CPDFAnnot* annot, int index) {
  if (annot == nullptr) HostRaise(kErrBadArgument);
  // Checked before "Annots" is made, so a rejected call changes nothing.
  if (index < -2) HostRaise(kErrCosIndexRange);
  CCosObject* annots = Annots();
  if (annots == nullptr) {
    auto created = std::make_unique<CCosArray>();
    annots = created.get();
    DictPut(AtomOf("Annots"), created.release());
  }
  // -1 gives 0 and -2 gives the current length; on three annotations, -2 gives 3 and 1 gives 1.
  const int at = index == -1 ? 0 : index == -2 ? annots->ArrayLength() : index;
  annots->ArrayInsert(at, annot);
  annot->SetPage(this);
}

void CPDFPage::RemoveAnnot(int index) {
  CCosObject* annots = Annots();
  // Without "Annots" nothing happens, whatever the index.
  if (annots == nullptr) return;
  if (index < 0 || index >= annots->ArrayLength()) HostRaise(kErrBadArgument);
  // Repainting comes first, while the annotation still has its page and "Rect"; if it raises, the
  // annotation stays.
  AnnotAt(*annots, index)->Invalidate();
  annots->ArrayRemoveAt(index);
}

void CPDFPage::RemoveAnnots(const std::unordered_set<const CPDFAnnot*>& annots) {
  CCosObject* array = Annots();
  if (array == nullptr || annots.empty()) return;
  CosArrayItems& items = array->ArrayItems();
  const auto removed = [&](const std::unique_ptr<CCosObject>& item) {
    // Matching goes by pointer, and AsAnnot turns a foreign element into null.
    return annots.contains(AsAnnot(item.get()));
  };
  for (const auto& item : items)
    if (removed(item)) AsAnnot(item.get())->Invalidate();
  // Erasing the owning pointers deletes the matched annotations.
  std::erase_if(items, removed);
}

CPDFAnnot* CPDFPage::GetAnnot(int index) const {
  const CCosObject* annots = Annots();
  if (annots == nullptr) return nullptr;
  if (index < 0 || index >= annots->ArrayLength()) HostRaise(kErrBadArgument);
  return AnnotAt(*annots, index);
}

int CPDFPage::FindAnnot(const CPDFAnnot* annot) const {
  const CCosObject* annots = Annots();
  if (annot == nullptr || annots == nullptr) return -1;
  for (int i = 0; i < annots->ArrayLength(); ++i) {
    // IsEqual compares contents, so a different object with the same keys and values is found.
    if (AnnotAt(*annots, i)->IsEqual(annot)) return i;
  }
  return -1;
}

int CPDFPage::FindAnnotObject(const CPDFAnnot* annot) const {
  const CCosObject* annots = Annots();
  if (annot == nullptr || annots == nullptr) return -1;
  // From the end: the annotation looked for is most often the one just added.
  for (int i = annots->ArrayLength() - 1; i >= 0; --i) {
    // Compares pointers without AnnotAt, so a foreign element never raises here.
    if (annots->ArrayGet(i) == annot) return i;
  }
  return -1;
}

int CPDFPage::GetAnnotCount() const {
  const CCosObject* annots = Annots();
  return annots == nullptr ? 0 : annots->ArrayLength();
}

// The device rectangle is normalised before the test, as for drawing, so a turned view hits too.
CPDFAnnot* CPDFPage::GetAnnotAtPoint(PageViewHandle pageView, std::int16_t x,
                                     std::int16_t y) const {
  if (pageView == nullptr) HostRaise(kErrBadArgument);
  const CCosObject* annots = Annots();
  for (int i = 0; annots != nullptr && i < annots->ArrayLength(); ++i) {
    CPDFAnnot* annot = AnnotAt(*annots, i);
    const CFloatRect r = AnnotDeviceRect(pageView, *annot);
    // Normalised y-up: top holds the larger device y, so the device top edge is r.bottom.
    if (r.left < x && x < r.right && r.bottom < y && y < r.top) return annot;
  }
  return nullptr;
}

void CPDFPage::DrawAnnots(PageViewHandle pageView, const DeviceRect* update) {
  if (pageView == nullptr || update == nullptr) HostRaise(kErrBadArgument);
  // The update area is normalised like the annotation rectangles it is compared with.
  const CFloatRect area = NormalFloatRect(*update);
  const CCosObject* annots = Annots();
  for (int i = 0; annots != nullptr && i < annots->ArrayLength(); ++i) {
    CPDFAnnot* annot = AnnotAt(*annots, i);
    CFloatRect common = AnnotDeviceRect(pageView, *annot);
    common.Intersect(area);
    // Draw is given the original update rectangle, not the overlap.
    if (!common.IsRectEmpty()) annot->Draw(pageView, update);
  }
}

CPageContainer* CPDFPage::GetPageContent(bool zoneReading) {
  // Page -1 is not numbered in a document, so it has nothing to read.
  if (number_ == -1) return nullptr;
  if (content_ == nullptr) {
    // A failure in the current pass raises again without reading; in a later pass the pass numbers
    // differ, so the page is read again.
    if (readFailure_ != 0 && readFailurePass_ == CurrentPageReadPass()) HostRaise(readFailure_);
    ReadContent(zoneReading);
  }
  // Each request reports the page's bytes to the cache, not only the first.
  NotePageContentUsed(this, contentBytes_);
  return content_->PageContainers.IsEmpty()
             ? nullptr
             : static_cast<CPageContainer*>(content_->PageContainers.GetHead());
}

void CPDFPage::DropContent() {
  ForgetPageContent(this);
  if (content_ == nullptr) return;
  // The styles are taken out of each container's list into droppedStyles_, so resetting the
  // content does not take them along.
  for (CPageContainer* container : Items<CPageContainer>(content_->PageContainers)) {
    CItemList& styles = container->FontStyles;
    droppedStyles_.reserve(droppedStyles_.size() + styles.GetCount());
    while (!styles.IsEmpty())
      droppedStyles_.emplace_back(static_cast<CFontStyle*>(styles.RemoveHead()));
  }
  content_.reset();
}

// A lost page keeps nothing: a half-read page (hidden text left in, runs not joined) would
// otherwise be answered as the page's content by every later extraction.
void CPDFPage::ReadContent(bool zoneReading) {
  // A page not in a document, or with no page reader installed, cannot be read.
  if (doc_ == nullptr || gPageReader == nullptr) HostRaise(kErrMissingObject);
  const DocHandle doc = CallHost<acroview::ViewDocument>(doc_->GetAVDoc());
  const CursorHandle previous = CallHost<acroview::CurrentCursor>();
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorWait));
  // The pool's use before and after the reading gives the reading's size: 1000 before and 5200
  // after count as 4200, and a pool that shrank counts as 0.
  const std::size_t before = PoolBytesInUse();
  auto content = std::make_unique<CDocObjs>();
  std::int32_t status = 0;
  const std::optional<ErrorCode> raised = RunGuarded([&] {
    // The first and last page are both number_, so exactly one page is read.
    status = gPageReader(doc, number_, number_, content.get(),
                         zoneReading ? kReadZoneOptions : kReadTextOptions, kReadGraphicsCap);
  });
  // RunGuarded hands back any raised code, so the cursor is restored before anything is raised.
  CallHost<acroview::SetCursor>(previous);
  // A raised code wins; otherwise the lost-page bit in the status becomes kErrMissingObject;
  // otherwise the reading succeeded.
  const ErrorCode failure = raised                          ? *raised
                            : (status & kReadLostPage) != 0 ? kErrMissingObject
                                                            : 0;
  if (failure != 0) {
    readFailure_ = failure;
    readFailurePass_ = CurrentPageReadPass();
    // content is still held only locally, so it is freed as the raise leaves the function.
    HostRaise(failure);
  }
  readFailure_ = 0;
  for (CPageContainer* container : Items<CPageContainer>(content->PageContainers)) {
    // Styles are reclaimed before the content is stored, so phrases already point at the kept
    // styles.
    ReclaimDroppedStyles(*container);
  }
  const std::size_t after = PoolBytesInUse();
  contentBytes_ = after > before ? after - before : 0;
  content_ = std::move(content);
}

// Copies of the earlier phrases point at the kept styles; taking them back keeps one set per page
// rather than one per reading.
void CPDFPage::ReclaimDroppedStyles(CPageContainer& container) {
  if (droppedStyles_.empty()) return;
  std::vector<std::unique_ptr<CFontStyle>> made;  // the reading's styles that kept ones replace
  std::vector<CFontStyle*> kept;
  made.reserve(container.FontStyles.GetCount());
  kept.reserve(container.FontStyles.GetCount());
  for (ItemPosition at = container.FontStyles.GetHeadPosition(); at != nullptr;) {
    // A reference to the list slot, so the kept style can replace the fresh one in place.
    void*& style = container.FontStyles.GetNext(at);
    auto* fresh = static_cast<CFontStyle*>(style);
    const auto same = std::find_if(
        droppedStyles_.begin(), droppedStyles_.end(),
        [&](const auto& dropped) { return dropped->Id == fresh->Id && dropped->IsEqual(*fresh); });
    if (same == droppedStyles_.end()) continue;
    // made now owns the fresh style and deletes it when the function returns.
    made.emplace_back(fresh);
    kept.push_back(same->release());
    // The kept style leaves droppedStyles_, so it is taken back only once.
    droppedStyles_.erase(same);
    style = kept.back();
  }
  if (made.empty()) return;
  for (CPhrase* phrase : Items<CPhrase>(container.Phrases)) {
    for (std::size_t i = 0; i < made.size(); ++i) {
      // Phrases are repointed before made deletes the fresh styles, so no phrase is left pointing
      // at a freed style.
      if (phrase->Style == made[i].get()) phrase->Style = kept[i];
    }
  }
}
