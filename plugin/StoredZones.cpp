/*
 * Zones are mirrored between each page dictionary and the in-memory document model. A page keeps
 * its zones in an array under a product-specific key, inside a private dictionary of the page.
 * Loading walks the pages both sides have and turns each valid stored dictionary into a zone on
 * the mirror page; saving rebuilds each page's array from the mirror's annots. Each page runs
 * under its own guard, so one failing page does not stop the rest, and any failure ends in a
 * single message box.
 */
#include "plugin/StoredZones.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/PDFDoc.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/win/MessageBox.h"
#include "plugin/AcquiredPage.h"
#include "plugin/AppInfo.h"
#include "plugin/DocManager.h"
#include "plugin/ZoneAnnot.h"
#include "plugin/ZoneNames.h"
#include "plugin/ZoneSelection.h"

// While this is false, SaveDocumentZones does nothing.
bool gHostReady = false;

namespace {

constexpr const char* kPrivateKey = "QRNPrivAnnots";

Atom AtomOf(const char* text) { return CallHost<base::AtomFromString>(text); }

// The key of this product's array: the extension name, blanks turned into underscores.
Atom ZoneArrayKey() {
  // For example, a product name "A B" gives the key "QRNC_A_B".
  std::string key = std::string("QRNC_") + gAppInfo.productName;
  std::replace(key.begin(), key.end(), ' ', '_');
  return AtomOf(key.c_str());
}

// Only integer and fixed values count; a real-number type of any other kind is rejected.
bool IsNumber(CosValue value) {
  const std::int32_t type = CallHost<cosobj::Type>(value);
  return type == kCosInteger || type == kCosFixed;
}

// Stored data comes from files: only a dictionary of our subtype with a "Rect" of four numbers
// becomes a zone.
bool IsStoredZone(CosValue element) {
  if (CallHost<cosobj::Type>(element) != kCosDict) return false;
  const CosValue subtype = CallHost<cosobj::DictGet>(element, AtomOf("Subtype"));
  // The subtype must be a name object equal to gZoneSubtype; a string holding the same text is
  // rejected.
  if (CallHost<cosobj::Type>(subtype) != kCosName ||
      CallHost<cosobj::NameValue>(subtype) != AtomOf(gZoneSubtype.c_str())) {
    return false;
  }
  const CosValue rect = CallHost<cosobj::DictGet>(element, AtomOf("Rect"));
  // Exactly four elements, each checked below.
  if (CallHost<cosobj::Type>(rect) != kCosArray || CallHost<cosobj::ArrayLength>(rect) != 4) return false;
  for (std::int32_t i = 0; i < 4; ++i)
    if (!IsNumber(CallHost<cosobj::ArrayGet>(rect, i))) return false;
  return true;
}

// Our array in the page dictionary, or the null object.
CosValue StoredArray(CosValue pageDict, Atom arrayKey) {
  const CosValue priv = CallHost<cosobj::DictGet>(pageDict, AtomOf(kPrivateKey));
  // A page with no private dictionary returns its null value directly, without a lookup inside it.
  if (IsNullCosValue(priv)) return priv;
  return CallHost<cosobj::DictGet>(priv, arrayKey);
}

void LoadPageZones(DocHandle doc, CPDFPage& mirrorPage, std::int32_t index, Atom arrayKey) {
  const AcquiredPage page(doc, index);
  const CosValue array = StoredArray(CallHost<pdmodel::PageDictionary>(page.get()), arrayKey);
  if (IsNullCosValue(array)) return;
  // The length is read again on each pass.
  for (std::int32_t i = 0; i < CallHost<cosobj::ArrayLength>(array); ++i) {
    // Each element has its own guard, and its result is not looked at. An element that raises is
    // skipped without counting as a page failure.
    RunGuarded([&] {
      const CosValue element = CallHost<cosobj::ArrayGet>(array, i);
      if (!IsStoredZone(element)) return;
      // The unique_ptr frees the zone if AddAnnot raises. Once AddAnnot returns, the mirror page
      // holds the zone, so ownership is let go.
      auto zone = std::make_unique<CZoneAnnot>(element);
      mirrorPage.AddAnnot(zone.get(), -2);
      zone.release();
    });
  }
}

// The new array first, then it takes the old one's place: a failure leaves the page as it was.
void SavePageZones(DocHandle doc, CosDocHandle cosDoc, const CPDFPage& mirrorPage, std::int32_t index,
                   Atom arrayKey) {
  const AcquiredPage page(doc, index);
  const CosValue pageDict = CallHost<pdmodel::PageDictionary>(page.get());
  const std::int32_t count = mirrorPage.GetAnnotCount();
  // The array is built complete before anything on the page changes, so a raise during conversion
  // leaves the old array in place.
  const CosValue array = CallHost<cosobj::NewArray>(cosDoc, HostBool{0}, count);
  for (std::int32_t i = 0; i < count; ++i)
    CallHost<cosobj::ArrayPut>(array, i, mirrorPage.GetAnnot(i)->DictToCos(cosDoc));
  const Atom privKey = AtomOf(kPrivateKey);
  // The private dictionary is created only when the page lacks one.
  if (IsNullCosValue(CallHost<cosobj::DictGet>(pageDict, privKey)))
    CallHost<cosobj::DictPut>(pageDict, privKey, CallHost<cosobj::NewDict>(cosDoc, HostBool{0}, 1));
  const CosValue priv = CallHost<cosobj::DictGet>(pageDict, privKey);
  // It is read back after the put, and a raise follows if it is still missing.
  if (IsNullCosValue(priv)) HostRaise(1);
  // Replacing the array under its key is the last step.
  CallHost<cosobj::DictPut>(priv, arrayKey, array);
}

void ShowStoreError(const char* text) { ShowMessageBox(text, gAppInfo.productName, kMbOk); }

}  // namespace

void LoadDocumentZones(AVDoc view, ErrorCode error, void*) {
  // Nothing is done when the host reports an error or there is no view.
  if (error != 0 || view == nullptr) return;
  bool failed = false;
  const std::optional<ErrorCode> outer = RunGuarded([&] {
    CPDFDoc* mirror = FindDocByAVDoc(view);
    if (mirror == nullptr) return;
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    const Atom arrayKey = ZoneArrayKey();
    // Only pages present in both the host document and the mirror are visited; extra pages on
    // either side are left alone.
    const std::int32_t count = std::min(CallHost<pdmodel::PageCount>(doc), mirror->GetPageCount());
    for (std::int32_t i = 0; i < count; ++i) {
      // RunGuarded yields a code only when the page raised.
      if (RunGuarded([&] { LoadPageZones(doc, *mirror->GetPage(i), i, arrayKey); })) failed = true;
    }
  });
  if (outer || failed) ShowStoreError("Error loading annots!");
}

void SaveDocumentZones(DocHandle doc, void*) {
  // SaveDocumentZones also returns at once for a null document.
  if (!gHostReady || doc == nullptr) return;
  bool failed = false;
  const std::optional<ErrorCode> outer = RunGuarded([&] {
    const CPDFDoc* mirror = FindDocByDocHandle(doc);
    if (mirror == nullptr) return;
    const Atom arrayKey = ZoneArrayKey();
    const CosDocHandle cosDoc = CallHost<pdmodel::CosDocument>(doc);
    const std::int32_t count = std::min(CallHost<pdmodel::PageCount>(doc), mirror->GetPageCount());
    for (std::int32_t i = 0; i < count; ++i) {
      if (RunGuarded([&] { SavePageZones(doc, cosDoc, *mirror->GetPage(i), i, arrayKey); })) failed = true;
    }
  });
  if (outer || failed) ShowStoreError("Error saving annots!");
}

// Clears this plug-in's selection, gathers the zones of every page and removes each from its page.
// It answers true only when the removal loop finished without raising.
bool RemoveAllZones() {
  bool removed = false;
  RunGuarded([&] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view == nullptr || CallHost<acroview::ViewPageView>(view) == nullptr) return;
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    if (doc == nullptr) return;
    const std::int32_t last = CallHost<pdmodel::PageCount>(doc) - 1;
    if (last < 0) return;
    ClearOurSelection(view);
    std::int32_t count = 0;
    CZoneAnnot** zones = GetZonesInPageRange(view, 0, last, &count);
    const std::optional<ErrorCode> error = RunGuarded([&] {
      for (std::int32_t i = 0; i < count; ++i) {
        CPDFPage* page = zones[i]->GetPage();
        // A zone with no page, or not found among its page's annots, is skipped.
        const int index = page == nullptr ? -1 : page->FindAnnotObject(zones[i]);
        if (index >= 0) page->RemoveAnnot(index);
      }
    });
    // Freed outside the inner guard, so the zone array is released even when a removal raised.
    CallHost<acrosupport::Free>(zones);
    removed = !error;
  });
  return removed;
}
