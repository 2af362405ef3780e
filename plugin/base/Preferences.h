// The user's preferences: one record, loaded from the per-user profile at init and saved back at
// unload, with the installed-font list and the custom font map of "fontmap.dat".
#pragma once

#include <cstdint>

#include "filters/ASCIIExportPrefs.h"
#include "filters/RTFExportPrefs.h"
#include "plugin/base/FontList.h"
#include "plugin/base/PreferencesStore.h"

using BitmapExportPrefs = std::int32_t;  // always 0, never stored

struct Preferences {
  char OutputDir[264];
  std::int32_t Language;    // 0 English, 1 French, 2 German, 3 Japanese
  std::int32_t ShowSplash;  // written, never read: 0 after every load
  std::int32_t HighlightText;
  std::int32_t ConfirmContinuousZones;
  std::int32_t DefaultZone;    // 0 automatic, 1 text, 2 table, 3 graphic
  std::int32_t DefaultOrient;  // 0 automatic, 1 horizontal, 2 vertical
  std::int32_t SaveZones;      // 0 always, 1 never, 2 prompt
  std::int32_t TextColor;
  std::int32_t TextLayout;  // 0 flow, 1 preserve line breaks
  std::int32_t TableColor;
  std::int32_t GraphicColor;
  std::int32_t ResSetting;  // 0 current zoom, 1 100 dpi, 2 200 dpi, 3 300 dpi, 4 custom
  std::int32_t CustomRes;
  std::int32_t ColorDepth;  // 0 monochrome, 1 16 colours, 2 256 colours, 3 true colour
  RTFExportPrefs RTFExport;
  ASCIIExportPrefs ASCIIExport;
  BitmapExportPrefs BitmapExport;
};

extern Preferences gPrefs;
