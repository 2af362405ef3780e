// The extraction driver: the one road from a command to output. It checks the document, gathers the
// zones, chooses the destination and formats, rebuilds each zone's content into content items,
// joins paragraphs that run on from one zone into the next, writes one stream per format and
// finally writes a file or puts the streams on the clipboard.
#pragma once

#include <cstdint>

#include "plugin/zones/ZoneAnnot.h"

// kCommandCopyZones (32771): the selection to the clipboard.
constexpr std::int32_t kCommandSaveZones =
    32772;  // the selection to a file chosen in the save dialog
constexpr std::int32_t kCommandExtractAll = 32775;  // the zones of a page range, as the user chose
constexpr std::int32_t kCommandAutomationExtract =
    32778;  // every zone, for the automation's "extract"

// Runs one extraction. Failures are shown as messages and, for the automation, left in
// gAutomationStatus: -1 for a refused JPEG request, -3 for a document without zones, -2 for any
// other run that made no output.
void ExtractZones(std::int32_t command);

// Makes the zones' copy operation run the extraction to the clipboard.
void InstallExtraction();
