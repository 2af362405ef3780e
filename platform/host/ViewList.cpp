/*
 * Keeps the open views as owned HostViews with ids from a counter, plus an activation order whose
 * last entry is the active view. An AVDoc is the view id itself, and a page-view handle is that id
 * with the kViewIdLimit bit set, so both decode to the same view through FindById. Open takes a
 * document reference for each new view, and Close hands the document back after the view is
 * destroyed.
 */
#include "platform/host/ViewList.h"

#include <algorithm>

#include "platform/host/Host.h"

namespace {
constexpr std::uint32_t kViewIdLimit = 0x40000000u;  // page view handles take the next bit
}

HostView& ViewList::Open(HostDocument& doc) {
  if (HostView* open = FindByDocument(doc)) {
    Activate(*open);
    return *open;
  }
  // Ids stop below kViewIdLimit so they never collide with the page-view bit; running out is
  // reported as kErrNoMemory.
  if (nextId_ >= kViewIdLimit) Host::Raise(kErrNoMemory);
  views_.push_back(std::make_unique<HostView>(doc, nextId_++));
  HostView& view = *views_.back();
  doc.AddReference();
  active_.push_back(&view);
  notifications_.Send(kNotifyViewOpened, view.Handle(), ErrorCode{0});
  return view;
}

void ViewList::Close(HostView& view) {
  view.ClearSelection(servers_, false);
  notifications_.Send(kNotifyViewWillClose, view.Handle());
  HostDocument& doc = view.Document();
  std::erase(active_, &view);
  std::erase_if(views_, [&](const auto& open) { return open.get() == &view; });
  documents_.Close(doc);
}

void ViewList::Activate(HostView& view) {
  std::erase(active_, &view);
  active_.push_back(&view);
}

HostView* ViewList::FindById(std::uint32_t id) {
  for (auto& view : views_) {
    if (reinterpret_cast<std::uintptr_t>(view->Handle()) == id) return view.get();
  }
  return nullptr;
}

HostView& ViewList::Find(AVDoc view) {
  const auto value = reinterpret_cast<std::uintptr_t>(view);
  HostView* found = value < kViewIdLimit ? FindById(static_cast<std::uint32_t>(value)) : nullptr;
  if (found == nullptr) Host::Raise(kErrBadArgument);
  return *found;
}

HostView& ViewList::Find(PageViewHandle pageView) {
  const auto value = reinterpret_cast<std::uintptr_t>(pageView);
  // Accepts only values with the kViewIdLimit bit and no higher bit set; the low bits are the view
  // id.
  HostView* found = (value & ~std::uintptr_t{kViewIdLimit - 1}) == kViewIdLimit
                        ? FindById(static_cast<std::uint32_t>(value & (kViewIdLimit - 1)))
                        : nullptr;
  if (found == nullptr) Host::Raise(kErrBadArgument);
  return *found;
}

HostView* ViewList::FindByDocument(const HostDocument& doc) {
  for (auto& view : views_) {
    if (&view->Document() == &doc) return view.get();
  }
  return nullptr;
}
