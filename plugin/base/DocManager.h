// Keeps one document mirror per open document view in step with the host, and ties the mirror's
// annotations to the host's user interface: the selection server, the document and page
// notifications and the page-view hooks.
#pragma once

#include <cstdint>

#include "model/CosArray.h"
#include "platform/hostapi/AcroView.h"

class CPDFAnnot;
class CPDFDoc;

// A client hook called after a notification's mirror update or after a page-view hook, with the
// same arguments followed by clientData. A null procedure means no hook.
struct DocManagerHook {
  HostProc proc;
  void* clientData;
};

enum DocManagerHookIndex {
  kHookOpened,
  kHookClosing,
  kHookPagesDeleted,
  kHookPagesInserted,
  kHookPagesMoved,
  kHookPagesReplaced,
  kHookDraw,
  kHookClick,
  kHookCursor,
  kHookCount
};

struct DocManagerConfig {
  Atom selectionType;
  bool multiSelect;
  DocManagerHook hooks[kHookCount];
};

extern DocManagerConfig gDocManagerConfig;
extern CCosArray* gDocList;       // owns one CPDFDoc per open view; null when not running
extern CPDFAnnot* gCurrentAnnot;  // owned; the zoning tool's stand-in for an empty selection
extern SelectionServerRecord gSelectionServer;

void DocManagerInit(ExtensionId plugIn, const DocManagerConfig& config);
void DocManagerTerm();
// With an annotation, makes an empty selection of ours the view's selection; with null, clears it.
// The previous current annotation is deleted either way.
void SetCurrentAnnot(AVDoc view, CPDFAnnot* annot);
// Null when the manager is not running or no mirror shows the document.
CPDFDoc* FindDocByAVDoc(AVDoc view);
CPDFDoc* FindDocByDocHandle(DocHandle doc);
// Clears the view's selection when it is ours, so no selection outlives the objects it holds.
void ClearOurSelection(AVDoc view);

// The selection server's procedures, in record order (reachable for the host's stand-in tests).
Atom SelServerGetType();
void SelServerOnSelected(AVDoc view, void* selection, HostBool highlight);
void* SelServerAddObjects(AVDoc view, void* current, void* added, HostBool highlight);
void SelServerOnDeselected(AVDoc view, void* selection, HostBool highlight);
void* SelServerRemoveObjects(AVDoc view, void* current, void* removed, HostBool highlight);
HostBool SelServerCanSelectAll(AVDoc view, void* selection);
void* SelServerSelectAll(AVDoc view, void* current);
HostBool SelServerCanShowProperties(AVDoc view, void* selection);
void SelServerShowProperties(AVDoc view, void* selection);
HostBool SelServerCanDelete(AVDoc view, void* selection);
HostBool DeleteSelectedAnnots(AVDoc view, void* selection);
HostBool SelServerCanCopy(AVDoc view, void* selection);
HostBool SelServerCopy(AVDoc view, void* selection);
void SelServerForEach(AVDoc view, void* selection, SelectionObjectProc proc, void* clientData);
void SelServerReveal(AVDoc view, void* selection);
HostBool SelServerCanCut(AVDoc view, void* selection);
HostBool SelServerCut(AVDoc view, void* selection);
HostBool SelServerCanPaste(AVDoc view);
void SelServerPaste(AVDoc view);
HostBool SelServerHandleKey(AVDoc view, void* selection, std::uint16_t key, std::int32_t flags);

// Notification handlers.
void OnDocumentOpened(AVDoc view, ErrorCode error, void* clientData);
void OnDocumentClosing(AVDoc view, void* clientData);
void OnPagesDeleted(DocHandle doc, std::int32_t first, std::int32_t last, ErrorCode error,
                    void* clientData);
void OnPagesInserted(DocHandle doc, std::int32_t after, DocHandle source, std::int32_t first,
                     std::int32_t last, ErrorCode error, void* clientData);
void OnPagesMoved(DocHandle doc, std::int32_t after, std::int32_t first, std::int32_t last,
                  ErrorCode error, void* clientData);
void OnPagesReplaced(DocHandle doc, std::int32_t first, std::int32_t last, DocHandle source,
                     std::int32_t sourceFirst, std::int32_t sourceLast, ErrorCode error,
                     void* clientData);

// Page-view hooks.
void OnPageViewDraw(PageViewHandle pageView, const DeviceRect* update, void* clientData);
HostBool OnPageViewClick(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                         std::int32_t flags, std::int32_t clicks, void* clientData);
HostBool OnPageViewCursor(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                          void* clientData);
