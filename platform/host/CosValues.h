// Between Cos values and the engine's objects of the open documents.
#pragma once

#include <mupdf/pdf.h>

#include "platform/host/Host.h"
#include "platform/hostapi/Cos.h"

// A value's document and object; no document and no object for the null object.
struct CosTarget {
  HostDocument* doc;
  pdf_obj* object;
};

// Raises kErrBadArgument for a value of a closed document or a destroyed handle.
CosTarget FindCosValue(CosValue value);

// A handle on object in doc's table (the null object for none or a PDF null).
CosValue HandOut(HostDocument& doc, pdf_obj* object);
