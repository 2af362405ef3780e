#include "model/PageContentCache.h"

#include <algorithm>
#include <list>

#include "model/PDFPage.h"

namespace {

std::list<CPDFPage*>& CachedPages() {  // the most recently used last
  static std::list<CPDFPage*> pages;
  return pages;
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
