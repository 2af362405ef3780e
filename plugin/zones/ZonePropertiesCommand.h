// The zone properties dialog as the zone's Show Properties runs it: the zone's keys and the
// preference values go in, the chosen keys come out on OK.
#pragma once

#include "plugin/zones/ZoneAnnot.h"

// Fills gZonePropertiesDialog.
void InstallZonePropertiesDialog();

// A failure to make the dialog's host window object is shown with site code 3.
bool RunZonePropertiesDialog(CZoneAnnot* zone, std::int32_t pixelsPerInch, const FixedRect& cropBox,
                             WindowHandle parent, ZoneProperties* out);
