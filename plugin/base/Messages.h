// The message table: the fixed user messages, loaded once from the string table and shown in the
// host's modal alert.
#pragma once

#include <array>
#include <string>

#include "platform/win/ResourceModule.h"

constexpr int kMessageSlots = 64;
constexpr int kMessageTextSize = 256;

// Slots of the table (not string ids).
enum MessageSlot {
  kMsgMenubarError = 0,
  kMsgToolbarError = 1,
  kMsgPageContentsError = 2,
  kMsgZoneContentsError = 3,
  kMsgClipboardError = 4,
  kMsgOutputFileError = 5,
  kMsgOutOfMemory = 6,
  kMsgUnknownError = 7,  // "(Code %d)" takes a site code below
  kMsgEnglishDictionary = 10,
  kMsgGermanDictionary = 11,
  kMsgFrenchDictionary = 12,
  kMsgPlatformVersion = 15,
  kMsgSecurity = 16,
  kMsgNoHelpFile = 17,
  kMsgNoZonesInRange = 19,
};

enum MessageSeverity { kSeverityInformation = 1, kSeverityWarning = 2, kSeverityError = 3 };

// Where a host error shown as kMsgUnknownError was caught.
enum SiteCode {
  kSiteDragRenderOuter = 1,
  kSiteDragRenderInner = 2,
  kSitePropertiesWindow = 3,
  kSiteZoneDraw = 4,
  kSiteZoneClick = 5,
  kSiteZoneKeyDown = 6,
  kSiteZoneCursor = 7,
  kSiteZoneProperties = 8,
  kSiteZoneSelect = 9,
  kSiteZoneDeselect = 10,
  kSiteZoneKeyChanging = 11,
  kSiteZoneKeyChanged = 12,
  kSiteZoneInvalidate = 13,
  kSiteZoneCollect = 14,
  kSiteZoneHighlight = 15,
  kSiteExtractZones = 18,
  kSiteZoneToolDeactivate = 19,
  kSiteZoneToolClick = 20,
};

extern std::array<std::string, kMessageSlots> gMessageTable;  // an empty text is an empty slot
extern char gMessageText[kMessageTextSize];

// Empties every slot, then fills the slots in ascending order, stopping at the first string that
// cannot be loaded.
void LoadMessages(ModuleHandle module);
// Formats the slot's text with the arguments (printf rules) into gMessageText, cut to 255
// characters, and shows it with the icon of the severity; answers the alert's answer.
int ShowMessage(int severity, int slot, ...);
void FreeMessages();
