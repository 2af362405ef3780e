// Process-wide state that init fills and the rest of the plug-in reads. The host tables live with
// the host boundary (platform/hostapi).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/win/Gdi.h"

class CWordList;

constexpr std::size_t kPathBufferSize = 260;

extern char gModulePath[kPathBufferSize];     // the plug-in file's full path
extern char gModuleFolder[kPathBufferSize];   // its folder, without a trailing separator
extern char gInstallFolder[kPathBufferSize];  // the registry's install folder, or empty
extern char gHelpFolder[kPathBufferSize];     // a copy of the install folder for the online guide

extern CWordList* gWordList;  // owned; made at init, deleted at unload

// The growth step of every in-memory output stream, and a block of that size held from init to
// unload.
extern std::uint32_t gWorkBufferSize;
extern std::unique_ptr<std::byte[]> gWorkBuffer;

// The pictures of the three toolbar buttons (bitmaps 141, 144 and 147).
extern GdiHandle gZoneToolBitmap;
extern GdiHandle gCopyZoneBitmap;
extern GdiHandle gExtractZoneBitmap;

extern std::int16_t gInitDone;  // 1 only after init ran to its end
// Set by unload: the procedures the host still holds return at once from then on.
extern bool gPlugInUnloaded;
