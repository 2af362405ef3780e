// The graphics of the page content: resources, Form XObjects, images and paths, and the clip.
#pragma once

#include <cstdint>

#include "model/FloatRect.h"
#include "platform/hostapi/PDModel.h"

struct PageReaderState;

// Fill the state's font cache and XObject list from the page's resources.
void EnumPageFonts(PageHandle page, PageReaderState& state);
void EnumPageXObjects(PageHandle page, PageReaderState& state);

// Content procedures: the client data is the page's PageReaderState. The page reader wraps the
// last three in its guard.
HostBool OnXObjectMatrix(const FixedMatrix* matrix, void* clientData);
void OnXObjectReference(const char* name, const FixedRect* box, void* clientData);
void OnImageObject(ContentObjectHandle image, void* clientData);
void OnPathObject(ContentObjectHandle path, void* clientData);

// Marks the phrases r covers by more than half and takes them out of the grid.
void HideCoveredText(PageReaderState& state, const CFloatRect& r);
void AddGraphicRect(PageReaderState& state, const CFloatRect& r, std::uint32_t color);

struct FloatPoint {
  float x;
  float y;
};
// True when the stroke P-Q must be skipped: outside the clip, or crossing one of its edges.
bool ClipSegment(FloatPoint p, FloatPoint q, const CFloatRect& clip);
bool IntersectLines(FloatPoint a, FloatPoint b, FloatPoint c, FloatPoint d, FloatPoint& x);
// The bounding box of points 0..n; true when the first four segments alternate vertical and
// horizontal.
bool GetSubpathBounds(const FloatPoint* points, int n, CFloatRect& bounds);
