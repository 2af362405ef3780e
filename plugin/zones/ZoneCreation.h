// Making zones: the keys a new zone gets from the preferences or from its content, and the
// automation's creation from a rectangle in percent of a page's crop box.
#pragma once

#include <cstdint>

#include "model/ZoneKeys.h"
#include "platform/hostapi/AcroView.h"

class CPDFPage;
class CZoneAnnot;

// Zone kinds the automation asks for; any other code makes a text zone.
enum AutomationZoneType {
  AUTO_ZONE_DETECT = 0,    // type from the content, layout from the preference
  AUTO_ZONE_FLOW = 1,      // text, layout flow
  AUTO_ZONE_PRESERVE = 2,  // text, layout preserving line breaks
  AUTO_ZONE_TABLE = 3,
  AUTO_ZONE_GRAPHIC = 4
};

// The "ID" of the next zone the automation makes; starts at 1 when the plug-in loads.
extern std::int32_t gAutomationNextID;
// "CustomRes" and "ColorDepth" of the automation's zones, set by the automation before it creates
// one.
extern std::int32_t gAutomationCustomRes;
extern std::int32_t gAutomationColorDepth;

// A new zone of the page rectangle appended to the page; the page owns it.
CZoneAnnot* AppendNewZone(CPDFPage& page, const FixedRect& rect);
// Collects the new zone's content, turned upright, for detection. When it cannot be read (the error
// has been shown) the zone is taken off its page and deleted, and the answer is false.
bool CollectForDetection(CZoneAnnot*& zone);
// "Vertical" by the preference DefaultOrient: for automatic, detected from the collected content.
std::int32_t NewZoneVertical(const CZoneAnnot& zone);
// The type detected from the collected content: text, table or graphic, anything else taken as
// text.
ZoneTypeCode DetectedZoneType(const CZoneAnnot& zone);

// Makes a zone on the page from edges in percent of the crop box (PercentRectOnPage). Answers
// false, making nothing, for a page outside the document or edges CheckPercentRect finds fault
// with; false too when a host error stopped it.
bool CreateZoneAtPercentRect(AVDoc view, std::int32_t page, std::int32_t left, std::int32_t bottom,
                             std::int32_t right, std::int32_t top, std::int32_t type);
bool CreateZoneAtPercentRectF(AVDoc view, std::int32_t page, float left, float bottom, float right,
                              float top, std::int32_t type);
