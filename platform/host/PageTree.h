// The pages really reachable in a document's page tree, in order, whatever its /Count entries say.
// Each object of the tree is visited once, so a cycle or a subtree reached twice neither loops nor
// multiplies pages: time and memory stay bounded by the number of objects in the file.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <vector>

class PageTree {
 public:
  explicit PageTree(fz_context* ctx) : ctx_(ctx) {}
  ~PageTree() { Clear(); }
  PageTree(const PageTree&) = delete;
  PageTree& operator=(const PageTree&) = delete;

  // Walks the tree of doc once; raises kErrMissingObject when the engine fails, and as
  // RaiseIfReadingEnds does between the tree's objects, leaving no pages.
  void List(pdf_document* doc);
  bool Listed() const { return listed_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(pages_.size()); }
  // The page's dictionary, kept until Clear; null for an index outside the list.
  pdf_obj* Page(std::int32_t index) const;
  void Clear();

 private:
  fz_context* ctx_;
  std::vector<pdf_obj*> pages_;  // kept
  bool listed_ = false;
};
