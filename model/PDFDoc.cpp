/*
 * Mirrors a document view as a dictionary whose "Pages" array owns one CPDFPage per page; each
 * page is told its document and numbered by its index through RenumberPages. InsertPage and
 * RemovePage can skip renumbering, and the range operations InsertPages, DeletePages, MovePages
 * and ReplacePages run them with renumber false and renumber once at the end. PageTable holds
 * pages between their making and their insertion, so a raise partway deletes those not yet
 * inserted. The view handle is stored as a 32-bit integer under "AVDoc" and turned back into a
 * handle by GetAVDoc.
 */
#include "model/PDFDoc.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <new>
#include <utility>

#include "model/CosArray.h"
#include "model/CosScalars.h"
#include "platform/hostapi/HostFrame.h"

namespace {

// A table of page pointers in host memory, freed with every page on it not yet handed on.
class PageTable {
 public:
  // Callers pass count of at least 1, as they return first when to < from.
  explicit PageTable(int count) : count_(count) {
    const auto bytes = static_cast<std::size_t>(count) * sizeof(CPDFPage*);
    pages_ = static_cast<CPDFPage**>(CallHost<acrosupport::Allocate>(bytes));
    if (pages_ == nullptr) HostRaise(kErrNoMemory);
    // Zeroed slots let the destructor delete only filled ones, as deleting null does nothing.
    std::memset(pages_, 0, bytes);
  }
  ~PageTable() {
    // Pages handed on with Take are null here, so only pages never inserted are deleted.
    for (int i = 0; i < count_; ++i) delete pages_[i];
    CallHost<acrosupport::Free>(pages_);
  }
  PageTable(const PageTable&) = delete;
  PageTable& operator=(const PageTable&) = delete;

  // No bounds check: i must lie in 0..count-1.
  CPDFPage*& operator[](int i) { return pages_[i]; }
  // The page at i, no longer the table's.
  CPDFPage* Take(int i) { return std::exchange(pages_[i], nullptr); }

 private:
  int count_;
  CPDFPage** pages_;
};

CPDFPage* NewPage() {
  try {
    return new CPDFPage();
  } catch (const std::bad_alloc&) {
    HostRaise(kErrNoMemory);
  }
}

}  // namespace

CPDFPage* AsPage(CCosObject* element) {
  // The type name is checked first, and dynamic_cast then rejects a dictionary named "CPDFPage" of
  // another class.
  if (element == nullptr || element->GetType() != kCosDict ||
      element->DictGetTypeName() != AtomOf("CPDFPage")) {
    return nullptr;
  }
  return dynamic_cast<CPDFPage*>(element);
}

CPDFDoc::CPDFDoc(AVDoc view) {
  if (view == nullptr) HostRaise(kErrBadArgument);
  DictPut(AtomOf("Type"), new CCosName(AtomOf("CPDFDoc")));
  // The handle is cut to 32 bits; GetAVDoc widens it back the same way.
  const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(view));
  DictPut(AtomOf("AVDoc"), new CCosInteger(static_cast<std::int32_t>(handle)));
  const std::int32_t count = CallHost<pdmodel::PageCount>(CallHost<acroview::ViewDocument>(view));
  // Pages are inserted without renumbering, and all are numbered once afterwards.
  for (std::int32_t i = 0; i < count; ++i) InsertPage(NewPage(), i, false);
  RenumberPages();
}

CPDFDoc::CPDFDoc(const CPDFDoc& source) : CCosDict(static_cast<const CCosObject*>(&source)) {
  CCosObject* pages = Pages();
  // The base copy cloned every page, and each clone is pointed at this copy; PageAt raises for a
  // foreign element.
  for (int i = 0; pages != nullptr && i < pages->ArrayLength(); ++i)
    PageAt(*pages, i)->SetDoc(this);
  // Cloned pages start with number -1, so they are numbered here.
  RenumberPages();
}

bool CPDFDoc::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->DictGetTypeName() != AtomOf("CPDFDoc")) return false;
  const CCosObject* mine = DictGet(AtomOf("AVDoc"));
  const CCosObject* theirs = other->DictGet(AtomOf("AVDoc"));
  // Two mirrors that both lack "AVDoc" are not equal.
  return mine != nullptr && theirs != nullptr && mine->IsEqual(theirs);
}

CCosObject* CPDFDoc::Clone() const {
  try {
    return new CPDFDoc(*this);
  } catch (const std::bad_alloc&) {
    HostRaise(kErrNoMemory);
  }
}

void CPDFDoc::Dump(std::FILE* stream, int indent) const {
  char path[260] = "";
  const AVDoc view = GetAVDoc();
  if (view != nullptr) {
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    char* text = CallHost<acrosupport::PathToText>(CallHost<pdmodel::DocumentFile>(doc));
    if (text != nullptr) {
      // The buffer starts zeroed and at most 259 characters are copied, so the path stays
      // terminated, or cut short when longer.
      std::strncpy(path, text, sizeof path - 1);
      CallHost<acrosupport::ReleasePathText>(CallHost<acrosupport::DefaultFileSystem>(0, 0), text);
    }
  }
  for (int i = 0; i < indent; ++i) std::fputc('\t', stream);
  std::fprintf(stream, "CPDFDoc Object (0x%08" PRIXPTR "): %s\n",
               reinterpret_cast<std::uintptr_t>(this), path);
  CCosDict::Dump(stream, indent + 1);
}

AVDoc CPDFDoc::GetAVDoc() const {
  const CCosObject* value = DictGet(AtomOf("AVDoc"));
  if (value == nullptr) return nullptr;
  // Going through uint32 undoes the signed store, so a handle stored as a negative integer gets
  // its original bits back.
  const auto handle = static_cast<std::uint32_t>(value->GetInteger());
  return reinterpret_cast<AVDoc>(static_cast<std::uintptr_t>(handle));
}

CCosObject* CPDFDoc::Pages() const { return DictGet(AtomOf("Pages")); }

CPDFPage* CPDFDoc::PageAt(const CCosObject& pages, int index) const {
  CPDFPage* page = AsPage(pages.ArrayGet(index));
  if (page == nullptr) HostRaise(kErrMissingObject);
  return page;
}

CPDFPage* CPDFDoc::GetPage(int index) const {
  const CCosObject* pages = Pages();
  if (pages == nullptr) HostRaise(kErrMissingObject);
  if (index >= pages->ArrayLength()) HostRaise(kErrBadArgument);
  return PageAt(*pages, index);
}

int CPDFDoc::GetPageCount() const {
  const CCosObject* pages = Pages();
  return pages == nullptr ? 0 : pages->ArrayLength();
}

void CPDFDoc::InsertPage(CPDFPage* page, int index, bool renumber) {
  if (page == nullptr || index < 0) HostRaise(kErrBadArgument);
  CCosObject* pages = Pages();
  // "Pages" is made on the first insertion.
  if (pages == nullptr) {
    auto created = std::make_unique<CCosArray>();
    pages = created.get();
    DictPut(AtomOf("Pages"), created.release());
  }
  pages->ArrayInsert(index, page);
  // The page's document is set only once the array holds it.
  page->SetDoc(this);
  if (renumber) RenumberPages();
}

void CPDFDoc::RemovePage(int index, bool renumber) {
  if (index < 0) HostRaise(kErrBadArgument);
  CCosObject* pages = Pages();
  if (pages == nullptr) HostRaise(kErrNoMemory);
  pages->ArrayRemoveAt(index);
  if (renumber) RenumberPages();
}

void CPDFDoc::RenumberPages() {
  const CCosObject* pages = Pages();
  if (pages == nullptr) HostRaise(kErrMissingObject);
  for (int i = 0; i < pages->ArrayLength(); ++i) PageAt(*pages, i)->SetNumber(i);
}

void CPDFDoc::InsertPages(int after, const CPDFDoc* source, int from, int to) {
  if (to < from) return;
  const int count = to - from + 1;
  PageTable table(count);
  for (int i = from; i <= to; ++i) {
    // A source page out of range raises from GetPage, and the table deletes the pages made so far.
    table[i - from] =
        source != nullptr ? static_cast<CPDFPage*>(source->GetPage(i)->Clone()) : NewPage();
  }
  for (int k = 0; k < count; ++k) {
    // Pages land at after+1, after+2, and so on: after 2 with from 0 and to 1 puts the new pages
    // at indexes 3 and 4.
    InsertPage(table[k], after + 1 + k, false);
    // The array holds the page once InsertPage returned, so the table lets it go; if InsertPage
    // raises, this page and later ones are still deleted by the table.
    table.Take(k);
  }
  RenumberPages();
}

void CPDFDoc::DeletePages(int from, int to) {
  // The clamp makes a range running past the end delete through the last page.
  to = std::min(to, GetPageCount() - 1);
  if (to < from) return;
  // Always index from, as each removal shifts later pages down: from 2 to 4 removes index 2 three
  // times. A negative from raises kErrBadArgument on the first call.
  for (int i = from; i <= to; ++i) RemovePage(from, false);
  RenumberPages();
}

void CPDFDoc::MovePages(int after, int from, int to) {
  if (to < from) return;
  const int count = to - from + 1;
  if (after < -1) HostRaise(kErrBadArgument);  // before any page is taken out
  PageTable table(count);
  int taken = 0;
  try {
    for (; taken < count; ++taken) {
      // The page is cloned before it is removed, and only the clone is put back.
      table[taken] = static_cast<CPDFPage*>(GetPage(from)->Clone());
      RemovePage(from, false);
    }
  } catch (...) {
    // The clones taken so far go back where their pages were.
    for (int k = 0; k < taken; ++k) InsertPage(table.Take(k), from + k, false);
    RenumberPages();
    throw;
  }
  // after counts in the list without the moved pages: with pages p0..p4, from 0, to 1 and after 1,
  // the list [p2 p3 p4] becomes [p2 p3 c0 c1 p4].
  for (int k = 0; k < count; ++k) InsertPage(table.Take(k), after + 1 + k, false);
  RenumberPages();
}

void CPDFDoc::ReplacePages(int from, int to, const CPDFDoc* source, int sourceFrom, int sourceTo) {
  DeletePages(from, to);
  // Inserting after from-1 puts the new pages where the deleted ones began.
  InsertPages(from - 1, source, sourceFrom, sourceTo);
  RenumberPages();
}
