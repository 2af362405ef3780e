/*
 * Creates the plug-in's entries in the host menu bar. MakeMenuItems adds four single items from a
 * table; each title is formatted from a string resource and each name carries the "QRNC:" prefix.
 * MakeZoneMenu mirrors a menu resource into "Extensions" through MirrorMenu, which recurses into
 * popups, then looks up three of the mirrored items by name and attaches the extraction
 * procedures. Each host menu or item handle sits in a HostReference, so it is released on every
 * return path, including a raise. Any failing step answers false at once and leaves the earlier
 * items in the menus.
 */
#include "plugin/shell/PlugInMenus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "plugin/base/WrappedProcs.h"
#include "plugin/shell/CommandProcs.h"
#include "plugin/shell/HostHandles.h"

namespace {

constexpr int kTextSize = 256;
constexpr std::size_t kAcceleratorSize = 31;

std::string MakeName(const char* prefix, const char* productName, const char* suffix) {
  // Example: ("QRNC:", "My Product", "") gives "QRNC:My_Product"; blanks anywhere, prefix and
  // suffix included, become underscores.
  std::string name = std::string(prefix) + productName + suffix;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// The string resource formatted with the product name; empty when there is no such string.
std::string FormattedString(ModuleHandle module, unsigned id, const char* productName) {
  char format[kTextSize];
  if (LoadResourceString(module, id, format, sizeof format) == 0) return {};
  char text[kTextSize];
  // The resource string serves as the format, so a %s in it takes the product name.
  std::snprintf(text, sizeof text, format, productName);
  return text;
}

// The prefix + the item string of the id; empty when there is no such string.
std::string ItemName(ModuleHandle module, unsigned id, const std::string& prefix) {
  char text[kTextSize];
  if (LoadResourceString(module, id, text, sizeof text) == 0) return {};
  return prefix + text;
}

// One row per single item: the host menu name, the title string id, the name suffix after the
// prefix, and the execute, enabled and marked procedures, where the last two may be null.
struct SingleItem {
  const char* menu;
  unsigned title;
  const char* suffix;
  CommandExecuteProc execute;
  CommandTestProc enabled;
  CommandTestProc marked;
};

// The position after "Thread" in "Tools"; the end when the host has no such item there.
std::int32_t PositionAfterThread(MenuBarHandle bar, MenuHandle tools) {
  MenuItemReference thread(CallHost<acroview::AcquireMenuItemByName>(bar, "Thread"));
  if (!thread) return kMenuEnd;
  const std::int32_t index = CallHost<acroview::MenuItemIndex>(tools, thread.get());
  // Example: "Thread" at index 3 puts the new item at 4; a negative index from the host falls back
  // to the end.
  return index < 0 ? kMenuEnd : index + 1;
}

bool MakeMenuItem(ModuleHandle module, MenuBarHandle bar, const SingleItem& row,
                  const char* productName) {
  MenuReference menu(CallHost<acroview::AcquireMenuByName>(bar, row.menu));
  if (!menu) return false;
  const std::string title = FormattedString(module, row.title, productName);
  const std::string name = MakeMenuPrefix(productName) + row.suffix;
  // An empty title means the string resource is missing, and no item is made.
  if (title.empty()) return false;
  MenuItemReference item(CallHost<acroview::NewMenuItem>(
      title.c_str(), name.c_str(), nullptr, HostBool{0}, char{0}, 0, nullptr, gPlugInId));
  if (!item) return false;
  CallHost<acroview::SetMenuItemExecute>(item.get(), WrapForHost(row.execute), nullptr);
  if (row.enabled != nullptr)
    CallHost<acroview::SetMenuItemEnabled>(item.get(), WrapForHost(row.enabled), nullptr);
  if (row.marked != nullptr)
    CallHost<acroview::SetMenuItemMarked>(item.get(), WrapForHost(row.marked), nullptr);
  // Only items for "Tools" go after "Thread"; every other menu gets its item appended.
  const bool tools = std::string_view(row.menu) == "Tools";
  CallHost<acroview::InsertMenuItem>(menu.get(), item.get(),
                                     tools ? PositionAfterThread(bar, menu.get()) : kMenuEnd);
  return true;
}

bool AddItem(MenuHandle menu, const char* title, const char* name, MenuHandle submenu, char key,
             std::int32_t flags) {
  MenuItemReference item(CallHost<acroview::NewMenuItem>(title, name, submenu, HostBool{0}, key,
                                                         flags, nullptr, gPlugInId));
  if (!item) return false;
  CallHost<acroview::InsertMenuItem>(menu, item.get(), kMenuEnd);
  return true;
}

bool AddCommand(ModuleHandle module, MenuHandle menu, const MenuTemplateItem& entry,
                std::string title, const std::string& prefix) {
  char key = 0;
  std::int32_t flags = 0;
  if (const std::size_t tab = title.find('\t'); tab != std::string::npos) {
    // Example: "Copy\tCtrl+C" gives the title "Copy", the accelerator "Ctrl+C", the control flag
    // and the key 'c'; at most 31 characters after the tab are read.
    const std::string accelerator = title.substr(tab + 1, kAcceleratorSize);
    title.erase(tab);
    // Ctrl takes precedence over Shift, so at most one flag is set; text with neither leaves no
    // key.
    if (accelerator.find("Ctrl") != std::string::npos) {
      flags = kMenuControl;
    } else if (accelerator.find("Shift") != std::string::npos) {
      flags = kMenuShift;
    }
    if (flags != 0 && !accelerator.empty()) {
      // The key is the accelerator's last character, lower-cased through unsigned char so tolower
      // stays defined for high bytes.
      key = static_cast<char>(std::tolower(static_cast<unsigned char>(accelerator.back())));
    }
  }
  const std::string name = ItemName(module, entry.id, prefix);
  return !name.empty() && AddItem(menu, title.c_str(), name.c_str(), nullptr, key, flags);
}

// Removes a separator that follows a separator, and one that ends the menu. Only the mirror's own
// separators are named "sep", so those the host placed in its menus stay.
void RemoveExtraSeparators(MenuHandle menu) {
  const Atom sep = AtomOf("sep");
  bool previousSeparator = false;
  // The count is read again on each pass because removals shrink the menu. After a removal, i
  // stays put so the item that moved into slot i is checked next.
  for (std::int32_t i = 0; i < CallHost<acroview::MenuItemCount>(menu);) {
    MenuItemReference item(CallHost<acroview::AcquireMenuItemAt>(menu, i));
    if (!item) break;
    const bool separator = CallHost<acroview::MenuItemName>(item.get()) == sep;
    if (separator && previousSeparator) {
      CallHost<acroview::RemoveMenuItem>(item.get());
      continue;
    }
    previousSeparator = separator;
    ++i;
  }
  const std::int32_t count = CallHost<acroview::MenuItemCount>(menu);
  // An empty menu has no last item to check.
  if (count == 0) return;
  MenuItemReference last(CallHost<acroview::AcquireMenuItemAt>(menu, count - 1));
  if (last && CallHost<acroview::MenuItemName>(last.get()) == sep)
    CallHost<acroview::RemoveMenuItem>(last.get());
}

bool MirrorMenu(ModuleHandle module, MenuHandle hostMenu, const MenuTemplate& menu,
                const char* productName, const char* substitution) {
  const std::string prefix = MakeMenuPrefix(productName);
  constexpr std::size_t kTitleSize = 255;
  for (std::size_t position = 0; position < menu.size(); ++position) {
    const MenuTemplateItem& entry = menu[position];
    // Titles are converted from the resource text and capped at 255 characters before the
    // substitution.
    std::string title = ResourceTextInAnsi(entry.text).substr(0, kTitleSize);
    if (substitution != nullptr) title = SubstituteFirst(std::move(title), substitution);
    if (!entry.popup.empty()) {
      // A popup titled "PI" becomes the main submenu, titled with the product name and named
      // prefix + "MainMenu"; other submenus get an empty name.
      const bool main = title == "PI";
      const std::string subTitle = main ? std::string(productName) : title;
      const std::string subName = main ? prefix + "MainMenu" : std::string();
      MenuReference submenu(
          CallHost<acroview::NewMenu>(subTitle.c_str(), subName.c_str(), gPlugInId));
      // The submenu is filled before it is added to hostMenu, and its reference is released when
      // this iteration ends.
      if (!submenu || !MirrorMenu(module, submenu.get(), entry.popup, productName, substitution) ||
          !AddItem(hostMenu, subTitle.c_str(), "", submenu.get(), 0, 0)) {
        return false;
      }
    } else if (entry.IsSeparator()) {
      if (!AddItem(hostMenu, "-", "sep", nullptr, 0, 0)) return false;
    } else if (!AddCommand(module, hostMenu, entry, title, prefix)) {
      return false;
    }
  }
  // The separator cleanup runs once per mirrored menu after all its entries, so each nested
  // submenu is cleaned by its own recursive call.
  RemoveExtraSeparators(hostMenu);
  return true;
}

// Entry chooses which host setter gets proc and clientData, so the execute and enabled variants
// share the lookup.
template <class Entry>
bool SetItemProc(ModuleHandle module, MenuBarHandle bar, unsigned itemId, const char* productName,
                 HostProc proc, void* clientData) {
  if (bar == nullptr) return false;
  const std::string name = ItemName(module, itemId, MakeMenuPrefix(productName));
  if (name.empty()) return false;
  MenuItemReference item(CallHost<acroview::AcquireMenuItemByName>(bar, name.c_str()));
  if (!item) return false;
  CallHost<Entry>(item.get(), proc, clientData);
  return true;
}

}  // namespace

std::string MakeMenuPrefix(const char* productName) { return MakeName("QRNC:", productName, ""); }

bool MakeMenuItems(ModuleHandle module, const char* productName) {
  const SingleItem kItems[] = {
      {"AboutExtensions", 32903, "About", &ShowAboutBox, nullptr, nullptr},
      {"Prefs", 32902, "Preferences", &ShowPreferences, nullptr, nullptr},
      {"UsingExtensions", 32901, "Help", &ShowOnlineGuide, nullptr, nullptr},
      {"Tools", 32900, "Zone", &ActivateZoneTool, &IsZoneToolEnabled, &IsZoneToolActive},
  };
  const MenuBarHandle bar = CallHost<acroview::MenuBar>();
  if (bar == nullptr) return false;
  // all_of stops at the first item that fails, so the rows after it are not tried.
  return std::all_of(std::begin(kItems), std::end(kItems), [&](const SingleItem& row) {
    return MakeMenuItem(module, bar, row, productName);
  });
}

bool AddMenuFromResource(ModuleHandle module, MenuHandle hostMenu, const MenuTemplate* menu,
                         const char* productName, const char* substitution) {
  if (hostMenu == nullptr || menu == nullptr) return false;
  return MirrorMenu(module, hostMenu, *menu, productName, substitution);
}

bool SetMenuItemExecuteProc(ModuleHandle module, MenuBarHandle bar, unsigned itemId,
                            const char* productName, HostProc proc, void* clientData) {
  return SetItemProc<acroview::SetMenuItemExecute>(module, bar, itemId, productName, proc,
                                                   clientData);
}

bool SetMenuItemEnabledProc(ModuleHandle module, MenuBarHandle bar, unsigned itemId,
                            const char* productName, HostProc proc, void* clientData) {
  return SetItemProc<acroview::SetMenuItemEnabled>(module, bar, itemId, productName, proc,
                                                   clientData);
}

bool MakeZoneMenu(ModuleHandle module, const char* productName) {
  const MenuBarHandle bar = CallHost<acroview::MenuBar>();
  if (bar == nullptr) return false;
  {
    MenuReference extensions(CallHost<acroview::AcquireMenuByName>(bar, "Extensions"));
    if (!AddMenuFromResource(module, extensions.get(), FindMenuResource(module, 131), productName,
                             "")) {
      return false;
    }
  }
  const struct {
    unsigned id;
    CommandTestProc enabled;
  } kCommands[] = {{32771, &IsZoneCommandEnabled},
                   {32772, &IsZoneCommandEnabled},
                   {32775, &IsExtractAllEnabled}};
  for (const auto& command : kCommands) {
    // The command id also serves as the client data, which ExtractZonesCommand turns back into the
    // id.
    void* clientData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.id));
    if (!SetMenuItemExecuteProc(module, bar, command.id, productName,
                                WrapForHost(&ExtractZonesCommand), clientData) ||
        !SetMenuItemEnabledProc(module, bar, command.id, productName, WrapForHost(command.enabled),
                                clientData)) {
      return false;
    }
  }
  return true;
}
