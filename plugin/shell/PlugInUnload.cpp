/*
 * Tears down what init built: preferences, the document manager, CMap tables, fonts, the work
 * buffer, messages, the word list, bitmaps and the DDE server. Preferences are saved only after a
 * complete init and are otherwise only freed. gPlugInUnloaded then makes later calls, a second
 * unload included, return at once.
 */
#include "layout/WordList.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/automation/DdeServerSeam.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/PreferencesStore.h"
#include "plugin/shell/PlugInEntry.h"
#include "reader/CMapTables.h"
#include "reader/SystemFontMap.h"

namespace {

void DeleteBitmap(GdiHandle& bitmap) {
  DeleteGdiObject(bitmap);
  // Clearing the handle keeps nothing pointing at a deleted bitmap.
  bitmap = nullptr;
}

}  // namespace

HostBool PlugInUnload() {
  if (gPlugInUnloaded) return true;
  RunGuarded([] {
    if (gInitDone) {
      SavePreferences();
    } else {
      FreePreferences();
    }
  });
  RunGuarded([] { DocManagerTerm(); });
  FreeCMapTables();
  gSystemFontMap.Clear();
  gWorkBuffer.reset();
  FreeMessages();
  delete gWordList;
  gWordList = nullptr;
  DeleteBitmap(gZoneToolBitmap);
  DeleteBitmap(gCopyZoneBitmap);
  DeleteBitmap(gExtractZoneBitmap);
  if (gStopDdeServer != nullptr) gStopDdeServer();
  gInitDone = 0;
  gPlugInUnloaded = true;
  return true;
}
