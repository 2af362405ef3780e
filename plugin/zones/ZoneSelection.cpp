/*
 * Finds the zones among a view's selected objects and among a page range's annotations, and hands
 * them back as host-allocated arrays of borrowed pointers. Selection queries walk the host's
 * enumeration twice: first CountZoneCallback counts the zones, then CollectZoneCallback fills a
 * block of that size. A selection of another server's type yields nothing. Page-range queries
 * gather into a vector inside a guarded run and copy it out with ArrayOf only when nothing was
 * raised.
 */
#include "plugin/zones/ZoneSelection.h"

#include <optional>
#include <vector>

#include "model/PDFDoc.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneNames.h"

namespace {

// The fill pass's place in the array: it fills from the end and ignores zones beyond the count the
// counting pass found.
struct ZoneFill {
  CZoneAnnot** array;
  // The number of slots still empty; it is decremented before each write, so the first zone
  // visited lands in the last slot.
  std::int32_t remaining;
};

CZoneAnnot* AsZone(void* object) {
  auto* annot = static_cast<CPDFAnnot*>(object);
  // The dynamic_cast runs only on annotations that pass the subtype and zone-type checks, and
  // still gives null for an object that is not a CZoneAnnot.
  return IsZoneAnnot(annot) ? dynamic_cast<CZoneAnnot*>(annot) : nullptr;
}

bool OurSelection(AVDoc view) {
  // Compares atoms, so a selection owned by any other selection server counts as holding no zones.
  return CallHost<acroview::SelectionType>(view) == AtomOf(gSelServerName.c_str());
}

void WalkSelection(AVDoc view, SelectionObjectProc proc, void* clientData) {
  CallHost<acroview::EnumSelection>(view, Wrapped(gPlugInId, proc), clientData);
}

// A host block of count zones, or null (count 0) when there are none or no memory.
CZoneAnnot** ArrayOf(const std::vector<CZoneAnnot*>& zones, std::int32_t* count) {
  *count = 0;
  // No zones, or a failed allocation below, leave count 0 with a null array, keeping the two in
  // step.
  if (zones.empty()) return nullptr;
  auto** array = static_cast<CZoneAnnot**>(
      CallHost<acrosupport::Allocate>(zones.size() * sizeof(CZoneAnnot*)));
  if (array == nullptr) return nullptr;
  for (std::size_t i = 0; i < zones.size(); ++i) array[i] = zones[i];
  *count = static_cast<std::int32_t>(zones.size());
  return array;
}

}  // namespace

bool IsZoneAnnot(const CPDFAnnot* annot) {
  if (annot == nullptr || annot->GetSubtype() != AtomOf(gZoneSubtype.c_str())) return false;
  return IsZoneType(GetZoneKey(*annot, kKeyZoneType));
}

HostBool CountZoneCallback(AVDoc, void* clientData, void* object) {
  if (AsZone(object) != nullptr) ++*static_cast<std::int32_t*>(clientData);
  return 1;
}

HostBool CollectZoneCallback(AVDoc, void* clientData, void* object) {
  auto* fill = static_cast<ZoneFill*>(clientData);
  CZoneAnnot* zone = AsZone(object);
  // A zone past the counted number is dropped instead of being written before the block's start.
  if (zone != nullptr && fill->remaining > 0) fill->array[--fill->remaining] = zone;
  return 1;
}

std::int32_t CountSelectedZones(AVDoc view) {
  std::int32_t count = 0;
  if (view == nullptr || !OurSelection(view)) return 0;
  WalkSelection(view, &CountZoneCallback, &count);
  return count;
}

CZoneAnnot** GetSelectedZones(AVDoc view, std::int32_t* count) {
  *count = 0;
  const std::int32_t found = CountSelectedZones(view);
  if (found == 0) return nullptr;
  auto** array =
      static_cast<CZoneAnnot**>(CallHost<acrosupport::Allocate>(found * sizeof(CZoneAnnot*)));
  if (array == nullptr) return nullptr;
  ZoneFill fill{array, found};
  // A raise during the walk, or a short fill (3 counted but 2 found leaves remaining at 1), frees
  // the block, so a partly filled array never reaches the caller.
  if (RunGuarded([&] { WalkSelection(view, &CollectZoneCallback, &fill); }) ||
      fill.remaining != 0) {
    CallHost<acrosupport::Free>(array);
    return nullptr;
  }
  *count = found;
  return array;
}

CZoneAnnot** GetZonesInPageRange(AVDoc view, std::int32_t first, std::int32_t last,
                                 std::int32_t* count) {
  *count = 0;
  std::vector<CZoneAnnot*> zones;
  // Any raise inside, such as from a missing page, discards everything gathered and answers null.
  const std::optional<ErrorCode> error = RunGuarded([&] {
    const CPDFDoc* mirror = FindDocByAVDoc(view);
    // An unknown view gives an empty vector, so the answer is null with count 0 and no error.
    if (mirror == nullptr) return;
    for (std::int32_t number = first; number <= last; ++number) {
      const CPDFPage* page = mirror->GetPage(number);
      for (int i = 0; i < page->GetAnnotCount(); ++i)
        if (CZoneAnnot* zone = AsZone(page->GetAnnot(i))) zones.push_back(zone);
    }
  });
  return error ? nullptr : ArrayOf(zones, count);
}
