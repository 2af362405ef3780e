// The data of a drag of the selected zones: renders the format a drop target asks for, when it
// asks, from the selection of the active document view at that moment.
#pragma once

#include "platform/mfc/OleDataSource.h"

class CZoneDataSource : public COleDataSource {
 protected:
  // While the left button is still down, a fixed placeholder of the format; after the drop the
  // selected zones extracted in that one format (no continuous zones absorbed, no progress window).
  // A block the target supplies is filled, made larger when needed, or the render answers false.
  bool OnRenderGlobalData(const FormatEtc& request, GlobalHandle* block) override;
};
