// The documents open in the host, by id. Ids are never reused, so a handle of a closed document is
// refused instead of reaching another one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostDocument.h"
#include "platform/host/PathTable.h"

class DocumentList {
 public:
  DocumentList(fz_context* ctx, PathTable& paths) : ctx_(ctx), paths_(paths) {}

  // Opens the file, or takes one more reference on the document already open from it. The path is
  // walked name by name (FollowFinalLinks): a link on it that the sticky-folder rule refuses raises
  // kErrDocDenied, a folder that cannot be walked kErrDocNotPdf. Raises as HostDocument does;
  // nothing is kept of a document that failed to open. The open, the repair of a damaged file and
  // the listing of its page tree are held to a reading's bounds, the document's own budget whatever
  // the other documents hold: beyond it the open raises kErrDocBeyondBudget, past the render budget
  // of time kErrReadingTooLong, and once the host is told to stop kErrReadingStopped.
  HostDocument& Open(const std::string& fileName);
  // Gives up one reference; the last one closes the document and drops everything it handed out.
  void Close(HostDocument& doc);

  // These raise kErrBadArgument for a handle of no open document.
  HostDocument& Find(DocHandle doc);
  HostDocument& Find(CosDocHandle doc);
  HostDocument* FindById(std::uint32_t id);
  // The page and its document; raises kErrBadArgument for a page never acquired or closed with its
  // document.
  std::pair<HostDocument*, HostPage*> FindPage(PageHandle page);

  std::size_t Count() const { return documents_.size(); }

 private:
  std::unique_ptr<HostDocument> OpenWithinBounds(const std::string& fileName,
                                                 const FolderEntry& found);

  fz_context* ctx_;
  PathTable& paths_;
  std::vector<std::unique_ptr<HostDocument>> documents_;
  std::uint32_t nextId_ = 1;
};
