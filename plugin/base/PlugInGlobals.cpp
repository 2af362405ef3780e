/*
 * Defines the shared globals; each starts out empty, null or zero until init fills it.
 */
#include "plugin/base/PlugInGlobals.h"

char gModulePath[kPathBufferSize] = {};
char gModuleFolder[kPathBufferSize] = {};
char gInstallFolder[kPathBufferSize] = {};
char gHelpFolder[kPathBufferSize] = {};

CWordList* gWordList = nullptr;

std::uint32_t gWorkBufferSize = 0;
std::unique_ptr<std::byte[]> gWorkBuffer;

GdiHandle gZoneToolBitmap = nullptr;
GdiHandle gCopyZoneBitmap = nullptr;
GdiHandle gExtractZoneBitmap = nullptr;

std::int16_t gInitDone = 0;
bool gPlugInUnloaded = false;
