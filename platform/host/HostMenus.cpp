/*
 * Keeps the host's menu tree as objects owned by two vectors, menus_ and items_, with bar_ listing
 * the top-level menus in order. Handles given to callers are the raw addresses of these objects,
 * and they are checked against the owning vectors before use. Items point to their menu through
 * parent, and menus point to the item that shows them through holder. After every release, removal
 * or take-away, Collect frees each object that is neither referenced nor held. FindMenu, FindItem
 * and Run search only what can be reached from the bar.
 */
#include "platform/host/HostMenus.h"

#include <algorithm>

#include "platform/host/Host.h"

namespace {

// A linear scan: a handle is accepted only when it equals the address of an object the vector
// still owns.
template <class T>
bool Holds(const std::vector<std::unique_ptr<T>>& objects, const void* handle) {
  return std::any_of(objects.begin(), objects.end(),
                     [&](const auto& o) { return o.get() == handle; });
}

}  // namespace

CommandResult RunCommand(const CommandProcs& procs) {
  // A missing execute procedure answers NoProcedure before the enabled test is ever called.
  if (procs.execute == nullptr) return CommandResult::NoProcedure;
  if (!CommandEnabled(procs)) return CommandResult::Disabled;
  // The stored procedure is cast back to its execute signature and is handed its data pointer
  // unchanged.
  reinterpret_cast<CommandExecuteProc>(procs.execute)(procs.executeData);
  return CommandResult::Done;
}

bool CommandEnabled(const CommandProcs& procs) {
  return procs.enabled == nullptr ||
         reinterpret_cast<CommandTestProc>(procs.enabled)(procs.enabledData) != 0;
}

bool CommandMarked(const CommandProcs& procs) {
  return procs.marked != nullptr &&
         reinterpret_cast<CommandTestProc>(procs.marked)(procs.markedData) != 0;
}

// Submenus hang from nameless items, and only the five menus put in bar_ get inBar, so Prefs and
// the two Help submenus live through their holder item. Extensions starts with no items.
HostMenus::HostMenus() {
  MenuObject& file = AddMenu("File", "File");
  AddItem(file, "Open...", "Open");
  AddItem(file, "Close", "Close");
  AddItem(file, "Save", "Save");
  MenuObject& edit = AddMenu("Edit", "Edit");
  AddItem(edit, "Copy", "Copy");
  MenuObject& prefs = AddMenu("Preferences", "Prefs");
  AddItem(prefs, "General...", "GeneralPrefs");
  // FindItem never matches an empty name, so this item cannot be found or run by name; it only
  // carries the submenu.
  AddItem(edit, "Preferences", "", &prefs);
  MenuObject& tools = AddMenu("Tools", "Tools");
  AddItem(tools, "Hand", "Hand");
  AddItem(tools, "Select Text", "Select");
  AddItem(tools, "Article", "Thread");
  MenuObject& extensions = AddMenu("Extensions", "Extensions");
  MenuObject& help = AddMenu("Help", "Help");
  MenuObject& guides = AddMenu("Extensions Help", "UsingExtensions");
  MenuObject& about = AddMenu("About Extensions", "AboutExtensions");
  AddItem(help, "Extensions Help", "", &guides);
  AddItem(help, "About Extensions", "", &about);
  bar_ = {&file, &edit, &tools, &extensions, &help};
  for (MenuObject* menu : bar_) menu->inBar = true;
}

HostMenus::~HostMenus() = default;

MenuBarHandle HostMenus::Bar() {
  // The bar's handle is the address of this object itself.
  return barPresent_ ? reinterpret_cast<MenuBarHandle>(this) : nullptr;
}

MenuObject& HostMenus::AddMenu(const std::string& title, const std::string& name) {
  menus_.push_back(std::make_unique<MenuObject>());
  menus_.back()->title = title;
  menus_.back()->name = name;
  return *menus_.back();
}

// The new item has no reference, so it lives only while its menu holds it.
MenuItemObject& HostMenus::AddItem(MenuObject& menu, const std::string& title,
                                   const std::string& name, MenuObject* submenu) {
  items_.push_back(std::make_unique<MenuItemObject>());
  MenuItemObject& item = *items_.back();
  item.title = title;
  item.name = name;
  item.submenu = submenu;
  if (submenu != nullptr) submenu->holder = &item;
  Insert(menu, item, kMenuEnd);
  return item;
}

namespace {

// Depth first through the bar's menus and their submenus.
template <class Visit>
bool Walk(const std::vector<MenuObject*>& menus, Visit&& visit) {
  // Each menu is visited once with a null item, then each of its items, each followed at once by
  // its submenu. The first true answer stops the whole walk.
  for (MenuObject* menu : menus) {
    if (visit(*menu, nullptr)) return true;
    for (MenuItemObject* item : menu->items) {
      if (visit(*menu, item)) return true;
      if (item->submenu != nullptr && Walk(std::vector<MenuObject*>{item->submenu}, visit))
        return true;
    }
  }
  return false;
}

}  // namespace

MenuObject* HostMenus::FindMenu(const std::string& name) {
  MenuObject* found = nullptr;
  Walk(bar_, [&](MenuObject& menu, MenuItemObject* item) {
    // With duplicate names, the first menu in depth-first order wins.
    if (item == nullptr && menu.name == name) found = &menu;
    return found != nullptr;
  });
  return found;
}

MenuItemObject* HostMenus::FindItem(const std::string& name) {
  MenuItemObject* found = nullptr;
  Walk(bar_, [&](MenuObject&, MenuItemObject* item) {
    if (item != nullptr && !name.empty() && item->name == name) found = item;
    return found != nullptr;
  });
  return found;
}

MenuObject& HostMenus::Menu(MenuHandle menu) {
  if (!Holds(menus_, menu)) Host::Raise(kErrBadArgument);
  return *reinterpret_cast<MenuObject*>(menu);
}

MenuItemObject& HostMenus::Item(MenuItemHandle item) {
  if (!Holds(items_, item)) Host::Raise(kErrBadArgument);
  return *reinterpret_cast<MenuItemObject*>(item);
}

// Counts the reference without checking the object; callers pass objects already checked by Menu
// or FindMenu.
MenuHandle HostMenus::AcquireMenu(MenuObject& menu) {
  ++menu.references;
  return &menu;
}

MenuItemHandle HostMenus::AcquireItem(MenuItemObject& item) {
  ++item.references;
  return &item;
}

MenuHandle HostMenus::NewMenu(const char* title, const char* name) {
  if (title == nullptr || name == nullptr) Host::Raise(kErrBadArgument);
  // The new menu is outside the bar and held by nothing, so releasing its one reference frees it
  // unless it has become a submenu by then.
  return AcquireMenu(AddMenu(title, name));
}

MenuItemHandle HostMenus::NewItem(const char* title, const char* name, MenuHandle submenu, char key,
                                  std::int32_t flags, ExtensionId owner) {
  if (title == nullptr || name == nullptr) Host::Raise(kErrBadArgument);
  MenuObject* sub = submenu != nullptr ? &Menu(submenu) : nullptr;
  // A menu may have only one holder: a menu already in the bar or already another item's submenu
  // is refused.
  if (sub != nullptr && (sub->holder != nullptr || sub->inBar)) Host::Raise(kErrBadArgument);
  // The item is not put in any menu; until Insert places it, only its reference keeps it alive.
  items_.push_back(std::make_unique<MenuItemObject>());
  MenuItemObject& item = *items_.back();
  item.title = title;
  item.name = name;
  item.submenu = sub;
  item.key = key;
  item.flags = flags;
  item.owner = owner;
  if (sub != nullptr) sub->holder = &item;
  return AcquireItem(item);
}

void HostMenus::ReleaseMenu(MenuHandle menu) {
  MenuObject& m = Menu(menu);
  // A release without a matching acquire is refused, so counts never go negative.
  if (m.references == 0) Host::Raise(kErrBadArgument);
  --m.references;
  Collect();
}

void HostMenus::ReleaseItem(MenuItemHandle item) {
  MenuItemObject& i = Item(item);
  if (i.references == 0) Host::Raise(kErrBadArgument);
  --i.references;
  Collect();
}

void HostMenus::Insert(MenuObject& menu, MenuItemObject& item, std::int32_t position) {
  // Detaching first keeps an item in one menu only. Moving it within the same menu shrinks size
  // before the position is clamped.
  Detach(item);
  const auto size = static_cast<std::int32_t>(menu.items.size());
  // A position outside 0..size appends. With 3 items, position 5 or -1 gives index 3.
  const std::int32_t at = position < 0 || position > size ? size : position;
  menu.items.insert(menu.items.begin() + at, &item);
  item.parent = &menu;
}

void HostMenus::Detach(MenuItemObject& item) {
  if (item.parent == nullptr) return;
  std::erase(item.parent->items, &item);
  item.parent = nullptr;
}

void HostMenus::Remove(MenuItemObject& item) {
  Detach(item);
  Collect();
}

void HostMenus::Collect() {
  // The scan restarts after each erase, because erasing invalidates the iterators. A menu is
  // looked at only in a pass that freed no item.
  for (bool removed = true; removed;) {
    removed = false;
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      MenuItemObject& item = **it;
      if (item.references > 0 || item.parent != nullptr) continue;
      // Freeing an item lets go of its submenu, which a later pass may then free.
      if (item.submenu != nullptr) item.submenu->holder = nullptr;
      items_.erase(it);
      removed = true;
      break;
    }
    for (auto it = menus_.begin(); !removed && it != menus_.end(); ++it) {
      MenuObject& menu = **it;
      if (menu.references > 0 || menu.holder != nullptr || menu.inBar) continue;
      // Freeing a menu orphans its items, so those without references are freed in later passes.
      for (MenuItemObject* item : menu.items) item->parent = nullptr;
      menus_.erase(it);
      removed = true;
    }
  }
}

CommandResult HostMenus::Run(const std::string& name) {
  MenuItemObject* item = FindItem(name);
  // NotFound covers items that exist but cannot be reached from the bar.
  return item == nullptr ? CommandResult::NotFound : RunCommand(item->procs);
}

int HostMenus::OutstandingReferences() const {
  int count = 0;
  for (const auto& menu : menus_) count += menu->references;
  for (const auto& item : items_) count += item->references;
  return count;
}

void HostMenus::ForgetProcedures() {
  // This clears every item, the host's own included.
  for (const auto& item : items_) item->procs = CommandProcs{};
}

void HostMenus::TakeAway(const std::string& name) {
  // A name that belongs to both a menu and an item takes away the menu. Detaching its holder item
  // lets Collect free that item, and then the menu itself once it is unreferenced.
  if (MenuObject* menu = FindMenu(name)) {
    if (menu->holder != nullptr) Detach(*menu->holder);
    std::erase(bar_, menu);
    menu->inBar = false;
  } else if (MenuItemObject* item = FindItem(name)) {
    Detach(*item);
  }
  Collect();
}

std::string HostMenus::Describe() const {
  std::string out;
  for (const MenuObject* menu : bar_) DescribeMenu(*menu, 0, out);
  return out;
}

void HostMenus::DescribeMenu(const MenuObject& menu, int depth, std::string& out) const {
  // Indents two spaces per level. A submenu's holder item prints no line of its own: Edit's
  // Preferences item appears as "  Preferences [Prefs]" followed by "    General...
  // [GeneralPrefs]".
  out += std::string(2 * depth, ' ') + menu.title + " [" + menu.name + "]\n";
  for (const MenuItemObject* item : menu.items) {
    if (item->submenu != nullptr) {
      DescribeMenu(*item->submenu, depth + 1, out);
      continue;
    }
    out += std::string(2 * depth + 2, ' ') + item->title + " [" + item->name + "]";
    // An item with shortcut key K and flags 3 ends with " (K 3)".
    if (item->key != 0)
      out += " (" + std::string(1, item->key) + " " + std::to_string(item->flags) + ")";
    out += "\n";
  }
}
