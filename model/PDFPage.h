// A page of the document mirror: a dictionary with "Type" and "Annots" (its annotation objects in
// drawing order, owned), the document it belongs to, its number and the cached result of reading
// it.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "model/FontStyle.h"
#include "model/PDFAnnot.h"
#include "model/PageContainer.h"

class CPDFDoc;

class CPDFPage : public CCosDict {
 public:
  CPDFPage();
  // A deep copy with cloned annotations that point at the copy and the same kept stored elements;
  // no document, no content, number -1. kErrMissingObject when an element of "Annots" is no
  // annotation.
  CPDFPage(const CPDFPage& source);
  ~CPDFPage() override;

  CCosObject* Clone() const override;
  void Dump(std::FILE* stream, int indent) const override;

  // Index -1 inserts first, -2 appends, an index beyond the end appends; below -2 raises
  // kErrCosIndexRange and leaves the annotation with the caller, unchanged.
  void AddAnnot(CPDFAnnot* annot, int index);
  // Repaints the annotation, then removes and deletes it.
  void RemoveAnnot(int index);
  // Repaints each annotation of the page that is one of these very objects, then removes and
  // deletes them all in one pass; the others keep their order. A raise while repainting removes
  // none.
  void RemoveAnnots(const std::unordered_set<const CPDFAnnot*>& annots);
  // Null when the page has no "Annots"; kErrBadArgument for an index out of range.
  CPDFAnnot* GetAnnot(int index) const;
  // The first index whose annotation has the same keys and values; -1 when none.
  int FindAnnot(const CPDFAnnot* annot) const;
  // The index of this very object; -1 when the page does not hold it. Removal goes by this.
  int FindAnnotObject(const CPDFAnnot* annot) const;
  int GetAnnotCount() const;

  // Host elements of the page's stored annotation array that are no annotation of ours, in array
  // order, as the document holds them, to be written back after the annotations.
  void KeepStoredElement(CosValue element) { storedElements_.push_back(element); }
  const std::vector<CosValue>& GetStoredElements() const { return storedElements_; }

  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  CPDFDoc* GetDoc() const { return doc_; }
  void SetDoc(CPDFDoc* doc) { doc_ = doc; }

  // The first annotation (in array order) whose device rectangle strictly contains the point.
  CPDFAnnot* GetAnnotAtPoint(PageViewHandle pageView, std::int16_t x, std::int16_t y) const;
  // Draws every annotation whose device rectangle overlaps update by more than an edge.
  void DrawAnnots(PageViewHandle pageView, const DeviceRect* update);

  // The page's content, read through the page reader on first use under the wait cursor; null for
  // a page numbered -1 or a reading that gave no page. A failed reading keeps nothing and raises
  // its code; the page is read again in a later read pass, while in the same pass it raises at
  // once. The answer is valid until another page's content is asked for (see PageContentCache.h).
  CPageContainer* GetPageContent(bool zoneReading);
  // Lets the content go, to be read again when next asked for. Its font styles stay with the page:
  // copies of its phrases and what was built from them point at them. A later reading that makes an
  // equal style (same id and fields) takes the kept one back instead.
  void DropContent();

 private:
  // The "Annots" array, or null when there is none.
  CCosObject* Annots() const;
  // The annotation at index of "Annots"; kErrMissingObject for a null or foreign element.
  CPDFAnnot* AnnotAt(const CCosObject& annots, int index) const;
  void ReadContent(bool zoneReading);
  void ReclaimDroppedStyles(CPageContainer& container);

  CPDFDoc* doc_ = nullptr;
  std::unique_ptr<CDocObjs> content_;
  std::size_t contentBytes_ = 0;  // what the object pool counted for the reading
  std::vector<std::unique_ptr<CFontStyle>> droppedStyles_;
  std::vector<CosValue> storedElements_;
  int number_ = -1;
  ErrorCode readFailure_ = 0;
  std::uint32_t readFailurePass_ = 0;
};

// The annotation that an element of an "Annots" array is, or null for any other element.
CPDFAnnot* AsAnnot(CCosObject* element);
