// Inline images of content about to be collected: their data is never decoded, so an image's
// declared size is never allocated, whatever its dictionary says.
#pragma once

#include <mupdf/pdf.h>

#include <vector>

// The content with each inline image replaced by a one-pixel image at the same place in the
// painting order (the collection keeps nothing of an image but where it is drawn). An image's data
// ends where the engine's reading ends it: after the bytes its dictionary declares, when it is
// unfiltered and they are there, at the next EI; otherwise at the first EI after ID. An image
// without an EI ends the content, as the engine's reading ends there. Content without images comes
// back as it was. Raises kErrNoMemory when memory ran out.
std::vector<unsigned char> WithStandInImages(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                                             std::vector<unsigned char> content);
