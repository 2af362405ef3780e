/*
 * Keeps an annotation's data in its own dictionary: the constructors build or copy "Type",
 * "Subtype" and "Rect", and the accessors read and rewrite those keys, raising kErrAnnotKey when a
 * key is missing or malformed. Writes to "Rect" and to integer keys are bracketed by the
 * OnKeyChanging and OnKeyChanged hooks, which do nothing here. Clicks are turned into calls on the
 * global selection server's record and on the view's selection. Select, Deselect and Invalidate
 * end in Redraw, which maps "Rect" to device space under the page's conversion page and marks that
 * area for repainting.
 */
#include "model/PDFAnnot.h"

#include <cinttypes>
#include <memory>
#include <new>

#include "model/AnnotSelectionServer.h"
#include "model/CosArray.h"
#include "model/CosReference.h"
#include "model/CosScalars.h"
#include "model/PDFDoc.h"
#include "platform/hostapi/HeldCosValue.h"
#include "platform/hostapi/HostFrame.h"

namespace {

// Puts a new object at index, which the array owns only once the call succeeded.
void PutNew(CCosObject& array, int index, std::unique_ptr<CCosObject> object) {
  array.ArrayPut(index, object.get());
  // Released only after ArrayPut returned, so if ArrayPut raises, the unique_ptr still deletes the
  // object.
  object.release();
}

}  // namespace

CPDFAnnot::CPDFAnnot(Atom subtype, Fixed left, Fixed top, Fixed right, Fixed bottom) {
  // AsAnnot recognises an annotation by this "Type" name.
  DictPut(AtomOf("Type"), new CCosName(AtomOf("CPDFAnnot")));
  DictPut(AtomOf("Subtype"), new CCosName(subtype));
  auto rect = std::make_unique<CCosArray>();
  // The arguments arrive as left, top, right, bottom but are stored as [left, bottom, right, top];
  // for example, (10, 220, 110, 20) is stored as [10 20 110 220].
  for (Fixed value : {left, bottom, right, top})
    PutNew(*rect, rect->ArrayLength(), std::make_unique<CCosFixed>(value));
  DictPut(AtomOf("Rect"), rect.release());
}

CPDFAnnot::CPDFAnnot(CosValue value) : CCosDict(value) {
  const Atom key = AtomOf("Rect");
  const CCosObject* kept = DictGet(key);
  // A missing "Rect" or a direct one keeps what the base copy made; only an indirect "Rect" is
  // replaced.
  if (kept == nullptr || kept->GetType() != kCosReference) return;
  const HeldCosValue rect(CallHost<cosobj::DictGet>(value, key));
  // If the reference resolves to no array, the reference stays, and GetRect later raises
  // kErrAnnotKey.
  if (CallHost<cosobj::Type>(rect.get()) != kCosArray) return;
  auto copy = std::make_unique<CCosArray>(rect.get());
  DictPut(key, copy.get());
  // The dictionary holds the copy only after DictPut returned, so release comes second.
  copy.release();
}

CCosObject* CPDFAnnot::Clone() const {
  try {
    return new CPDFAnnot(*this);
  } catch (const std::bad_alloc&) {
    HostRaise(kErrNoMemory);
  }
}

void CPDFAnnot::Dump(std::FILE* stream, int indent) const {
  for (int i = 0; i < indent; ++i) std::fputc('\t', stream);
  std::fprintf(stream, "CPDFAnnot Object (0x%08" PRIXPTR "):\n",
               reinterpret_cast<std::uintptr_t>(this));
  for (int i = 0; i < indent; ++i) std::fputc('\t', stream);
  // The page pointer is printed as an address and is not followed.
  std::fprintf(stream, "\tPage: 0x%08" PRIXPTR "\n", reinterpret_cast<std::uintptr_t>(page_));
  CCosDict::Dump(stream, indent + 1);
}

// "Rect" comes from files as well, so it is checked before any element is read.
void CPDFAnnot::GetRect(FixedRect* out) const {
  if (out == nullptr) HostRaise(kErrBadArgument);
  const CCosObject* rect = DictGet(AtomOf("Rect"));
  if (rect == nullptr || rect->GetType() != kCosArray || rect->ArrayLength() < 4)
    HostRaise(kErrAnnotKey);
  Fixed values[4];
  for (int i = 0; i < 4; ++i) {
    const CCosObject* value = rect->ArrayGet(i);
    // Integers are accepted beside fixed values, and GetFixed turns either into 16.16.
    if (value->GetType() != kCosInteger && value->GetType() != kCosFixed) HostRaise(kErrAnnotKey);
    values[i] = value->GetFixed();
  }
  *out = FixedRect{values[0], values[3], values[2], values[1]};
}

void CPDFAnnot::SetRect(Fixed left, Fixed top, Fixed right, Fixed bottom) {
  const Atom key = AtomOf("Rect");
  CCosObject* rect = DictGet(key);
  if (rect == nullptr) HostRaise(kErrAnnotKey);
  OnKeyChanging(key);
  const Fixed values[4] = {left, bottom, right, top};
  // Overwrites elements 0 to 3 in stored order, each with a new fixed value.
  for (int i = 0; i < 4; ++i) PutNew(*rect, i, std::make_unique<CCosFixed>(values[i]));
  OnKeyChanged(key);
}

Atom CPDFAnnot::GetSubtype() const {
  const CCosObject* subtype = DictGet(AtomOf("Subtype"));
  if (subtype == nullptr) HostRaise(kErrAnnotKey);
  return subtype->GetName();
}

std::int32_t CPDFAnnot::GetIntValue(const char* key) const {
  const CCosObject* value = DictGet(AtomOf(key));
  // A stored -1 reads the same as an absent key.
  return value == nullptr ? -1 : value->GetInteger();
}

void CPDFAnnot::SetIntValue(const char* key, std::int32_t value) {
  const Atom atom = AtomOf(key);
  OnKeyChanging(atom);
  auto object = std::make_unique<CCosInteger>(value);
  // Replaces any earlier value under the key.
  DictPut(atom, object.get());
  object.release();
  OnKeyChanged(atom);
}

// The base annotation draws nothing.
void CPDFAnnot::Draw(PageViewHandle, const DeviceRect*) {}

// A server answer that differs from the record the view holds becomes the view's selection, so the
// host never keeps a record the server has given up.
bool CPDFAnnot::OnClick(PageViewHandle pageView, std::int16_t, std::int16_t, std::int32_t flags,
                        std::int32_t clicks) {
  const AnnotSelectionServer& server = gAnnotSelectionServer;
  // Without a registered record and selection factory, the click is not handled.
  if (server.record == nullptr || server.createSelection == nullptr) return false;
  const AVDoc view = CallHost<acroview::PageViewDocView>(pageView);
  const Atom ours = server.record->getType();
  // True when the view's current selection is of the server's kind.
  const bool oursSelected = CallHost<acroview::SelectionType>(view) == ours;
  if (clicks == 2) {
    // A double click acts on the selection only when it is ours, but is reported as handled in
    // either case.
    if (oursSelected) CallHost<acroview::ActOnSelection>(view);
    return true;
  }
  // With our kind selected and flag bit 0x2 set, this annotation is toggled in the current
  // selection instead of replacing it.
  if (oursSelected && (flags & 0x2) != 0) {
    void* current = CallHost<acroview::SelectionData>(view);
    void* change = server.createSelection(this);
    // A selected annotation is removed from the current selection data and an unselected one
    // added, one object at a time.
    void* answer = selected_ ? server.record->removeObjects(view, current, change, 1)
                             : server.record->addObjects(view, current, change, 1);
    if (answer != current && answer != nullptr)
      CallHost<acroview::SetSelection>(view, ours, answer, HostBool{1});
    if (answer != current && answer == nullptr)
      CallHost<acroview::ClearSelection>(view, HostBool{1});
    return true;
  }
  // A plain click on an annotation that is already selected leaves the selection as it is and is
  // not handled.
  if (selected_) return false;
  CallHost<acroview::ClearSelection>(view, HostBool{1});
  // Clearing first means the new selection holds only this annotation.
  CallHost<acroview::SetSelection>(view, ours, server.createSelection(this), HostBool{1});
  return true;
}

bool CPDFAnnot::OnKeyDown(std::uint16_t, std::int32_t) { return false; }

bool CPDFAnnot::AdjustCursor(PageViewHandle, std::int16_t, std::int16_t) {
  // While the host's busy bit is set, the cursor is left to the host.
  if ((CallHost<acroview::HostStateWord>() & kHostStateBusy) != 0) return false;
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorArrow));
  return true;
}

void CPDFAnnot::ShowProperties(AVDoc) {}
void CPDFAnnot::Cut(AVDoc, int, int) {}
void CPDFAnnot::Copy(AVDoc, int, int) {}
void CPDFAnnot::Paste(AVDoc) {}

void CPDFAnnot::Select(PageViewHandle pageView, bool highlight) {
  selected_ = true;
  // The flag changes in either case; highlight decides only whether the area is repainted.
  if (highlight) Redraw(pageView);
}

void CPDFAnnot::Deselect(PageViewHandle pageView, bool highlight) {
  selected_ = false;
  if (highlight) Redraw(pageView);
}

void CPDFAnnot::OnKeyChanging(Atom) {}
void CPDFAnnot::OnKeyChanged(Atom) {}

void CPDFAnnot::Invalidate() {
  const CPDFDoc* doc = page_ == nullptr ? nullptr : page_->GetDoc();
  if (doc == nullptr || doc->GetAVDoc() == nullptr) HostRaise(kErrMissingObject);
  // The page view is the one that the document's view currently shows.
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(doc->GetAVDoc());
  if (pageView == nullptr) HostRaise(kErrMissingObject);
  Redraw(pageView);
}

// The conversion page is put back on every path, so a failed conversion leaves the view as it was.
void CPDFAnnot::Redraw(PageViewHandle pageView) {
  // A page numbered -1 has not been numbered by a document, so it has no page to map through.
  if (page_ == nullptr || page_->GetNumber() == -1) HostRaise(kErrMissingObject);
  if (!CallHost<acroview::IsPageVisible>(pageView, page_->GetNumber())) return;
  const std::int32_t previous = CallHost<acroview::SetConversionPage>(pageView, page_->GetNumber());
  try {
    FixedRect rect;
    // GetRect can raise kErrAnnotKey; the catch restores the conversion page and passes the error
    // on.
    GetRect(&rect);
    DeviceRect device;
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    CallHost<acroview::Invalidate>(pageView, &device);
  } catch (...) {
    CallHost<acroview::SetConversionPage>(pageView, previous);
    throw;
  }
  CallHost<acroview::SetConversionPage>(pageView, previous);
}
