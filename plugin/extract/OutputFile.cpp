/*
 * Decides where a file extraction goes and in which format slot. FilterSlots picks the formats
 * that fit: the bitmap alone for one graphic zone, otherwise the four text and RTF slots, keeping
 * each only when it is offered. ChooseOutputFile then takes one of two paths. The automation path
 * uses the request's path and format and makes the path's folder first. The dialog path builds the
 * filter text from the same list and maps the chosen filter back onto it. Both paths end in the
 * same slot check.
 */
#include "plugin/extract/OutputFile.h"

#include <vector>

#include "platform/mfc/FileDialog.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/PathSplit.h"
#include "plugin/base/Preferences.h"
#include "plugin/extract/AutomationRequest.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/extract/OutputFormats.h"
#include "plugin/zones/ZoneAnnot.h"

namespace {

bool IsOneGraphicZone(int zoneCount, int commonType) {
  return zoneCount == 1 && commonType == ZONE_GRAPHIC;
}

// The slots of the dialog's filters, in filter order.
std::vector<int> FilterSlots(int zoneCount, int commonType) {
  const std::vector<int> candidates =
      IsOneGraphicZone(zoneCount, commonType)
          ? std::vector<int>{OUT_BITMAP}
          : std::vector<int>{OUT_ANSI_TEXT, OUT_OEM_TEXT, OUT_UNICODE_TEXT, OUT_RTF};
  std::vector<int> slots;
  for (int slot : candidates) {
    if (IsSlotOffered(slot)) slots.push_back(slot);
  }
  return slots;
}

// The automation's slot by its format, the path changed for a bitmap or JPEG of one graphic zone.
int AutomationSlot(const std::vector<int>& filters, bool oneGraphic, std::string* path) {
  switch (gAutomationFormat) {
    // Plain text takes the first fitting slot, which is ANSI text when it is offered. For one
    // graphic zone the list holds only the bitmap, so the bitmap is taken and the path keeps its
    // extension.
    case AUTOMATION_TEXT: return filters.empty() ? OUT_NONE : filters.front();
    case AUTOMATION_RTF_OR_BITMAP:
      if (!oneGraphic) return OUT_RTF;
      *path = ReplaceExtension(*path, "bmp");
      return OUT_BITMAP;
    case AUTOMATION_JPEG:
      // JPEG is only for one graphic zone. The slot stays the bitmap and the path ends in .jpg.
      if (!oneGraphic) return OUT_NONE;
      *path = ReplaceExtension(*path, "jpg");
      return OUT_BITMAP;
    default: return OUT_NONE;
  }
}

}  // namespace

void MakeFolderOf(const std::string& path) {
  const PathParts parts = SplitPath(path);
  const std::string folder = parts.drive + parts.folder;
  // Only one level is made, and a path with neither drive nor folder makes nothing.
  if (!folder.empty()) MakeFolderAt(folder, 0777);
}

std::string ReplaceExtension(const std::string& path, const char* extension) {
  const PathParts parts = SplitPath(path);
  return parts.drive + parts.folder + parts.name + "." + extension;
}

bool ChooseOutputFile(const std::string& defaultName, int zoneCount, int commonType, int* slot,
                      std::string* path, std::int32_t command) {
  const std::vector<int> filters = FilterSlots(zoneCount, commonType);
  if (command == kCommandAutomationExtract) {
    *path = gAutomationPath;
    MakeFolderOf(*path);
    *slot = AutomationSlot(filters, IsOneGraphicZone(zoneCount, commonType), path);
  } else {
    if (filters.empty()) return false;
    std::string filterText;
    // Each filter adds "Name (*.ext)|*.ext|" and the last "|" ends the list. The dialog's filter 1
    // is therefore filters[0].
    for (int filter : filters) filterText += SlotFilter(filter);
    filterText += "|";
    CFileDialog dialog(false, "txt", defaultName.c_str(),
                       kFileOverwritePrompt | kFileHideReadOnly | kFileNoChangeDir,
                       filterText.c_str());
    dialog.SetInitialFolder(gPrefs.OutputDir);
    if (dialog.DoModal() != kIdDialogOk) return false;
    *path = dialog.PathName();
    // The dialog counts filters from 1. An index outside the list gives OUT_NONE, which the final
    // check refuses.
    const int index = dialog.FilterIndex();
    *slot = index >= 1 && index <= static_cast<int>(filters.size()) ? filters[index - 1] : OUT_NONE;
  }
  // This also guards the automation. OUT_NONE (6) is not below kOutputSlotCount (5), so a JPEG
  // request for several zones, or an unknown format, answers false.
  return *slot >= OUT_ANSI_TEXT && *slot < kOutputSlotCount && IsSlotOffered(*slot);
}
