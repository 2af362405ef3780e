// A tool of the zoning tool's type that does nothing itself: with it active, clicks and cursors
// reach zones as they do while the zoning tool is active, without the tool's own zone making.
#pragma once

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostTable.h"
#include "plugin/zones/ZoneTool.h"

inline ToolRecord gZoneTypeTool{sizeof(ToolRecord), nullptr, nullptr, nullptr, nullptr, nullptr,
                                &ZoneToolGetType,   nullptr, 0,       {}};

// Needs the zone names made (MakeZoneNames).
inline void ActivateZoneTypeTool() {
  CallHost<acroview::RegisterTool>(&gZoneTypeTool);
  CallHost<acroview::SetActiveTool>(&gZoneTypeTool, HostBool{1});
}
