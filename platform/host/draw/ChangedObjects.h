// The objects the host changed and has not saved, put into the drawing program's own reading of the
// document in place of the file's.
#pragma once

#include <mupdf/pdf.h>

#include <cstddef>

// Puts each record of records (DocumentChanges::objects, size bytes) into doc; false when one
// cannot be read or put. Makes engine calls: call it within the engine's error frame.
bool PutChangedObjects(fz_context* ctx, pdf_document* doc, const unsigned char* records,
                       std::size_t size);
