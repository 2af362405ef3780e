// The preferences the preference sheet edits, as a plain record: the plug-in fills it from its
// preferences and stores it back when the sheet is applied; the sheet never sees the plug-in's own.
#pragma once

#include <cstdint>
#include <string>

#include "filters/FontListEntry.h"
#include "ui/FontMapSettings.h"

struct PreferenceValues {
  // General
  std::string outputDir;
  std::int32_t language = 0;  // 0 English, 1 French, 2 German, 3 Japanese
  std::int32_t showSplash = 0;
  std::int32_t highlightText = 0;
  std::int32_t confirmContinuousZones = 0;
  // Zones
  std::int32_t defaultZone = 0;
  std::int32_t defaultOrient = 0;
  std::int32_t saveZones = 0;
  std::int32_t textColor = 0;
  std::int32_t textLayout = 0;
  std::int32_t tableColor = 0;
  std::int32_t graphicColor = 0;
  std::int32_t resSetting = 0;
  std::int32_t customRes = 0;
  std::int32_t colorDepth = 0;
  // RTF export
  std::int32_t charFormat = 0;
  std::int32_t paraFormat = 0;
  FontMapSettings fontMap;
  const FontListEntry* installedFonts = nullptr;  // the plug-in's list, read only
  // Plain-text export
  std::int32_t wrap = 0;
  std::int32_t wrapWidth = 0;
  std::int32_t tableDelimiter = 0;
  std::int32_t tableQualifier = 0;
  std::int32_t superQualifier = 0;
  std::int32_t spaceBeforeSuper = 0;
  std::int32_t images = 0;
  std::string imageSubText;
};
