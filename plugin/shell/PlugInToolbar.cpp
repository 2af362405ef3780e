/*
 * Adds a separator and three buttons to the host toolbar, each placed before the "endToolsGroup"
 * button. Each ButtonRow gives a name suffix, the bitmap init loaded, a tooltip string id, the
 * procedures and a client data value. The two extraction buttons pass command ids 32771 and 32772
 * to ExtractZonesCommand, as the matching menu items do. A failing button stops the loop and
 * leaves the earlier buttons in place.
 */
#include "plugin/shell/PlugInToolbar.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/shell/CommandProcs.h"
#include "plugin/shell/PlugInMenus.h"

namespace {

struct ButtonRow {
  const char* suffix;
  GdiHandle picture;
  unsigned tooltip;
  CommandExecuteProc execute;
  std::uintptr_t clientData;
  CommandTestProc enabled;
  CommandTestProc marked;
};

void InsertBeforeEnd(ToolbarHandle bar, ToolButtonHandle button) {
  const ToolButtonHandle end = CallHost<acroview::ToolButtonByName>(bar, AtomOf("endToolsGroup"));
  // Every button goes before the same end marker, so buttons added later follow the ones added
  // earlier.
  CallHost<acroview::InsertToolButton>(bar, button, HostBool{1}, end);
}

bool MakeButton(ModuleHandle module, ToolbarHandle bar, const ButtonRow& row,
                const char* productName) {
  const std::string name = MakeMenuPrefix(productName) + row.suffix;
  const ToolButtonHandle button = CallHost<acroview::NewToolButton>(
      AtomOf(name.c_str()), row.picture, HostBool{0}, HostBool{0});
  if (button == nullptr) return false;
  char format[256];
  // The tooltip stays empty when the string resource is missing, and the button is still made.
  char tooltip[256] = "";
  if (LoadResourceString(module, row.tooltip, format, sizeof format) != 0) {
    std::snprintf(tooltip, sizeof tooltip, format, productName);
  }
  CallHost<acroview::SetToolButtonTooltip>(button, tooltip);
  void* clientData = reinterpret_cast<void*>(row.clientData);
  CallHost<acroview::SetToolButtonExecute>(button, WrapForHost(row.execute), clientData);
  // Every row has an enabled test; only the marked test is optional.
  CallHost<acroview::SetToolButtonEnabled>(button, WrapForHost(row.enabled), clientData);
  if (row.marked != nullptr)
    CallHost<acroview::SetToolButtonMarked>(button, WrapForHost(row.marked), clientData);
  InsertBeforeEnd(bar, button);
  return true;
}

}  // namespace

bool MakeToolbarButtons(ModuleHandle module, const char* productName) {
  const ToolbarHandle bar = CallHost<acroview::Toolbar>();
  if (bar == nullptr) return false;
  // Made with no picture and the last flag set, this is the separator placed ahead of the three
  // buttons.
  const ToolButtonHandle separator =
      CallHost<acroview::NewToolButton>(AtomOf(""), nullptr, HostBool{0}, HostBool{1});
  if (separator == nullptr) return false;
  InsertBeforeEnd(bar, separator);
  const ButtonRow kButtons[] = {
      {"ZoneButton", gZoneToolBitmap, 32801, &ActivateZoneTool, 0, &IsZoneToolEnabled,
       &IsZoneToolActive},
      {"CopyZoneButton", gCopyZoneBitmap, 32802, &ExtractZonesCommand, 32771, &IsZoneCommandEnabled,
       nullptr},
      {"ExtractZoneButton", gExtractZoneBitmap, 32803, &ExtractZonesCommand, 32772,
       &IsZoneCommandEnabled, nullptr},
  };
  for (const ButtonRow& row : kButtons) {
    if (!MakeButton(module, bar, row, productName)) return false;
  }
  return true;
}
