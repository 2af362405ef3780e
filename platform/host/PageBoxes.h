// A page's boxes and turn as the viewer reads them, for the page entries, the view's layout and the
// script's "page" command alike.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>

class HostDocument;

struct PageBoxes {
  fz_rect media;          // a letter page when the page has no usable media box
  fz_rect crop;           // the media box when the page has no usable crop box
  std::int32_t rotation;  // 0, 90, 180 or 270; any other turn reads 0
};

// The inherited entries of the page's dictionary, each rectangle ordered (x0 <= x1, y0 <= y1).
// Raises kErrMissingObject when the engine fails to read them.
PageBoxes ReadPageBoxes(HostDocument& doc, pdf_obj* page);
