// The document manager's notification handlers and page-view hooks. Each works in a silent frame; a
// notification that carries an error leaves the mirror alone. Client hooks run after the frame.
#include <optional>

#include "model/PDFDoc.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/DocManager.h"

namespace {

// Raised when the manager has no list, or when a page view's document has no mirror.
constexpr ErrorCode kErrNoManager = 1;

// Casts the stored generic procedure back to the hook's real type; an unset hook gives null, which
// every caller tests before calling.
template <class Proc>
Proc HookProc(DocManagerHookIndex index) {
  return reinterpret_cast<Proc>(gDocManagerConfig.hooks[index].proc);
}
void* HookData(DocManagerHookIndex index) { return gDocManagerConfig.hooks[index].clientData; }

// Runs a page change on the document's mirror, if it has one, after dropping a selection of ours:
// the change may delete zones the selection holds.
template <class Change>
void ChangeMirrorPages(DocHandle doc, ErrorCode error, Change&& change) {
  RunGuarded([&] {
    // Raising here ends the guarded block before any lookup, so a notification carrying an error
    // changes no mirror.
    if (error != 0) HostRaise(error);
    CPDFDoc* mirror = FindDocByDocHandle(doc);
    // A document with no mirror is passed over without raising.
    if (mirror == nullptr) return;
    ClearOurSelection(mirror->GetAVDoc());
    change(*mirror);
  });
}

// The mirror page the page view shows; raises when there is none.
CPDFPage& ShownPage(PageViewHandle pageView) {
  // Unlike drawing, the click and cursor paths come through here, so a view with no mirror raises
  // inside their guard.
  CPDFDoc* mirror = FindDocByAVDoc(CallHost<acroview::PageViewDocView>(pageView));
  if (mirror == nullptr) HostRaise(kErrNoManager);
  return *mirror->GetPage(CallHost<acroview::PageViewPageNumber>(pageView));
}

}  // namespace

void OnDocumentOpened(AVDoc view, ErrorCode error, void*) {
  RunGuarded([&] {
    if (error != 0) HostRaise(error);
    if (view == nullptr) HostRaise(kErrBadArgument);
    if (gDocList == nullptr) HostRaise(kErrNoManager);
    // The unique_ptr deletes the new mirror if the insert raises; it is released only once
    // gDocList holds it.
    auto mirror = std::make_unique<CPDFDoc>(view);
    // Inserting at index ArrayLength appends, so mirrors stay in the order their views opened.
    gDocList->ArrayInsert(gDocList->ArrayLength(), mirror.get());
    mirror.release();
  });
  // The hook runs even when the guarded block raised, and it receives the original error, not the
  // one raised.
  if (auto hook = HookProc<ViewOpenedProc>(kHookOpened)) hook(view, error, HookData(kHookOpened));
}

void OnDocumentClosing(AVDoc view, void*) {
  RunGuarded([&] {
    if (view == nullptr) HostRaise(kErrBadArgument);
    if (gDocList == nullptr) HostRaise(kErrNoManager);
    // The selection is cleared before the mirror leaves the list, so it never holds objects of a
    // mirror that is gone.
    ClearOurSelection(view);
    for (int i = 0; i < gDocList->ArrayLength(); ++i) {
      auto* mirror = dynamic_cast<CPDFDoc*>(gDocList->ArrayGet(i));
      if (mirror == nullptr) HostRaise(kErrMissingObject);
      if (mirror->GetAVDoc() != view) continue;
      gDocList->ArrayRemoveAt(i);
      // Only the first mirror of this view is removed; return ends the guarded block.
      return;
    }
  });
  if (auto hook = HookProc<ViewWillCloseProc>(kHookClosing)) hook(view, HookData(kHookClosing));
}

void OnPagesDeleted(DocHandle doc, std::int32_t first, std::int32_t last, ErrorCode error, void*) {
  ChangeMirrorPages(doc, error, [&](CPDFDoc& mirror) { mirror.DeletePages(first, last); });
  using Hook = void (*)(DocHandle, std::int32_t, std::int32_t, ErrorCode, void*);
  if (auto hook = HookProc<Hook>(kHookPagesDeleted))
    hook(doc, first, last, error, HookData(kHookPagesDeleted));
}

// Inserting deletes nothing, so the selection stays.
void OnPagesInserted(DocHandle doc, std::int32_t after, DocHandle source, std::int32_t first,
                     std::int32_t last, ErrorCode error, void*) {
  RunGuarded([&] {
    if (error != 0) HostRaise(error);
    CPDFDoc* mirror = FindDocByDocHandle(doc);
    // The source document's mirror is null when that document is not mirrored, and it is passed on
    // as found.
    if (mirror != nullptr) mirror->InsertPages(after, FindDocByDocHandle(source), first, last);
  });
  using Hook =
      void (*)(DocHandle, std::int32_t, DocHandle, std::int32_t, std::int32_t, ErrorCode, void*);
  if (auto hook = HookProc<Hook>(kHookPagesInserted))
    hook(doc, after, source, first, last, error, HookData(kHookPagesInserted));
}

void OnPagesMoved(DocHandle doc, std::int32_t after, std::int32_t first, std::int32_t last,
                  ErrorCode error, void*) {
  ChangeMirrorPages(doc, error, [&](CPDFDoc& mirror) { mirror.MovePages(after, first, last); });
  using Hook = void (*)(DocHandle, std::int32_t, std::int32_t, std::int32_t, ErrorCode, void*);
  if (auto hook = HookProc<Hook>(kHookPagesMoved))
    hook(doc, after, first, last, error, HookData(kHookPagesMoved));
}

void OnPagesReplaced(DocHandle doc, std::int32_t first, std::int32_t last, DocHandle source,
                     std::int32_t sourceFirst, std::int32_t sourceLast, ErrorCode error, void*) {
  ChangeMirrorPages(doc, error, [&](CPDFDoc& mirror) {
    // As with inserting, a source document without a mirror gives null here.
    mirror.ReplacePages(first, last, FindDocByDocHandle(source), sourceFirst, sourceLast);
  });
  using Hook = void (*)(DocHandle, std::int32_t, std::int32_t, DocHandle, std::int32_t,
                        std::int32_t, ErrorCode, void*);
  if (auto hook = HookProc<Hook>(kHookPagesReplaced))
    hook(doc, first, last, source, sourceFirst, sourceLast, error, HookData(kHookPagesReplaced));
}

void OnPageViewDraw(PageViewHandle pageView, const DeviceRect* update, void*) {
  RunGuarded([&] {
    // A view with no mirror just draws nothing here and raises nothing; the client hook still
    // runs.
    CPDFDoc* mirror = FindDocByAVDoc(CallHost<acroview::PageViewDocView>(pageView));
    if (mirror != nullptr)
      mirror->GetPage(CallHost<acroview::PageViewPageNumber>(pageView))
          ->DrawAnnots(pageView, update);
  });
  if (auto hook = HookProc<PageViewDrawProc>(kHookDraw))
    hook(pageView, update, HookData(kHookDraw));
}

HostBool OnPageViewClick(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                         std::int32_t flags, std::int32_t clicks, void*) {
  bool handled = false;
  RunGuarded([&] {
    CPDFAnnot* annot = ShownPage(pageView).GetAnnotAtPoint(pageView, x, y);
    // A click whose flags have bit 0 set never reaches the annotation, though it can still reach
    // the client hook.
    if (annot != nullptr && (flags & 1) == 0)
      handled = annot->OnClick(pageView, x, y, flags, clicks);
  });
  auto hook = HookProc<PageViewClickProc>(kHookClick);
  // The client hook is asked only when no annotation took the click; if ShownPage raised, handled
  // stays false and the hook gets its turn.
  if (hook == nullptr || handled) return HostBool{handled};
  // Any non-zero answer from the hook becomes 1.
  return HostBool{hook(pageView, x, y, flags, clicks, HookData(kHookClick)) != 0};
}

HostBool OnPageViewCursor(PageViewHandle pageView, std::int16_t x, std::int16_t y, void*) {
  bool handled = false;
  RunGuarded([&] {
    CPDFAnnot* annot = ShownPage(pageView).GetAnnotAtPoint(pageView, x, y);
    if (annot != nullptr) handled = annot->AdjustCursor(pageView, x, y);
  });
  auto hook = HookProc<PageViewCursorProc>(kHookCursor);
  // As with clicks, an annotation that set the cursor keeps the client hook from being called.
  if (hook == nullptr || handled) return HostBool{handled};
  return HostBool{hook(pageView, x, y, HookData(kHookCursor)) != 0};
}
