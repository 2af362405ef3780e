/*
 * Turns collected zones into content items and writes them out. BuildZoneContent picks a builder
 * by the zone's type and appends that zone's items to the list. Callers add a null separator after
 * each zone, and JoinAcrossZones looks for paragraphs meeting across such a separator.
 * COutputStreams keeps one stream per opened slot. WriteHead, then WriteItem for each item and
 * separator, then WriteTail must run in that order, because the later calls use the RTF tables
 * that WriteHead makes.
 */
#include "plugin/extract/ZoneOutput.h"

#include "filters/BitmapWriter.h"
#include "filters/GraphicZoneRender.h"
#include "filters/PlainTextWriter.h"
#include "filters/RTFWriter.h"
#include "layout/ContentParagraph.h"
#include "layout/FlowingParagraphs.h"
#include "layout/TabAlignedParagraphs.h"
#include "layout/TableBuilder.h"
#include "layout/ZoneJoin.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/Preferences.h"
#include "plugin/base/WordLookup.h"

namespace {

bool IsParagraph(const void* item) {
  return item != nullptr &&
         static_cast<const CContentElement*>(item)->GetKind() == CONTENT_PARAGRAPH;
}

}  // namespace

int BuildZoneContent(CZoneAnnot* zone, CItemList& output) {
  switch (GetZoneKey(*zone, kKeyZoneType)) {
    case ZONE_TEXT:
      if (GetZoneKey(*zone, kKeyTextLayout) == LAYOUT_FLOW)
        return BuildFlowingParagraphs(zone->elements, output, &LookupWordCallback);
      return BuildTabAlignedParagraphs(zone->elements, output);
    case ZONE_TABLE: return BuildTableFromZone(zone->elements, output);
    case ZONE_GRAPHIC: return RenderGraphicZone(zone, output);
    // A zone type without a builder adds nothing but still counts as built (1).
    default: return 1;
  }
}

void JoinAcrossZones(CItemList& output, ItemPosition from) {
  ItemPosition at = from != nullptr ? from : output.GetHeadPosition();
  while (at != nullptr) {
    ItemPosition separator = at;
    output.GetNext(separator);
    ItemPosition next = separator;
    if (next != nullptr) output.GetNext(next);
    void* a = output.GetAt(at);
    // A join needs the pattern paragraph, null separator, paragraph. For example, P1, null, P2,
    // null becomes P1, null once P1 absorbs P2.
    if (separator != nullptr && next != nullptr && output.GetAt(separator) == nullptr &&
        IsParagraph(a) && IsParagraph(output.GetAt(next))) {
      auto* first = static_cast<CContentParagraph*>(a);
      auto* second = static_cast<CContentParagraph*>(output.GetAt(next));
      if (JoinContinuedParagraphs(first, second, &LookupWordCallback)) {
        delete second;
        output.RemoveAt(next);
        output.RemoveAt(separator);
        // The loop stays on the same entry, so the merged paragraph can also join the first
        // paragraph of the zone after it.
        continue;
      }
    }
    output.GetNext(at);
  }
}

COutputStream* COutputStreams::Open(int slot) {
  // Reopening a slot replaces its stream with a fresh, empty one.
  streams_[slot] = std::make_unique<COutputStream>(gWorkBufferSize);
  return streams_[slot].get();
}

void COutputStreams::WriteHead(CItemList& items) {
  if (COutputStream* rtf = streams_[OUT_RTF].get()) {
    rtfTables_ = std::make_unique<RTFTables>();
    RTFCollectTables(*rtfTables_, items);
    RTFWriteHeader(*rtfTables_, rtf, gPrefs.RTFExport);
  }
  // FF FE marks the Unicode text as little-endian UTF-16. The clipboard leaves these 2 bytes off.
  if (COutputStream* unicode = streams_[OUT_UNICODE_TEXT].get()) unicode->Write("\xFF\xFE", 2);
}

void COutputStreams::WriteItem(CodePage codePage, const CContentElement* item) {
  COutputStream* ansi = streams_[OUT_ANSI_TEXT].get();
  COutputStream* oem = streams_[OUT_OEM_TEXT].get();
  COutputStream* unicode = streams_[OUT_UNICODE_TEXT].get();
  if (item == nullptr) {
    if (ansi != nullptr) ansi->Write("\r\n", 2);
    if (oem != nullptr) oem->Write("\r\n", 2);
    // The zone separator becomes a line break, written as two bytes per character in the Unicode
    // stream.
    if (unicode != nullptr) unicode->Write("\r\0\n\0", 4);
    return;
  }
  if (ansi != nullptr || oem != nullptr || unicode != nullptr)
    WriteElementText(codePage, item, ansi, oem, unicode, gPrefs.ASCIIExport);
  if (COutputStream* rtf = streams_[OUT_RTF].get())
    RTFWriteElement(*rtfTables_, item, rtf, gPrefs.RTFExport);
  WriteZoneAsBitmap(item, streams_[OUT_BITMAP].get());
}

void COutputStreams::WriteTail() {
  if (COutputStream* rtf = streams_[OUT_RTF].get()) RTFWriteTrailer(*rtfTables_, rtf);
}
