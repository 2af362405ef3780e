/*
 * Starts a drag of the selected zones. The selection is read once, only to choose the clipboard
 * formats, and the zone array is destroyed at the end of its block before the drag begins. A
 * CZoneDataSource then renders each format only when a drop target asks, reading the selection
 * afresh at that moment.
 */
#include "plugin/extract/ZoneDrag.h"

#include <vector>

#include "plugin/extract/OutputFormats.h"
#include "plugin/extract/ZoneDataSource.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneArray.h"
#include "plugin/zones/ZoneSelection.h"

namespace {

// The bitmap for one graphic zone, else the ANSI text and "Rich Text Format"; none without zones.
std::vector<unsigned> DragFormats(int count, int commonType) {
  if (count <= 0) return {};
  if (count == 1 && commonType == ZONE_GRAPHIC) return {SlotClipboardFormat(OUT_BITMAP)};
  return {SlotClipboardFormat(OUT_ANSI_TEXT), SlotClipboardFormat(OUT_RTF)};
}

}  // namespace

void StartZoneDrag(PageViewHandle pageView) {
  std::vector<unsigned> formats;
  {
    std::int32_t count = 0;
    ZoneArray zones;
    CZoneAnnot** selected = GetSelectedZones(CallHost<acroview::PageViewDocView>(pageView), &count);
    zones.Take(selected, count);
    if (zones.Count() > 0) formats = DragFormats(zones.Count(), zones.CommonType());
  }
  // No selected zone means no formats, and no drag is started.
  if (formats.empty()) return;
  CZoneDataSource source;
  for (unsigned format : formats) source.DelayRenderData(format);
  source.DoDragDrop(kDropEffectCopy);
}

void InstallZoneDrag() { gStartZoneDrag = &StartZoneDrag; }
