// Queries over zones: the zones of a view's selection and the zones of a page range. Answers are
// arrays of borrowed zones in host memory, freed by the caller (AcroSupport 3); the count is 0
// exactly when the array is null.
#pragma once

#include <cstdint>

#include "platform/hostapi/AcroView.h"

class CPDFAnnot;
class CZoneAnnot;

// The zone subtype and a zone type of text, table or graphic.
bool IsZoneAnnot(const CPDFAnnot* annot);
std::int32_t CountSelectedZones(AVDoc view);
// In the order they joined the selection.
CZoneAnnot** GetSelectedZones(AVDoc view, std::int32_t* count);
// Page by page, in annotation order within a page; null for a range outside the document.
CZoneAnnot** GetZonesInPageRange(AVDoc view, std::int32_t first, std::int32_t last,
                                 std::int32_t* count);

HostBool CountZoneCallback(AVDoc view, void* clientData, void* object);
HostBool CollectZoneCallback(AVDoc view, void* clientData, void* object);
