/*
 * Starts and stops the document manager and finds a document's mirror. Init copies the client
 * configuration, creates the empty mirror list, fills the selection server record and registers
 * it, points gAnnotSelectionServer at it, and registers the view and page notifications and the
 * three page-view hooks. The server procedures and notification handlers are wrapped with the
 * plug-in's id before the host gets them, while the page-view hooks are passed as they are. A
 * mirror is found by asking the host which document each mirror's view shows and comparing that
 * with the one sought.
 */
#include "plugin/base/DocManager.h"

#include <cstring>

#include "model/AnnotSelectionServer.h"
#include "model/PDFDoc.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/AnnotSelection.h"
#include "plugin/base/WrappedProcs.h"

// Copied whole at init; the handlers read the selection type and the client hooks from here.
DocManagerConfig gDocManagerConfig{};
CCosArray* gDocList = nullptr;
CPDFAnnot* gCurrentAnnot = nullptr;
// Its address goes both to the host and to gAnnotSelectionServer.record, so it must stay at this
// fixed global address.
SelectionServerRecord gSelectionServer{};

namespace {

// Gives CreateAnnotSelection the untyped result that the createSelection slot of
// gAnnotSelectionServer takes.
void* CreateSelectionOf(CPDFAnnot* annot) { return CreateAnnotSelection(annot); }

void FillSelectionServer(ExtensionId plugIn) {
  // Zeroing first means any slot not assigned below stays null.
  std::memset(&gSelectionServer, 0, sizeof gSelectionServer);
  SelectionServerRecord& r = gSelectionServer;
  r.size = sizeof(SelectionServerRecord);
  r.getType = Wrapped(plugIn, &SelServerGetType);
  r.onSelected = Wrapped(plugIn, &SelServerOnSelected);
  r.addObjects = Wrapped(plugIn, &SelServerAddObjects);
  r.onDeselected = Wrapped(plugIn, &SelServerOnDeselected);
  r.removeObjects = Wrapped(plugIn, &SelServerRemoveObjects);
  r.canSelectAll = Wrapped(plugIn, &SelServerCanSelectAll);
  r.selectAll = Wrapped(plugIn, &SelServerSelectAll);
  r.canShowProperties = Wrapped(plugIn, &SelServerCanShowProperties);
  r.showProperties = Wrapped(plugIn, &SelServerShowProperties);
  r.canDelete = Wrapped(plugIn, &SelServerCanDelete);
  // The delete slot takes DeleteSelectedAnnots, which the header lists among the server procedures
  // in record order.
  r.deleteSelection = Wrapped(plugIn, &DeleteSelectedAnnots);
  r.canCopy = Wrapped(plugIn, &SelServerCanCopy);
  r.copy = Wrapped(plugIn, &SelServerCopy);
  r.forEach = Wrapped(plugIn, &SelServerForEach);
  r.reveal = Wrapped(plugIn, &SelServerReveal);
  r.canCut = Wrapped(plugIn, &SelServerCanCut);
  r.cut = Wrapped(plugIn, &SelServerCut);
  r.canPaste = Wrapped(plugIn, &SelServerCanPaste);
  r.paste = Wrapped(plugIn, &SelServerPaste);
  r.handleKey = Wrapped(plugIn, &SelServerHandleKey);
  // Even the last slot gets a wrapped procedure, one that does nothing, instead of staying null.
  r.unused = Wrapped(
      plugIn, +[] {});
}

void RegisterNotifications(ExtensionId plugIn) {
  // Each handler, whatever its signature, is cast to the generic HostProc and wrapped before it is
  // registered.
  const auto notify = [&](std::int32_t code, auto handler) {
    CallHost<acroview::RegisterNotification>(
        code, plugIn, Wrapped(plugIn, reinterpret_cast<HostProc>(handler)), nullptr);
  };
  notify(kNotifyViewOpened, &OnDocumentOpened);
  notify(kNotifyViewWillClose, &OnDocumentClosing);
  notify(kNotifyPagesDeleted, &OnPagesDeleted);
  notify(kNotifyPagesInserted, &OnPagesInserted);
  notify(kNotifyPagesMoved, &OnPagesMoved);
  notify(kNotifyPagesReplaced, &OnPagesReplaced);
}

}  // namespace

void DocManagerInit(ExtensionId plugIn, const DocManagerConfig& config) {
  gDocManagerConfig = config;
  gCurrentAnnot = nullptr;
  // With nothrow, a failed allocation leaves gDocList null, so the handlers then raise
  // kErrNoManager and the lookups find nothing.
  gDocList = new (std::nothrow) CCosArray;
  FillSelectionServer(plugIn);
  // The record is filled before it is registered, and only then is it exposed through
  // gAnnotSelectionServer.
  CallHost<acroview::RegisterSelectionServer>(&gSelectionServer);
  gAnnotSelectionServer.record = &gSelectionServer;
  gAnnotSelectionServer.createSelection = &CreateSelectionOf;
  RegisterNotifications(plugIn);
  CallHost<acroview::RegisterPageViewDrawing>(&OnPageViewDraw, nullptr);
  CallHost<acroview::RegisterPageViewClick>(&OnPageViewClick, nullptr);
  CallHost<acroview::RegisterPageViewCursor>(&OnPageViewCursor, nullptr);
}

void DocManagerTerm() {
  DeleteCosObject(gDocList);
  gDocList = nullptr;
  // Both pointers are nulled after deletion, which is how the lookups and handlers tell that the
  // manager has stopped.
  DeleteCosObject(gCurrentAnnot);
  gCurrentAnnot = nullptr;
}

void SetCurrentAnnot(AVDoc view, CPDFAnnot* annot) {
  if (annot != nullptr) {
    // The host is given an empty selection record, not one holding annot; the annotation itself is
    // kept only in gCurrentAnnot.
    CallHost<acroview::SetSelection>(view, gDocManagerConfig.selectionType,
                                     CreateAnnotSelection(nullptr), HostBool{0});
  } else {
    CallHost<acroview::ClearSelection>(view, HostBool{1});
  }
  // The old annotation is deleted only after the host call, and annot is then owned here.
  DeleteCosObject(gCurrentAnnot);
  gCurrentAnnot = annot;
}

CPDFDoc* FindDocByAVDoc(AVDoc view) {
  // Two steps: the host maps the view to its document, then the mirror list is searched for that
  // document.
  return FindDocByDocHandle(CallHost<acroview::ViewDocument>(view));
}

// The hooks stay registered after the manager stops, so a missing list finds nothing.
CPDFDoc* FindDocByDocHandle(DocHandle doc) {
  if (gDocList == nullptr) return nullptr;
  for (int i = 0; i < gDocList->ArrayLength(); ++i) {
    auto* mirror = dynamic_cast<CPDFDoc*>(gDocList->ArrayGet(i));
    // A list entry that is not a CPDFDoc, or a mirror without a view, raises kErrMissingObject
    // rather than being skipped.
    if (mirror == nullptr || mirror->GetAVDoc() == nullptr) HostRaise(kErrMissingObject);
    if (CallHost<acroview::ViewDocument>(mirror->GetAVDoc()) == doc) return mirror;
  }
  return nullptr;
}

void ClearOurSelection(AVDoc view) {
  // Testing the type leaves selections of other types untouched.
  if (view != nullptr && CallHost<acroview::SelectionType>(view) == gDocManagerConfig.selectionType)
    CallHost<acroview::ClearSelection>(view, HostBool{1});
}
