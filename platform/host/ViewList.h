// The open document views, at most one per document, and which one is active (the one most recently
// opened or activated). Ids are never reused, so a handle of a closed view is refused.
#pragma once

#include <memory>
#include <vector>

#include "platform/host/DocumentList.h"
#include "platform/host/HostView.h"
#include "platform/host/NotificationList.h"

class ViewList {
 public:
  ViewList(DocumentList& documents, NotificationList& notifications, SelectionServerList& servers)
      : documents_(documents), notifications_(notifications), servers_(servers) {}

  // The document's view, made active; a new one takes a reference on the document and is announced.
  HostView& Open(HostDocument& doc);
  // Clears the view's selection through its server, announces the close, then forgets the view and
  // gives its reference on the document up.
  void Close(HostView& view);
  void Activate(HostView& view);

  // These raise kErrBadArgument for a handle of no open view.
  HostView& Find(AVDoc view);
  HostView& Find(PageViewHandle pageView);
  HostView* FindByDocument(const HostDocument& doc);
  // Null when no view is open.
  HostView* Active() { return active_.empty() ? nullptr : active_.back(); }
  std::size_t Count() const { return views_.size(); }

 private:
  HostView* FindById(std::uint32_t id);

  DocumentList& documents_;
  NotificationList& notifications_;
  SelectionServerList& servers_;
  std::vector<std::unique_ptr<HostView>> views_;
  std::vector<HostView*> active_;  // the active view last
  std::uint32_t nextId_ = 1;
};
