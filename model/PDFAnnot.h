// An annotation object on a page of the document mirror: a dictionary with "Type", "Subtype" and
// "Rect" ([left, bottom, right, top] in 16.16 page space), the page it belongs to and whether it is
// selected. Its virtual operations are how page views and the selection server reach it.
#pragma once

#include "model/CosDict.h"
#include "platform/hostapi/AcroView.h"

class CPDFPage;

// An annotation without "Rect" or "Subtype", or with a "Rect" that is no array of four numbers.
constexpr ErrorCode kErrAnnotKey = 0x20030009;

class CPDFAnnot : public CCosDict {
 public:
  CPDFAnnot(Atom subtype, Fixed left, Fixed top, Fixed right, Fixed bottom);
  // Deep copies of any model dictionary (kErrBadArgument for null or another kind) or of a host
  // dictionary; no page, not selected. A host "Rect" array is copied even when the file holds it on
  // its own, as the annotation reads and moves it.
  CPDFAnnot(const CPDFAnnot& source) : CCosDict(static_cast<const CCosObject*>(&source)) {}
  explicit CPDFAnnot(const CCosObject* source) : CCosDict(source) {}
  explicit CPDFAnnot(CosValue value);

  CCosObject* Clone() const override;
  void Dump(std::FILE* stream, int indent) const override;

  bool IsSelected() const { return selected_; }
  CPDFPage* GetPage() const { return page_; }
  void SetPage(CPDFPage* page) { page_ = page; }
  // out = {left, top, right, bottom}; kErrBadArgument for a null out.
  void GetRect(FixedRect* out) const;
  void SetRect(Fixed left, Fixed top, Fixed right, Fixed bottom);
  Atom GetSubtype() const;
  // -1 when the key is absent; kErrCosNotNumber when its value is no number.
  std::int32_t GetIntValue(const char* key) const;
  void SetIntValue(const char* key, std::int32_t value);

  virtual void Draw(PageViewHandle pageView, const DeviceRect* update);
  virtual bool OnClick(PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t flags,
                       std::int32_t clicks);
  virtual bool OnKeyDown(std::uint16_t key, std::int32_t flags);
  virtual bool AdjustCursor(PageViewHandle pageView, std::int16_t x, std::int16_t y);
  virtual void ShowProperties(AVDoc view);
  virtual void Cut(AVDoc view, int index, int count);
  virtual void Copy(AVDoc view, int index, int count);
  virtual void Paste(AVDoc view);
  virtual void Select(PageViewHandle pageView, bool highlight);
  virtual void Deselect(PageViewHandle pageView, bool highlight);
  virtual void OnKeyChanging(Atom key);
  virtual void OnKeyChanged(Atom key);
  // Repaints the annotation in its document's page view.
  virtual void Invalidate();
  virtual bool CanSelectAll() { return true; }
  virtual bool CanCut() { return true; }
  virtual bool CanCopy() { return true; }
  virtual bool CanPaste() { return true; }
  virtual bool CanDelete() { return true; }
  virtual bool CanShowProperties() { return true; }

 protected:
  // Marks the annotation's area in pageView for repainting when its page is visible there.
  void Redraw(PageViewHandle pageView);

 private:
  CPDFPage* page_ = nullptr;
  bool selected_ = false;
};
