/*
 * Keeps the pages that still hold their read content in least-recently-used order, the most recent
 * at the back, with a map from page to list node and a running byte total. One cache serves the
 * whole process and is made on first use. NoteUsed appends a new page or moves a known one to the
 * back, then evicts from the front.
 */
#include "model/PageContentCache.h"

#include <iterator>
#include <list>
#include <unordered_map>

#include "model/PDFPage.h"

namespace {

struct CachedReading {
  CPDFPage* page;
  std::size_t bytes;
};

// The kept readings, the most recently used last, with an index by page: a document of many small
// pages keeps thousands.
class CPageContentCache {
 public:
  void NoteUsed(CPDFPage* page, std::size_t bytes) {
    const auto found = index_.find(page);
    if (found != index_.end()) {
      // splice moves the node without invalidating the iterator stored in index_. A known page's
      // bytes are not added again: held_ counts each page once, at the size first noted.
      readings_.splice(readings_.end(), readings_, found->second);
    } else {
      readings_.push_back({page, bytes});
      index_.emplace(page, std::prev(readings_.end()));
      held_ += bytes;
    }
    // Example with the 48 MiB budget: A holds 30 MiB and B then brings 30, so held_ is 60. A is at
    // the front and is not B, so A drops its content and held_ falls to 30. The loop advances only
    // because each drop removes the front entry through Forget.
    while (held_ > kPageContentBudget && readings_.front().page != page) {
      readings_.front().page->DropContent();  // which forgets it here
    }
  }

  void Forget(CPDFPage* page) {
    const auto found = index_.find(page);
    if (found == index_.end()) return;
    held_ -= found->second->bytes;
    readings_.erase(found->second);
    index_.erase(found);
  }

 private:
  std::list<CachedReading> readings_;
  std::unordered_map<CPDFPage*, std::list<CachedReading>::iterator> index_;
  std::size_t held_ = 0;
};

CPageContentCache& Cache() {
  static CPageContentCache cache;
  return cache;
}

}  // namespace

void NotePageContentUsed(CPDFPage* page, std::size_t bytes) { Cache().NoteUsed(page, bytes); }

void ForgetPageContent(CPDFPage* page) { Cache().Forget(page); }
