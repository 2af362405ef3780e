#include "platform/host/DocumentList.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/host/DocumentStream.h"
#include "platform/host/Host.h"
#include "platform/host/ReadingBound.h"
#include "platform/host/StopFlag.h"

// The path is walked once, and what it led to is both what an open document is matched with and
// what a new one opens; a link the sticky-folder rule refuses on the way is refused here.
HostDocument& DocumentList::Open(const std::string& fileName) {
  const std::optional<FolderEntry> found = FollowFinalLinks(fileName);
  if (!found) Host::Raise(errno == EACCES ? kErrDocDenied : kErrDocNotPdf);
  for (auto& doc : documents_) {
    if (doc->IsAt(*found)) {
      doc->AddReference();
      return *doc;
    }
  }
  if (nextId_ == 0) Host::Raise(kErrNoMemory);
  std::unique_ptr<HostDocument> doc;
  try {
    doc = OpenWithinBounds(fileName, *found);
  } catch (...) {
    malloc_trim(0);  // what the engine built and dropped goes back to the system
    throw;
  }
  ++nextId_;
  documents_.push_back(std::move(doc));
  return *documents_.back();
}

// The open, the repair of a damaged file and the walk of its page tree are a reading: the engine's
// budget, the render budget of time and the stop end them, and nothing of the document is kept.
std::unique_ptr<HostDocument> DocumentList::OpenWithinBounds(const std::string& fileName,
                                                             const FolderEntry& found) {
  EngineAccountHandle account = Host::Current().Engine().Memory().OpenAccount();
  const ReadingBound bound(*account);
  const COpenDeadline deadline;
  std::unique_ptr<HostDocument> doc;
  try {
    doc = std::make_unique<HostDocument>(ctx_, nextId_, paths_.FromText(fileName), fileName, found,
                                         std::move(account));
    doc->PageCount();
  } catch (const HostError&) {
    // A page tree the engine fails to read otherwise fails when its pages are asked for.
    if (doc == nullptr && !bound.RanOut() && !HostStopRequested() && !ReadingOverdue()) throw;
  }
  if (HostStopRequested()) Host::Raise(kErrReadingStopped);
  if (bound.RanOut()) Host::Raise(kErrDocBeyondBudget);
  if (ReadingOverdue()) Host::Raise(kErrReadingTooLong);
  return doc;
}

void DocumentList::Close(HostDocument& doc) {
  if (!doc.DropReference()) return;
  std::erase_if(documents_, [&](const auto& open) { return open.get() == &doc; });
}

HostDocument* DocumentList::FindById(std::uint32_t id) {
  for (auto& doc : documents_) {
    if (doc->Id() == id) return doc.get();
  }
  return nullptr;
}

HostDocument& DocumentList::Find(DocHandle doc) {
  HostDocument* found = FindById(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(doc)));
  if (found == nullptr || found->Handle() != doc) Host::Raise(kErrBadArgument);
  return *found;
}

HostDocument& DocumentList::Find(CosDocHandle doc) {
  HostDocument* found = FindById(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(doc)));
  if (found == nullptr || found->CosHandle() != doc) Host::Raise(kErrBadArgument);
  return *found;
}

std::pair<HostDocument*, HostPage*> DocumentList::FindPage(PageHandle page) {
  HostDocument* doc =
      FindById(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(page) >> 32));
  HostPage* found = doc == nullptr ? nullptr : doc->FindPage(page);
  if (found == nullptr) Host::Raise(kErrBadArgument);
  return {doc, found};
}
