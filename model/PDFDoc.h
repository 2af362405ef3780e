// The mirror of a document view: a dictionary with "Type", "AVDoc" (the view's handle, which fits
// in 32 bits) and "Pages" (one owned page object per page of the document, in page order).
#pragma once

#include "model/PDFPage.h"

class CPDFDoc : public CCosDict {
 public:
  // One empty page object per page of the view's document; kErrBadArgument for a null view.
  explicit CPDFDoc(AVDoc view);
  // A deep copy whose cloned pages point at the copy; kErrMissingObject for a foreign element.
  CPDFDoc(const CPDFDoc& source);

  // True for another mirror of the same view, whatever its pages.
  bool IsEqual(const CCosObject* other) const override;
  CCosObject* Clone() const override;
  void Dump(std::FILE* stream, int indent) const override;

  // Null when there is no "AVDoc".
  AVDoc GetAVDoc() const;
  // kErrBadArgument for an index at or beyond the count; kErrMissingObject without "Pages", for a
  // negative index and for a null or foreign element.
  CPDFPage* GetPage(int index) const;
  int GetPageCount() const;
  // Takes the page (kErrBadArgument for null or a negative index; beyond the end appends).
  void InsertPage(CPDFPage* page, int index, bool renumber);
  void RemovePage(int index, bool renumber);
  // Every page's number becomes its index.
  void RenumberPages();

  // New pages after page `after`: clones of source's pages from..to, or empty pages without a
  // source.
  void InsertPages(int after, const CPDFDoc* source, int from, int to);
  // to is taken as the last page when beyond it; nothing happens when to < from.
  void DeletePages(int from, int to);
  // Takes pages from..to out and puts them back after page `after` of the list without them. The
  // pages are cloned (their read content is lost). A failure puts back what was taken.
  void MovePages(int after, int from, int to);
  void ReplacePages(int from, int to, const CPDFDoc* source, int sourceFrom, int sourceTo);

 private:
  CCosObject* Pages() const;
  CPDFPage* PageAt(const CCosObject& pages, int index) const;
};

// The page that an element of a "Pages" array is, or null for any other element.
CPDFPage* AsPage(CCosObject* element);
