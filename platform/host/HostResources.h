// Font and XObject handles of the open documents, and reading their dictionaries through the
// engine.
#pragma once

#include <mupdf/pdf.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"

struct ResourceTarget {
  HostDocument* doc;
  pdf_obj* object;  // resolved dictionary or stream
};

// These raise kErrBadArgument for a handle of no open document or never handed out.
ResourceTarget FindFont(FontHandle font);
ResourceTarget FindXObject(XObjectHandle xobject);

FontHandle HandOutFont(HostDocument& doc, pdf_obj* dict);
XObjectHandle HandOutXObject(HostDocument& doc, pdf_obj* object);

enum class PdfKind { None, Number, Name, String, Array, Dict, Stream, Other };
PdfKind KindOf(pdf_obj* object);

// Reads of one entry of a dictionary; an engine error raises kErrMissingObject.
pdf_obj* DictValue(pdf_obj* dict, const char* key);    // resolved; null when absent
std::string DictName(pdf_obj* dict, const char* key);  // "" unless a name
std::optional<double> DictNumber(pdf_obj* dict, const char* key);
// The numbers of an array value (non-numbers read as 0); empty unless an array.
std::vector<double> DictNumbers(pdf_obj* dict, const char* key);

// The glyph names an /Encoding dictionary's /Differences give, by code; "" where it gives none.
std::array<std::string, 256> DifferencesOf(pdf_obj* encoding);
