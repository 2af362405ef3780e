// The fonts the engine loaded for a document's readings, freed in the order it loaded them.
#pragma once

#include <mupdf/pdf.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

// Left to the document's end, the engine frees its loaded fonts newest first, each in time
// proportional to the fonts loaded before it: a page of thousands of fonts would take minutes to
// close. Noting each font as the engine loads it for a reading, a reading abandoned part way
// included, lets them go oldest first, in linear time.
class LoadedFonts {
 public:
  explicit LoadedFonts(fz_context* ctx) : ctx_(ctx) {}
  // Takes each noted font out of the engine's cache, in the order noted. Never fails: a font that
  // cannot be taken out goes with the document.
  ~LoadedFonts();
  LoadedFonts(const LoadedFonts&) = delete;
  LoadedFonts& operator=(const LoadedFonts&) = delete;

  // A font dictionary a reading used; the first note of a dictionary gives its place.
  void Note(pdf_obj* dict);
  // The dictionaries noted.
  std::size_t Count() const { return order_.size(); }

 private:
  fz_context* ctx_;
  std::vector<pdf_obj*> order_;  // kept
  std::unordered_set<pdf_obj*> noted_;
};
