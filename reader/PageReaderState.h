// The state of one page's reading, shared by the page reader, the text reader and the graphics
// callbacks. ReadPageContents makes one per page and passes it as the client data of the page's
// content enumeration (and of its forms'), so every callback reads and writes this page's state and
// nothing else; it is dropped when the page is done, and the next page starts from the
// initialisers below. Process-wide settings and tables (the system font map, the encoding and CMap
// tables) are not part of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/FloatRect.h"
#include "model/FontStyle.h"
#include "model/ItemList.h"
#include "platform/hostapi/HostTypes.h"
#include "reader/CellGrid.h"
#include "reader/FontCache.h"
#include "reader/XObjectNode.h"

class CPageContainer;

constexpr std::int32_t kReadFontNotCached =
    1;  // bit of readResult: a text object's font got no entry
// Bit of readResult: a host exception inside one content object skipped that object only.
constexpr std::int32_t kReadObjectsSkipped = 4;

struct PageReaderState {
  PageReaderState(CPageContainer* page, std::int32_t options, std::int32_t cap)
      : container(page), readOptions(options), graphicsCap(cap) {}
  PageReaderState(const PageReaderState&) = delete;
  PageReaderState& operator=(const PageReaderState&) = delete;

  // Receives the page's phrases and font styles; null makes none.
  CPageContainer* container;
  // Filled from the page's font resources (its forms' too) before the enumeration; the text reader
  // adds the fonts the resources missed.
  FontCache fontCache;
  // The call's options (kRead... bits) and graphics cap (negative: no limit).
  std::int32_t readOptions;
  std::int32_t graphicsCap;
  // Bits kReadFontNotCached (the text reader) and kReadObjectsSkipped (the guard of each content
  // object, a form's enumeration).
  std::int32_t readResult = 0;
  // Null at page level; while a Form XObject is read, its matrix times the reference's. Everything
  // that carries a box or point into page space reads it.
  const FixedMatrix* formMatrix = nullptr;
  // Page space: set to the crop box by the page reader, narrowed by clipping paths, saved and
  // restored by the state push and pop and around a form.
  CFloatRect clipRect;
  // Of CGraphicRect in painting order: added by images and paths; the phrase emission reads the
  // colour beneath a run from it.
  COwningItemList graphicRects;
  COwningItemList stateStack;  // of CGraphicRect holding the saved clip
  // The page's phrases, added by the phrase emission and hidden by covering graphics and
  // overprints; null once the enumeration is over.
  std::unique_ptr<CCellGrid> cellGrid;
  // Image and path objects met so far, against the graphics cap.
  std::int32_t imageCount = 1;
  std::int32_t pathCount = 1;
  bool prevPathClipped = false;  // the previous path object set a clip: its fill hides no text
  int nextStyleId = 1;
  // The container's font styles by PDF name, each name's in the order made: a page may have
  // thousands, and every run looks its style up (by a view of its name, making no string).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const {
      return std::hash<std::u16string_view>{}(name);
    }
  };
  std::unordered_map<std::u16string, std::vector<CFontStyle*>, NameHash, std::equal_to<>>
      stylesByName;
  int nextPhraseId = 1;
  // The text reader's FontSizeHash of fonts seen showing spaces; the count of entries made, so
  // the eleventh replaces the first.
  std::int32_t spaceFontRing[10] = {};
  std::int32_t spaceFontCount = 0;
  // The text reader's pending single-glyph Type3 object, and the id of the phrase it produced (0
  // when none).
  std::int16_t singleGlyphPending = 0;
  int singleGlyphPhraseId = 0;
  // The page's XObject resources, newest first, and the page that holds them: a form reference
  // finds the form's content among its resources.
  std::vector<XObjectNode> xobjectList;
  PageHandle xobjectOwner = nullptr;
  FixedMatrix refMatrix{};  // the matrix of the XObject reference that follows
  // Scratch reused from call to call: the cells of a box (a run's, or a graphic's that hides the
  // text beneath), and the run's style before it is shared.
  std::vector<CGridCell*> runCells;
  CFontStyle runStyle;
};
