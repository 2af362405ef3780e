// AcroView menus, menu items, the toolbar and the modal state.
#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"

namespace {

// Both accessors resolve Host::Current() on every call, so each entry works on whichever host is
// current when it runs.
HostMenus& Menus() { return Host::Current().Menus(); }
HostToolbar& Toolbar() { return Host::Current().Toolbar(); }

// Only the host's own menu bar passes: a null handle or any other bar handle raises
// kErrBadArgument before the entry does anything else.
void CheckBar(MenuBarHandle bar) {
  if (bar == nullptr || bar != Menus().Bar()) Host::Raise(kErrBadArgument);
}
void CheckText(const char* text) {
  if (text == nullptr) Host::Raise(kErrBadArgument);
}

MenuBarHandle MenuBarEntry() { return Menus().Bar(); }
ToolbarHandle ToolbarEntry() { return Toolbar().Bar(); }

// A null name raises, but a name that no menu has gives a null handle. A found menu is handed out
// through AcquireMenu rather than as a bare pointer.
MenuHandle AcquireMenuByNameEntry(MenuBarHandle bar, const char* name) {
  CheckBar(bar);
  CheckText(name);
  MenuObject* menu = Menus().FindMenu(name);
  return menu == nullptr ? nullptr : Menus().AcquireMenu(*menu);
}

// Uses the same checks and the same null-on-unknown rule as the menu lookup, searching menu items
// by name.
MenuItemHandle AcquireItemByNameEntry(MenuBarHandle bar, const char* name) {
  CheckBar(bar);
  CheckText(name);
  MenuItemObject* item = Menus().FindItem(name);
  return item == nullptr ? nullptr : Menus().AcquireItem(*item);
}

MenuHandle NewMenuEntry(const char* title, const char* name, ExtensionId) {
  return Menus().NewMenu(title, name);
}
void ReleaseMenuEntry(MenuHandle menu) { Menus().ReleaseMenu(menu); }

std::int32_t ItemCountEntry(MenuHandle menu) {
  return static_cast<std::int32_t>(Menus().Menu(menu).items.size());
}

// An index outside 0..count-1 gives a null handle instead of raising: for a menu of three items,
// index 3 and index -1 both return null.
MenuItemHandle AcquireItemAtEntry(MenuHandle menu, std::int32_t index) {
  MenuObject& m = Menus().Menu(menu);
  if (index < 0 || index >= static_cast<std::int32_t>(m.items.size())) return nullptr;
  return Menus().AcquireItem(*m.items[index]);
}

// Linear search by object identity over this menu's own item list. An item that sits in another
// menu, or in none, gives -1.
std::int32_t ItemIndexEntry(MenuHandle menu, MenuItemHandle item) {
  MenuObject& m = Menus().Menu(menu);
  MenuItemObject& i = Menus().Item(item);
  for (std::size_t n = 0; n < m.items.size(); ++n) {
    if (m.items[n] == &i) return static_cast<std::int32_t>(n);
  }
  return -1;
}

// Both handles are resolved before Insert runs, and position is passed through unchanged for
// Insert to interpret.
void InsertItemEntry(MenuHandle menu, MenuItemHandle item, std::int32_t position) {
  Menus().Insert(Menus().Menu(menu), Menus().Item(item), position);
}

MenuItemHandle NewItemEntry(const char* title, const char* name, MenuHandle submenu, HostBool,
                            char key, std::int32_t flags, void*, ExtensionId owner) {
  return Menus().NewItem(title, name, submenu, key, flags, owner);
}

void ReleaseItemEntry(MenuItemHandle item) { Menus().ReleaseItem(item); }
void RemoveItemEntry(MenuItemHandle item) { Menus().Remove(Menus().Item(item)); }
// The item's stored name goes through the host's atom table on every call rather than being kept
// as an atom on the item.
Atom ItemNameEntry(MenuItemHandle item) {
  return Host::Current().Atoms().FromString(Menus().Item(item).name);
}

// One setter per procedure slot, picked by the slot's members.
template <HostProc CommandProcs::*Proc, void* CommandProcs::*Data>
void SetItemProcEntry(MenuItemHandle item, HostProc proc, void* data) {
  // Each instantiation writes one procedure slot and its matching data slot together, so a later
  // set for the same slot replaces both. Setting execute leaves enabled and marked as they were.
  CommandProcs& procs = Menus().Item(item).procs;
  procs.*Proc = proc;
  procs.*Data = data;
}

void CheckToolbar(ToolbarHandle bar) {
  if (bar == nullptr || bar != Toolbar().Bar()) Host::Raise(kErrBadArgument);
}

// The atom is turned back into text first. An atom with no text gives a null handle, and Find's
// object pointer is handed out directly as the button handle.
ToolButtonHandle ButtonByNameEntry(ToolbarHandle bar, Atom name) {
  CheckToolbar(bar);
  const char* text = Host::Current().Atoms().ToString(name);
  return text == nullptr ? nullptr : reinterpret_cast<ToolButtonHandle>(Toolbar().Find(text));
}

// A null other becomes a null neighbour for Insert. Any nonzero before counts as true, so 2
// behaves like 1.
void InsertButtonEntry(ToolbarHandle bar, ToolButtonHandle button, HostBool before,
                       ToolButtonHandle other) {
  CheckToolbar(bar);
  ToolButtonObject* next = other != nullptr ? &Toolbar().Button(other) : nullptr;
  Toolbar().Insert(Toolbar().Button(button), before != 0, next);
}

// Unlike the lookup by name, an atom with no text raises here instead of returning null.
ToolButtonHandle NewButtonEntry(Atom name, void* picture, HostBool, HostBool separator) {
  const char* text = Host::Current().Atoms().ToString(name);
  if (text == nullptr) Host::Raise(kErrBadArgument);
  return Toolbar().New(text, picture, separator != 0);
}

template <HostProc CommandProcs::*Proc, void* CommandProcs::*Data>
void SetButtonProcEntry(ToolButtonHandle button, HostProc proc, void* data) {
  CommandProcs& procs = Toolbar().Button(button).procs;
  procs.*Proc = proc;
  procs.*Data = data;
}
// CheckText refuses only null; the text is then assigned to the button's tooltip field.
void SetTooltipEntry(ToolButtonHandle button, const char* text) {
  CheckText(text);
  Toolbar().Button(button).tooltip = text;
}

// The modal and window entries forward straight to the host's ModalState, which owns the windows
// and the stack of modal ones.
void BeginModalEntry(HostWindowHandle window) { Host::Current().Modal().Begin(window); }
void EndModalEntry() { Host::Current().Modal().End(); }
HostWindowHandle NewWindowEntry(std::int32_t kind, std::int32_t, void*, ExtensionId,
                                void* platformWindow) {
  return Host::Current().Modal().New(kind, platformWindow);
}
void DestroyWindowEntry(HostWindowHandle window) { Host::Current().Modal().Destroy(window); }
void ActivateWindowEntry(HostWindowHandle window) { Host::Current().Modal().Activate(window); }

}  // namespace

// Binds each entry to its acroview slot in the served table. The three procedure setters for menu
// items and the three for buttons come from two templates, picked per slot by member pointers.
void ServeMenuEntries(ServedTable& table) {
  table.Serve<acroview::MenuBar>(&MenuBarEntry);
  table.Serve<acroview::Toolbar>(&ToolbarEntry);
  table.Serve<acroview::AcquireMenuByName>(&AcquireMenuByNameEntry);
  table.Serve<acroview::AcquireMenuItemByName>(&AcquireItemByNameEntry);
  table.Serve<acroview::NewMenu>(&NewMenuEntry);
  table.Serve<acroview::ReleaseMenu>(&ReleaseMenuEntry);
  table.Serve<acroview::MenuItemCount>(&ItemCountEntry);
  table.Serve<acroview::AcquireMenuItemAt>(&AcquireItemAtEntry);
  table.Serve<acroview::MenuItemIndex>(&ItemIndexEntry);
  table.Serve<acroview::InsertMenuItem>(&InsertItemEntry);
  table.Serve<acroview::NewMenuItem>(&NewItemEntry);
  table.Serve<acroview::ReleaseMenuItem>(&ReleaseItemEntry);
  table.Serve<acroview::RemoveMenuItem>(&RemoveItemEntry);
  table.Serve<acroview::MenuItemName>(&ItemNameEntry);
  table.Serve<acroview::SetMenuItemExecute>(
      &SetItemProcEntry<&CommandProcs::execute, &CommandProcs::executeData>);
  table.Serve<acroview::SetMenuItemEnabled>(
      &SetItemProcEntry<&CommandProcs::enabled, &CommandProcs::enabledData>);
  table.Serve<acroview::SetMenuItemMarked>(
      &SetItemProcEntry<&CommandProcs::marked, &CommandProcs::markedData>);
  table.Serve<acroview::ToolButtonByName>(&ButtonByNameEntry);
  table.Serve<acroview::InsertToolButton>(&InsertButtonEntry);
  table.Serve<acroview::NewToolButton>(&NewButtonEntry);
  table.Serve<acroview::SetToolButtonExecute>(
      &SetButtonProcEntry<&CommandProcs::execute, &CommandProcs::executeData>);
  table.Serve<acroview::SetToolButtonEnabled>(
      &SetButtonProcEntry<&CommandProcs::enabled, &CommandProcs::enabledData>);
  table.Serve<acroview::SetToolButtonMarked>(
      &SetButtonProcEntry<&CommandProcs::marked, &CommandProcs::markedData>);
  table.Serve<acroview::SetToolButtonTooltip>(&SetTooltipEntry);
  table.Serve<acroview::BeginModal>(&BeginModalEntry);
  table.Serve<acroview::EndModal>(&EndModalEntry);
  table.Serve<acroview::NewHostWindow>(&NewWindowEntry);
  table.Serve<acroview::DestroyHostWindow>(&DestroyWindowEntry);
  table.Serve<acroview::ActivateHostWindow>(&ActivateWindowEntry);
}
