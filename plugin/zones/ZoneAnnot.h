// A zone: a mirror annotation of the zone subtype whose dictionary holds the zone keys. Page views
// and the selection server reach it through its virtual operations.
#pragma once

#include <cstdint>

#include "model/ItemList.h"
#include "model/PDFAnnot.h"
#include "model/ZoneKeys.h"
#include "platform/win/WindowHandle.h"
#include "ui/ZoneProperties.h"

constexpr std::int32_t kCommandCopyZones = 32771;

class CZoneAnnot;

// Runs a zone command (the copy of the selected zones). Installed by the extraction.
using ZoneCommandProc = void (*)(std::int32_t command);
extern ZoneCommandProc gRunZoneCommand;
// Drags the selected zones' contents of the page view's document out of the page. Installed by drag
// and drop; null: a drag does nothing.
using ZoneDragProc = void (*)(PageViewHandle pageView);
extern ZoneDragProc gStartZoneDrag;
// The modal properties dialog over the zone, parented by the view's platform window: answers true
// on OK with the chosen values in out.
using ZonePropertiesDialogProc = bool (*)(CZoneAnnot* zone, std::int32_t pixelsPerInch,
                                          const FixedRect& cropBox, WindowHandle parent,
                                          ZoneProperties* out);
extern ZonePropertiesDialogProc gZonePropertiesDialog;

class CZoneAnnot : public CPDFAnnot {
 public:
  CZoneAnnot(Fixed left, Fixed top, Fixed right, Fixed bottom);
  CZoneAnnot(const CZoneAnnot& source) : CPDFAnnot(source) {}
  // From a zone stored in the PDF.
  explicit CZoneAnnot(CosValue stored) : CPDFAnnot(stored) {}

  CCosObject* Clone() const override;

  // Dotted outline and label in the type's colour, after the highlight when selected.
  void Draw(PageViewHandle pageView, const DeviceRect* update) override;
  // Only while the zoning tool is active: selects, then resizes by a corner, drags the selected
  // zones' contents, or (double click) chains or unchains two continuous zones.
  bool OnClick(PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t flags,
               std::int32_t clicks) override;
  // Diagonal resize cursors on the corners of a selected zone, while the zoning tool is active.
  bool AdjustCursor(PageViewHandle pageView, std::int16_t x, std::int16_t y) override;
  bool OnKeyDown(std::uint16_t key, std::int32_t flags) override;
  void ShowProperties(AVDoc view) override;
  void Copy(AVDoc view, int index, int count) override;
  void Select(PageViewHandle pageView, bool highlight) override;
  void Deselect(PageViewHandle pageView, bool highlight) override;
  void OnKeyChanging(Atom key) override;
  void OnKeyChanged(Atom key) override;
  void Invalidate() override;
  bool CanCut() override { return false; }
  bool CanPaste() override { return false; }

  // Deletes the collected copies.
  void ClearContent();
  // Refills elements with copies of the page's phrases that lie mostly inside the zone; with turn,
  // the copies are also turned upright by the zone's dominant text direction. Answers false when
  // reading the page or copying failed: the error has been shown and elements is left empty, so
  // callers stop. A zone without a page, or a page without content, answers true with elements
  // empty.
  bool CollectContent(bool turn);
  // Makes short space, dot, dash and underscore runs text, by the zone's type.
  void FixPhraseTypes();
  // The highlight of a selected zone: its text boxes (or, for a graphic zone, its inside) inverted
  // with the highlight colour, then a thick outline with three corner handles. Update null: no
  // limit.
  void DrawContentHighlight(PageViewHandle pageView, const DeviceRect* update);

  // Owned CPhrase copies; filled by CollectContent, kept by the highlight until the next "Rect"
  // change.
  COwningItemList elements;

 private:
  // The crop box of the zone's own page; kErrMissingObject when the zone is on no mirror page.
  FixedRect OwnCropBox() const;
  void ResizeByCorner(PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t corner,
                      const DeviceRect& device);
  // The view of the zone's own document, or null when the zone is on no mirror page.
  AVDoc OwnView() const;
  // Repaints the zone's area in its own view when its page is visible there.
  void RepaintOwnArea();
  void MarkModified(AVDoc view);
};

// Shows a host error caught in a zone operation as the unknown-error alert with the site's code.
void ReportZoneError(int site);
