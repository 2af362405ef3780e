#include "model/PageContentCache.h"

#include <algorithm>
#include <list>

#include "model/PDFPage.h"

namespace {

// The most recently used last. Never destroyed, so that a page destroyed late at exit still finds it.
std::list<CPDFPage*>& CachedPages() {
  static auto* pages = new std::list<CPDFPage*>;
  return *pages;
}

}  // namespace

void NotePageContentUsed(CPDFPage* page) {
  std::list<CPDFPage*>& pages = CachedPages();
  auto found = std::find(pages.begin(), pages.end(), page);
  if (found != pages.end()) {
    pages.splice(pages.end(), pages, found);
    return;
  }
  pages.push_back(page);
  while (pages.size() > static_cast<std::size_t>(kCachedPages)) {
    CPDFPage* oldest = pages.front();
    pages.pop_front();
    oldest->DropContent();
  }
}

void ForgetPageContent(CPDFPage* page) { CachedPages().remove(page); }
