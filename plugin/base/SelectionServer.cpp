// The zone selection server. Every procedure runs in its own frame: a host error inside one ends
// that procedure, never the host's caller.
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/PDFDoc.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/AnnotSelection.h"
#include "plugin/base/DocManager.h"

namespace {

// Reinterprets the host's opaque selection data as the plug-in's annotation selection record.
AnnotSelection* Sel(void* data) { return static_cast<AnnotSelection*>(data); }

// Runs the body in its own host frame. The answer starts as the failure value and is returned
// whenever the body raises, so a half-computed value never reaches the host. For example,
// SelServerCanSelectAll answers 0 if a host call inside it fails.
template <class R, class Body>
R Guarded(R failed, Body&& body) {
  R answer = failed;
  if (RunGuarded([&] { answer = body(); })) return failed;
  return answer;
}

// The host error is dropped here, and the calling procedure goes on with its next step.
template <class Body>
void Guarded(Body&& body) {
  RunGuarded(body);
}

// Walks the nodes from the head along next and gives the body each node's object in list order.
template <class Body>
void EachObject(const AnnotSelection* selection, Body&& body) {
  for (const AnnotSelectionNode* node = selection->head; node != nullptr; node = node->next)
    body(node->object);
}

// Null for an empty record, so callers test the answer before using it.
CPDFAnnot* Head(const AnnotSelection* selection) {
  return selection->head == nullptr ? nullptr : selection->head->object;
}

// The subtype new objects must have: the head object's, else the current annotation's, else the
// empty name, which takes any object.
Atom ReferenceSubtype(const AnnotSelection* selection) {
  if (const CPDFAnnot* head = Head(selection)) return head->GetSubtype();
  if (gCurrentAnnot != nullptr) return gCurrentAnnot->GetSubtype();
  return AtomOf("");
}

// Unlinks and frees, in one pass, the nodes holding these objects.
void DropNodes(AnnotSelection* selection, const std::unordered_set<const CPDFAnnot*>& objects) {
  // The link points at the pointer that leads to the current node, either the head or the previous
  // node's next. Unlinking the head therefore needs no special case, and each unlinked node lowers
  // the count by one before the host frees it.
  for (AnnotSelectionNode** link = &selection->head; *link != nullptr;) {
    AnnotSelectionNode* node = *link;
    if (!objects.contains(node->object)) {
      link = &node->next;
      continue;
    }
    *link = node->next;
    --selection->count;
    CallHost<acrosupport::Free>(node);
  }
}

// Removes the objects from their pages by identity, a page's objects together (one at a time, each
// removal would shift those after it), then frees the nodes. An error leaves the record holding
// only objects that still exist.
void DeleteObjects(AnnotSelection* selection) {
  // byPage keeps pages in the order they first appear, and pageAt maps each page to its index
  // there. For example, A on p1, B on p2 and C on p1 give [(p1,{A,C}),(p2,{B})].
  std::vector<std::pair<CPDFPage*, std::unordered_set<const CPDFAnnot*>>> byPage;
  std::unordered_map<CPDFPage*, std::size_t> pageAt;
  EachObject(selection, [&](CPDFAnnot* object) {
    CPDFPage* page = object->GetPage();
    // An object with no page is left out, since there is no page to remove it from.
    if (page == nullptr) return;
    const auto [at, added] = pageAt.try_emplace(page, byPage.size());
    if (added) byPage.push_back({page, {}});
    byPage[at->second].second.insert(object);
  });
  // Only objects whose page removal returned are gathered here. On a raise their nodes are
  // dropped, and the error is rethrown so the guarded caller still sees it.
  std::unordered_set<const CPDFAnnot*> removed;
  try {
    for (const auto& [page, objects] : byPage) {
      page->RemoveAnnots(objects);
      removed.insert(objects.begin(), objects.end());
    }
  } catch (...) {
    DropNodes(selection, removed);
    throw;
  }
  // This is reached only after every page's removal succeeded.
  EmptyAnnotSelection(selection);
}

// False for a null or empty record; otherwise the head object alone answers the member predicate.
bool HeadAnswers(void* selection, bool (CPDFAnnot::*can)()) {
  if (selection == nullptr || Sel(selection)->count == 0) return false;
  return (Head(Sel(selection))->*can)();
}

}  // namespace

Atom SelServerGetType() { return gDocManagerConfig.selectionType; }

// Each object in the record is selected on the view's page view, and any nonzero highlight counts
// as true.
void SelServerOnSelected(AVDoc view, void* selection, HostBool highlight) {
  if (view == nullptr || selection == nullptr) return;
  Guarded([&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    EachObject(Sel(selection),
               [&](CPDFAnnot* object) { object->Select(pageView, highlight != 0); });
  });
}

// Returns the record the host should keep. With multi-select and no current record, the added
// record itself becomes the selection and is not freed. In every other case the added record is
// freed, after any matching objects have been moved into current. With a reference subtype of
// "Text", added Text and Table objects let only the Text one join. The empty reference name takes
// every object.
void* SelServerAddObjects(AVDoc view, void* current, void* added, HostBool highlight) {
  if (view == nullptr || added == nullptr) return current;
  if (current == nullptr && gDocManagerConfig.multiSelect) return added;
  if (gDocManagerConfig.multiSelect) {
    Guarded([&] {
      const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
      const Atom reference = ReferenceSubtype(Sel(current));
      const Atom any = AtomOf("");
      EachObject(Sel(added), [&](CPDFAnnot* object) {
        if (reference != any && object->GetSubtype() != reference) return;
        AddToAnnotSelection(Sel(current), object);
        object->Select(pageView, highlight != 0);
      });
    });
  }
  Guarded([&] { FreeAnnotSelection(Sel(added)); });
  return current;
}

// The host hands the record over here: every object is deselected first, then the record is freed.
void SelServerOnDeselected(AVDoc view, void* selection, HostBool highlight) {
  if (view == nullptr || selection == nullptr) return;
  Guarded([&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    EachObject(Sel(selection),
               [&](CPDFAnnot* object) { object->Deselect(pageView, highlight != 0); });
  });
  Guarded([&] { FreeAnnotSelection(Sel(selection)); });
}

// The current record is never freed here: the view still holds it, and the host frees it through
// onDeselected once the answer replaces it.
void* SelServerRemoveObjects(AVDoc view, void* current, void* removed, HostBool highlight) {
  // A removed record that was passed in is freed even when the call cannot go on.
  if (view == nullptr || current == nullptr || removed == nullptr) {
    Guarded([&] { FreeAnnotSelection(Sel(removed)); });
    return nullptr;
  }
  Guarded([&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    // Only objects that were really taken out of current are deselected.
    EachObject(Sel(removed), [&](CPDFAnnot* object) {
      if (RemoveFromAnnotSelection(Sel(current), object))
        object->Deselect(pageView, highlight != 0);
    });
  });
  Guarded([&] { FreeAnnotSelection(Sel(removed)); });
  // A record that still holds objects stays the selection.
  if (Sel(current)->count != 0) return current;
  // With no current annotation the answer is null, so the host drops the selection.
  if (gCurrentAnnot == nullptr) return nullptr;
  // While the zoning tool keeps a current annotation, an empty fresh record is answered instead;
  // if creating it raises, the answer is null.
  return Guarded<void*>(nullptr, [] { return CreateAnnotSelection(nullptr); });
}

// The head object decides, or the current annotation when the record is empty. Single-select mode
// always answers 0.
HostBool SelServerCanSelectAll(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr || !gDocManagerConfig.multiSelect) return 0;
  return Guarded<HostBool>(0, [&] {
    const CPDFAnnot* head = Head(Sel(selection));
    if (head == nullptr) head = gCurrentAnnot;
    return HostBool{head != nullptr && const_cast<CPDFAnnot*>(head)->CanSelectAll()};
  });
}

// Adds every annotation on the visible pages whose subtype equals the reference and that is not
// already selected. Each one is selected with highlighting.
void* SelServerSelectAll(AVDoc view, void* current) {
  if (view == nullptr || current == nullptr || !gDocManagerConfig.multiSelect) return current;
  Guarded([&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    // Without a page view the document lookup is skipped, and with no matching document nothing is
    // added.
    CPDFDoc* mirror = pageView == nullptr ? nullptr : FindDocByAVDoc(view);
    if (mirror == nullptr) return;
    const Atom reference = ReferenceSubtype(Sel(current));
    // The visible pages are walked inclusively from the first to the last.
    const std::int32_t last = CallHost<acroview::LastVisiblePage>(pageView);
    for (std::int32_t number = CallHost<acroview::FirstVisiblePage>(pageView); number <= last;
         ++number) {
      const CPDFPage* page = mirror->GetPage(number);
      for (int i = 0; i < page->GetAnnotCount(); ++i) {
        CPDFAnnot* annot = page->GetAnnot(i);
        if (annot->GetSubtype() != reference || annot->IsSelected()) continue;
        AddToAnnotSelection(Sel(current), annot);
        annot->Select(pageView, true);
      }
    }
  });
  return current;
}

// Properties are offered only for a record of exactly one object.
HostBool SelServerCanShowProperties(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr || Sel(selection)->count != 1) return 0;
  return Guarded<HostBool>(0, [&] { return HostBool{Head(Sel(selection))->CanShowProperties()}; });
}

void SelServerShowProperties(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr || Sel(selection)->count != 1) return;
  Guarded([&] { Head(Sel(selection))->ShowProperties(view); });
}

// Null and empty records are handled inside HeadAnswers; otherwise the head object decides.
HostBool SelServerCanDelete(AVDoc view, void* selection) {
  if (view == nullptr) return 0;
  return Guarded<HostBool>(0,
                           [&] { return HostBool{HeadAnswers(selection, &CPDFAnnot::CanDelete)}; });
}

// 1: the objects and the record are gone. 0: the record stays the selection, emptied (while the
// zoning tool keeps a current annotation) or holding what could not be deleted.
HostBool DeleteSelectedAnnots(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr || Sel(selection)->count == 0) return 0;
  // A raise during deletion answers 0. DeleteObjects has already dropped the nodes of the objects
  // that were removed.
  if (RunGuarded([&] { DeleteObjects(Sel(selection)); })) return 0;
  // While a current annotation exists, the emptied record stays the selection and is not freed.
  if (gCurrentAnnot != nullptr) return 0;
  Guarded([&] { FreeAnnotSelection(Sel(selection)); });
  return 1;
}

HostBool SelServerCanCopy(AVDoc view, void* selection) {
  if (view == nullptr) return 0;
  return Guarded<HostBool>(0,
                           [&] { return HostBool{HeadAnswers(selection, &CPDFAnnot::CanCopy)}; });
}

// Each object is told its index and the total, so three objects get (0,3), (1,3) and (2,3). The
// answer is 1 even when a host error stops the copy partway.
HostBool SelServerCopy(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr) return 0;
  Guarded([&] {
    int index = 0;
    const int count = Sel(selection)->count;
    EachObject(Sel(selection), [&](CPDFAnnot* object) { object->Copy(view, index++, count); });
  });
  return 1;
}

// Calls proc once per object in list order; a host error ends the walk early.
void SelServerForEach(AVDoc view, void* selection, SelectionObjectProc proc, void* clientData) {
  if (view == nullptr || selection == nullptr || proc == nullptr) return;
  Guarded([&] {
    EachObject(Sel(selection), [&](CPDFAnnot* object) { proc(view, clientData, object); });
  });
}

// Only a single object that has a page is revealed. Its rectangle is converted from page to device
// space, then the view goes to its page and scrolls the rectangle into view.
void SelServerReveal(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr || Sel(selection)->count != 1) return;
  Guarded([&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    const CPDFAnnot* object = Head(Sel(selection));
    if (pageView == nullptr || object->GetPage() == nullptr) return;
    FixedRect rect;
    object->GetRect(&rect);
    DeviceRect device;
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    CallHost<acroview::GoToPage>(pageView, object->GetPage()->GetNumber());
    CallHost<acroview::ScrollRectIntoView>(pageView, &device, HostBool{1}, HostBool{1},
                                           std::int16_t{5});
  });
}

HostBool SelServerCanCut(AVDoc view, void* selection) {
  if (view == nullptr) return 0;
  return Guarded<HostBool>(0, [&] { return HostBool{HeadAnswers(selection, &CPDFAnnot::CanCut)}; });
}

// Indexes objects the same way as Copy, but always answers 0.
HostBool SelServerCut(AVDoc view, void* selection) {
  if (view == nullptr || selection == nullptr) return 0;
  Guarded([&] {
    int index = 0;
    const int count = Sel(selection)->count;
    EachObject(Sel(selection), [&](CPDFAnnot* object) { object->Cut(view, index++, count); });
  });
  return 0;
}

// Paste is offered only when the view's selection belongs to this server. An empty record defers
// to the current annotation.
HostBool SelServerCanPaste(AVDoc view) {
  if (view == nullptr) return 0;
  return Guarded<HostBool>(0, [&] {
    if (CallHost<acroview::SelectionType>(view) != gDocManagerConfig.selectionType)
      return HostBool{0};
    const auto* selection = Sel(CallHost<acroview::SelectionData>(view));
    if (selection == nullptr) return HostBool{0};
    CPDFAnnot* object = selection->count == 0 ? gCurrentAnnot : Head(selection);
    return HostBool{object != nullptr && object->CanPaste()};
  });
}

// Only a non-empty record's head object is asked to paste; an empty record pastes nothing.
void SelServerPaste(AVDoc view) {
  if (view == nullptr) return;
  Guarded([&] {
    if (CallHost<acroview::SelectionType>(view) != gDocManagerConfig.selectionType) return;
    const auto* selection = Sel(CallHost<acroview::SelectionData>(view));
    if (selection != nullptr && selection->count != 0) Head(selection)->Paste(view);
  });
}

// The delete key empties the record and, unless the zoning tool keeps an empty selection, has the
// host drop it, which frees it through onDeselected: the host never holds a freed record.
HostBool SelServerHandleKey(AVDoc view, void* selection, std::uint16_t key, std::int32_t flags) {
  if (view == nullptr || selection == nullptr || Sel(selection)->count == 0) return 0;
  // The failure value is 1, so a host error inside counts as a handled key.
  return Guarded<HostBool>(1, [&] {
    if (key == 127) {
      // The head object speaks for the whole record.
      if (!SelServerCanDelete(view, selection)) return HostBool{0};
      DeleteObjects(Sel(selection));
      // The selection is cleared only when the view still holds this very record.
      if (gCurrentAnnot == nullptr && CallHost<acroview::SelectionData>(view) == selection)
        CallHost<acroview::ClearSelection>(view, HostBool{1});
      return HostBool{1};
    }
    bool handled = false;
    EachObject(Sel(selection),
               [&](CPDFAnnot* object) { handled = object->OnKeyDown(key, flags) || handled; });
    return HostBool{handled};
  });
}
