// The zoning tool: a host tool with which the user drags a rectangle on a page to make a zone.
// While it is active, clicks on zones go to the zones and the document's selection is of the zone
// type.
#pragma once

#include <cstdint>

#include "platform/hostapi/AcroView.h"

extern ToolRecord gZoneTool;
// The "ID" of the next zone the tool makes; starts at 1 when the plug-in loads.
extern std::int32_t gZoneToolNextID;

// Fills gZoneTool with the wrapped procedures and registers it with the host. Needs gZoneToolName.
void RegisterZoneTool(ExtensionId plugIn);

// The tool's procedures, as the host calls them.
void ZoneToolActivate();
void ZoneToolDeactivate();
HostBool ZoneToolClick(ToolRecord* tool, PageViewHandle pageView, std::int16_t x, std::int16_t y,
                       std::int32_t flags, std::int32_t clicks);
Atom ZoneToolGetType();
// Whether the host's active tool is the zoning tool (by its type, so a host that copies the record
// counts).
bool ZoneToolIsActive();
