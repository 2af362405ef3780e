// A document view: the document it shows (holding one reference on it), its page view, its platform
// window (made with the view, destroyed with it) and its selection. The selection's data belongs to
// the selection server of its type; the view only holds it.
#pragma once

#include "platform/host/HostPageView.h"
#include "platform/host/SelectionServerList.h"
#include "platform/win/WindowHandle.h"

class HostView {
 public:
  HostView(HostDocument& doc, std::uint32_t id);
  ~HostView();
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;

  AVDoc Handle() const;
  static PageViewHandle PageViewHandleOf(std::uint32_t id);
  HostDocument& Document() const { return doc_; }
  HostPageView& PageView() { return pageView_; }
  WindowHandle Window() const { return window_; }

  Atom SelectionType() const { return selectionType_; }
  void* SelectionData() const { return selectionData_; }
  // As the selection entries say. Setting raises kErrBadArgument for a type without a server.
  void SetSelection(const SelectionServerList& servers, Atom type, void* data, bool highlight);
  bool ClearSelection(const SelectionServerList& servers, bool highlight);
  void EnumSelection(const SelectionServerList& servers, SelectionObjectProc proc,
                     void* clientData);
  void ActOnSelection(const SelectionServerList& servers);
  // The viewer's Delete command: when the server allows it, deletes the selected objects. The host
  // forgets a record the server answers as freed and keeps one it answers as kept.
  void DeleteSelection(const SelectionServerList& servers);

 private:
  // The server of the current selection, or null when there is none.
  const SelectionServerRecord* Server(const SelectionServerList& servers) const;

  HostDocument& doc_;
  std::uint32_t id_;
  HostPageView pageView_;
  WindowHandle window_;
  Atom selectionType_ = 0;
  void* selectionData_ = nullptr;
};
