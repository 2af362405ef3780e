// The procedures the host calls for the plug-in's menu items and toolbar buttons, and the handler
// of the host's first notification. After unload each returns at once (a test answers false).
#pragma once

#include "platform/hostapi/AcroView.h"

// Enabled tests: an active document view whose document allows copying (permission bit 0x10), and
// for the zone commands at least one selected zone.
HostBool IsZoneToolEnabled(void* clientData);
HostBool IsZoneCommandEnabled(void* clientData);
HostBool IsExtractAllEnabled(void* clientData);
// Marked test: the host's active tool is the zoning tool.
HostBool IsZoneToolActive(void* clientData);

void ActivateZoneTool(void* clientData);
// Runs the extraction whose command id (32771, 32772 or 32775) is the client data.
void ExtractZonesCommand(void* clientData);
// Hands the install folder's "OnlineGuide.chm" to the shell, or tells the user it is not there.
void ShowOnlineGuide(void* clientData);
// The About box and the preference sheet, reached through their seams; nothing while a seam is
// empty.
void ShowAboutBox(void* clientData);
void ShowPreferences(void* clientData);

// Notification 0: the host has started.
void OnHostReady(void* clientData);

// The About box command, which the About dialog installs.
extern void (*gShowAboutBox)();
