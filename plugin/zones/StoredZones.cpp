#include "plugin/zones/StoredZones.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/CosScalars.h"
#include "model/PDFDoc.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HeldCosValue.h"
#include "platform/win/MessageBox.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneSelection.h"

bool gHostReady = false;
unsigned gZoneSaveFailures = 0;

namespace {

constexpr const char* kPrivateKey = "QRNPrivAnnots";

// The key of this product's array: the extension name, blanks turned into underscores.
Atom ZoneArrayKey() {
  std::string key = std::string("QRNC_") + gAppInfo.productName;
  std::replace(key.begin(), key.end(), ' ', '_');
  return AtomOf(key.c_str());
}

bool IsNumber(CosValue value) {
  const std::int32_t type = CallHost<cosobj::Type>(value);
  return type == kCosInteger || type == kCosFixed;
}

// An element is a zone entry when it is a dictionary of our subtype; any other is someone else's.
bool IsZoneEntry(CosValue element) {
  if (CallHost<cosobj::Type>(element) != kCosDict) return false;
  const HeldCosValue subtype(CallHost<cosobj::DictGet>(element, AtomOf("Subtype")));
  return CallHost<cosobj::Type>(subtype.get()) == kCosName &&
         CallHost<cosobj::NameValue>(subtype.get()) == AtomOf(gZoneSubtype.c_str());
}

// Stored data comes from files: only a zone entry with a "Rect" of four numbers becomes a zone.
bool HasZoneRect(CosValue entry) {
  const HeldCosValue rect(CallHost<cosobj::DictGet>(entry, AtomOf("Rect")));
  if (CallHost<cosobj::Type>(rect.get()) != kCosArray ||
      CallHost<cosobj::ArrayLength>(rect.get()) != 4)
    return false;
  for (std::int32_t i = 0; i < 4; ++i) {
    const HeldCosValue edge(CallHost<cosobj::ArrayGet>(rect.get(), i));
    if (!IsNumber(edge.get())) return false;
  }
  return true;
}

// The key a stored zone may hold that is no number reads as this, as if the zone were new.
struct ZoneKeyDefault {
  const char* key;
  std::int32_t value;
};
constexpr ZoneKeyDefault kZoneKeyDefaults[] = {
    {kKeyZoneType.name, ZONE_TEXT},  {kKeyTextLayout.name, LAYOUT_FLOW}, {kKeyVertical.name, 0},
    {kKeyUsePreferences.name, 1},    {kKeyResolution.name, RES_ZOOM},    {kKeyCustomRes.name, 72},
    {kKeyColorDepth.name, DEPTH_24}, {kKeyContinuousZones.name, 0},      {kKeyID.name, 0}};

template <class Object, class... Args>
void PutNew(CCosObject& dict, const char* key, Args... args) {
  auto object = std::make_unique<Object>(args...);
  dict.DictPut(AtomOf(key), object.get());
  object.release();
}

// A stored zone becomes one the model can use and save again: its "Type" supplied, and a key that
// is no number replaced by its default, so one damaged zone never fails the others of its page.
void MendStoredZone(CZoneAnnot& zone) {
  if (zone.DictGetTypeName() != AtomOf("CPDFAnnot"))
    PutNew<CCosName>(zone, "Type", AtomOf("CPDFAnnot"));
  for (const ZoneKeyDefault& entry : kZoneKeyDefaults) {
    const CCosObject* value = zone.DictGet(AtomOf(entry.key));
    if (value != nullptr && value->GetType() != kCosInteger && value->GetType() != kCosFixed)
      PutNew<CCosInteger>(zone, entry.key, entry.value);
  }
}

// The page's private entry, or the null object when it is absent or no dictionary.
// The caller gives up the value.
CosValue PrivateEntry(CosValue pageDict) {
  HeldCosValue priv(CallHost<cosobj::DictGet>(pageDict, AtomOf(kPrivateKey)));
  return CallHost<cosobj::Type>(priv.get()) == kCosDict ? priv.Take() : CosValue{};
}

// Our array in the page dictionary, or the null object when it is absent or no array. The caller
// gives up the value: held on, it would keep the array as loaded alive after a save replaced it.
CosValue StoredArray(CosValue pageDict, Atom arrayKey) {
  const HeldCosValue priv(PrivateEntry(pageDict));
  if (IsNullCosValue(priv.get())) return CosValue{};
  HeldCosValue array(CallHost<cosobj::DictGet>(priv.get(), arrayKey));
  return CallHost<cosobj::Type>(array.get()) == kCosArray ? array.Take() : CosValue{};
}

// The zone of a zone entry, on the mirror page; false, adding nothing, when the entry has no
// four-number "Rect".
bool LoadZone(CosValue entry, CPDFPage& mirrorPage) {
  if (!HasZoneRect(entry)) return false;
  auto zone = std::make_unique<CZoneAnnot>(entry);
  MendStoredZone(*zone);
  mirrorPage.AddAnnot(zone.get(), -2);
  zone.release();
  return true;
}

// Answers false when an element could not be loaded as a zone: it is kept as the file has it, and
// written back at the save like an element that is no zone.
bool LoadPageZones(DocHandle doc, CPDFPage& mirrorPage, std::int32_t index, Atom arrayKey) {
  const AcquiredPage page(doc, index);
  const HeldCosValue held(StoredArray(CallHost<pdmodel::PageDictionary>(page.get()), arrayKey));
  const CosValue array = held.get();
  if (IsNullCosValue(array)) return true;
  bool loaded = true;
  for (std::int32_t i = 0; i < CallHost<cosobj::ArrayLength>(array); ++i) {
    const std::optional<ErrorCode> error = RunGuarded([&] {
      // Every handle of a zone is given up once it is loaded, so loading costs the host nothing
      // per zone; a kept element keeps its own.
      HeldCosValue element(CallHost<cosobj::ArrayGet>(array, i));
      if (IsZoneEntry(element.get())) {
        bool isZone = false;
        RunGuarded([&] { isZone = LoadZone(element.get(), mirrorPage); });
        if (isZone) return;
        loaded = false;
      }
      mirrorPage.KeepStoredElement(element.get());
      element.Take();
    });
    if (error) loaded = false;
  }
  return loaded;
}

// The new array first, then it takes the old one's place: a failure leaves the page as it was.
// Kept elements follow the zones; those of another document (a page copied in) are not ours to
// write here.
void SavePageZones(DocHandle doc, CosDocHandle cosDoc, const CPDFPage& mirrorPage,
                   std::int32_t index, Atom arrayKey) {
  const AcquiredPage page(doc, index);
  const CosValue pageDict = CallHost<pdmodel::PageDictionary>(page.get());
  const std::int32_t count = mirrorPage.GetAnnotCount();
  const HeldCosValue array(CallHost<cosobj::NewArray>(cosDoc, HostBool{0}, count));
  for (std::int32_t i = 0; i < count; ++i) {
    const HeldCosValue zone(mirrorPage.GetAnnot(i)->DictToCos(cosDoc));
    CallHost<cosobj::ArrayPut>(array.get(), i, zone.get());
  }
  for (const CosValue element : mirrorPage.GetStoredElements()) {
    if (IsNullCosValue(element) || element.document == pageDict.document)
      CallHost<cosobj::ArrayPut>(array.get(), CallHost<cosobj::ArrayLength>(array.get()), element);
  }
  // An entry that is no dictionary holds nothing of anyone's: a new one replaces it.
  if (IsNullCosValue(HeldCosValue(PrivateEntry(pageDict)).get())) {
    const HeldCosValue fresh(CallHost<cosobj::NewDict>(cosDoc, HostBool{0}, 1));
    CallHost<cosobj::DictPut>(pageDict, AtomOf(kPrivateKey), fresh.get());
  }
  const HeldCosValue priv(PrivateEntry(pageDict));
  if (IsNullCosValue(priv.get())) HostRaise(1);
  CallHost<cosobj::DictPut>(priv.get(), arrayKey, array.get());
}

void ShowStoreError(const char* text) { ShowMessageBox(text, gAppInfo.productName, kMbOk); }

// The save error, naming the pages (from 1) whose zones the file does not have.
std::string UnsavedPagesText(bool none, const std::vector<std::int32_t>& pages) {
  std::string text = "Error saving annots!";
  if (none) return text + " No zones were saved.";
  text += pages.size() == 1 ? " Zones not saved on page " : " Zones not saved on pages ";
  for (std::size_t i = 0; i < pages.size(); ++i)
    text += (i == 0 ? "" : ", ") + std::to_string(pages[i] + 1);
  return text + ".";
}

}  // namespace

void LoadDocumentZones(AVDoc view, ErrorCode error, void*) {
  if (error != 0 || view == nullptr) return;
  bool failed = false;
  const std::optional<ErrorCode> outer = RunGuarded([&] {
    CPDFDoc* mirror = FindDocByAVDoc(view);
    if (mirror == nullptr) return;
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    const Atom arrayKey = ZoneArrayKey();
    const std::int32_t count = std::min(CallHost<pdmodel::PageCount>(doc), mirror->GetPageCount());
    for (std::int32_t i = 0; i < count; ++i) {
      bool loaded = false;
      RunGuarded([&] { loaded = LoadPageZones(doc, *mirror->GetPage(i), i, arrayKey); });
      if (!loaded) failed = true;
    }
  });
  if (outer || failed) ShowStoreError("Error loading annots!");
}

void SaveDocumentZones(DocHandle doc, void*) {
  if (!gHostReady || doc == nullptr) return;
  std::vector<std::int32_t> unsaved;
  const std::optional<ErrorCode> outer = RunGuarded([&] {
    const CPDFDoc* mirror = FindDocByDocHandle(doc);
    if (mirror == nullptr) return;
    const Atom arrayKey = ZoneArrayKey();
    const CosDocHandle cosDoc = CallHost<pdmodel::CosDocument>(doc);
    const std::int32_t count = std::min(CallHost<pdmodel::PageCount>(doc), mirror->GetPageCount());
    for (std::int32_t i = 0; i < count; ++i) {
      if (RunGuarded([&] { SavePageZones(doc, cosDoc, *mirror->GetPage(i), i, arrayKey); }))
        unsaved.push_back(i);
    }
  });
  if (!outer && unsaved.empty()) return;
  ++gZoneSaveFailures;
  ShowStoreError(UnsavedPagesText(outer.has_value(), unsaved).c_str());
}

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
    // A page's zones go together: one at a time, each removal would shift those after it.
    const std::optional<ErrorCode> error = RunGuarded([&] {
      // The zones come page by page.
      std::vector<std::pair<CPDFPage*, std::unordered_set<const CPDFAnnot*>>> byPage;
      for (std::int32_t i = 0; i < count; ++i) {
        CPDFPage* page = zones[i]->GetPage();
        if (page == nullptr) continue;
        if (byPage.empty() || byPage.back().first != page) byPage.push_back({page, {}});
        byPage.back().second.insert(zones[i]);
      }
      for (auto& [page, pageZones] : byPage) page->RemoveAnnots(pageZones);
    });
    CallHost<acrosupport::Free>(zones);
    removed = !error;
  });
  return removed;
}
