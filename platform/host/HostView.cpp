/*
 * A view builds its page view first and then a window sized from it, which relies on pageView_
 * being declared before window_. A handle is the view number cast to a pointer. The selection is a
 * type and a data pointer, with type 0 meaning none. Each selection method finds the server by the
 * current type and calls that server's procedures. When the current type has no server in the
 * list, ClearSelection still forgets the selection and the other methods do nothing.
 */
#include "platform/host/HostView.h"

#include "platform/host/Host.h"
#include "platform/win/WindowSystem.h"

namespace {

WindowSpec DocumentViewWindow(int width, int height) {
  WindowSpec spec;
  spec.className = "DocumentView";
  spec.rect = {0, 0, width, height};
  return spec;
}

}  // namespace

HostView::HostView(HostDocument& doc, std::uint32_t id)
    : doc_(doc),
      id_(id),
      pageView_(doc, PageViewHandleOf(id), Handle()),
      window_(CreateWindowRecord(
          DocumentViewWindow(pageView_.WindowWidth(), pageView_.WindowHeight()))) {
  ChangeWindowVisible(window_, true);
}

HostView::~HostView() { DestroyWindowRecord(window_); }

AVDoc HostView::Handle() const { return reinterpret_cast<AVDoc>(static_cast<std::uintptr_t>(id_)); }

// Page views are numbered beside their views, above every view number.
PageViewHandle HostView::PageViewHandleOf(std::uint32_t id) {
  // Setting bit 30 keeps the two kinds apart: view 3 gives page view 0x40000003.
  return reinterpret_cast<PageViewHandle>(static_cast<std::uintptr_t>(id | 0x40000000u));
}

const SelectionServerRecord* HostView::Server(const SelectionServerList& servers) const {
  return selectionType_ == 0 ? nullptr : servers.Find(selectionType_);
}

// The old selection is forgotten before its server hears of it, so a server that asks for the
// selection meanwhile never gets a record it is freeing.
void HostView::SetSelection(const SelectionServerList& servers, Atom type, void* data,
                            bool highlight) {
  const SelectionServerRecord* server = servers.Find(type);
  if (server == nullptr) Host::Raise(kErrBadArgument);
  // Setting the same selection again tells the server nothing.
  if (type == selectionType_ && data == selectionData_) return;
  ClearSelection(servers, highlight);
  selectionType_ = type;
  selectionData_ = data;
  server->onSelected(Handle(), data, highlight);
}

bool HostView::ClearSelection(const SelectionServerList& servers, bool highlight) {
  if (selectionType_ == 0) return false;
  // The server is looked up before the type is cleared, since Server reads selectionType_.
  const SelectionServerRecord* server = Server(servers);
  void* data = selectionData_;
  selectionType_ = 0;
  selectionData_ = nullptr;
  if (server != nullptr) server->onDeselected(Handle(), data, highlight);
  return true;
}

void HostView::EnumSelection(const SelectionServerList& servers, SelectionObjectProc proc,
                             void* clientData) {
  const SelectionServerRecord* server = Server(servers);
  // A null proc raises even when nothing is selected.
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  if (server != nullptr && server->forEach != nullptr)
    server->forEach(Handle(), selectionData_, proc, clientData);
}

void HostView::ActOnSelection(const SelectionServerList& servers) {
  const SelectionServerRecord* server = Server(servers);
  if (server == nullptr || server->canShowProperties == nullptr ||
      server->showProperties == nullptr)
    return;
  if (server->canShowProperties(Handle(), selectionData_))
    server->showProperties(Handle(), selectionData_);
}

void HostView::DeleteSelection(const SelectionServerList& servers) {
  const SelectionServerRecord* server = Server(servers);
  if (server == nullptr || server->canDelete == nullptr || server->deleteSelection == nullptr)
    return;
  if (!server->canDelete(Handle(), selectionData_)) return;
  void* data = selectionData_;
  // The selection is dropped only when the server reports it freed and did not put another
  // selection in its place during the call.
  if (server->deleteSelection(Handle(), data) && selectionData_ == data) {
    selectionType_ = 0;
    selectionData_ = nullptr;
  }
}
