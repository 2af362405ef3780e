// The part of the extraction road that the extraction driver and drag and drop share: a zone's
// collected content built into content items by its type, paragraphs joined across zones, and the
// writing pass of the items into the streams of the chosen formats.
#pragma once

#include <array>
#include <memory>

#include "filters/OutputStream.h"
#include "filters/RTFTables.h"
#include "layout/ContentElement.h"
#include "model/ItemList.h"
#include "platform/win/CodePage.h"
#include "plugin/extract/OutputFormats.h"
#include "plugin/zones/ZoneAnnot.h"

// The zone's collected content is dropped when the step that needed it ends, however it ends, so no
// upright copies are left behind for the zone's highlight.
class ContentScope {
 public:
  explicit ContentScope(CZoneAnnot* zone) : zone_(zone) {}
  ~ContentScope() { zone_->ClearContent(); }
  ContentScope(const ContentScope&) = delete;
  ContentScope& operator=(const ContentScope&) = delete;

 private:
  CZoneAnnot* zone_;
};

// Adds the content items of the collected zone to output, by its zone type; answers the builder's
// result, 0 when the zone's content could not be built (1 for a type without a builder).
int BuildZoneContent(CZoneAnnot* zone, CItemList& output);

// A paragraph that ends one zone and one that starts the next become one when the second continues
// the first: the second and the separator between them leave the list. Looks from the entry at from
// on, or from the head when from is null.
void JoinAcrossZones(CItemList& output, ItemPosition from = nullptr);

// One stream per chosen slot, and the writing pass over the content items into every open stream.
class COutputStreams {
 public:
  COutputStream* Open(int slot);
  COutputStream* operator[](int slot) const { return streams_[slot].get(); }
  // The RTF tables come from the whole output list, so with an RTF stream nothing is written before
  // every item is built; otherwise items may be written as they are settled.
  bool WritesAsBuilt() const { return streams_[OUT_RTF] == nullptr; }

  // Before the items: the RTF tables and header, the byte-order mark of the Unicode text.
  void WriteHead(CItemList& items);
  // One item, or the zone separator for null.
  void WriteItem(CodePage codePage, const CContentElement* item);
  // After the items: the RTF trailer.
  void WriteTail();

 private:
  std::array<std::unique_ptr<COutputStream>, kOutputSlotCount> streams_;
  std::unique_ptr<RTFTables> rtfTables_;
};
