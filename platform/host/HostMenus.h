// The host's menu bar: menus, items and submenus, reference-counted. An object lives while it is
// referenced or held (by the bar, by the menu it stands in, or by the item whose submenu it is).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/hostapi/AcroView.h"

struct CommandProcs {
  HostProc execute = nullptr;
  void* executeData = nullptr;
  HostProc enabled = nullptr;
  void* enabledData = nullptr;
  HostProc marked = nullptr;
  void* markedData = nullptr;
};

struct MenuItemObject {
  std::string title;
  std::string name;
  MenuObject* submenu = nullptr;
  char key = 0;
  std::int32_t flags = 0;
  ExtensionId owner = 0;
  CommandProcs procs;
  MenuObject* parent = nullptr;
  int references = 0;
};

struct MenuObject {
  std::string title;
  std::string name;
  std::vector<MenuItemObject*> items;
  MenuItemObject* holder = nullptr;
  bool inBar = false;
  int references = 0;
};

// What a command procedure answered when the host ran it.
enum class CommandResult { Done, Disabled, NoProcedure, NotFound };

// Runs the execute procedure when the enabled test (if any) allows it.
CommandResult RunCommand(const CommandProcs& procs);
// A missing test answers true for enabled and false for marked.
bool CommandEnabled(const CommandProcs& procs);
bool CommandMarked(const CommandProcs& procs);

class HostMenus {
 public:
  // The stand-in's own menus: File, Edit (with the Prefs submenu), Tools (Hand, Select, Thread),
  // Extensions, and Help (with the UsingExtensions and AboutExtensions submenus).
  HostMenus();
  ~HostMenus();
  HostMenus(const HostMenus&) = delete;
  HostMenus& operator=(const HostMenus&) = delete;

  MenuBarHandle Bar();  // null once the bar was taken away
  // Null, without a reference, when absent.
  MenuObject* FindMenu(const std::string& name);
  MenuItemObject* FindItem(const std::string& name);

  // These raise kErrBadArgument for a handle of no live object.
  MenuObject& Menu(MenuHandle menu);
  MenuItemObject& Item(MenuItemHandle item);

  MenuHandle AcquireMenu(MenuObject& menu);
  MenuItemHandle AcquireItem(MenuItemObject& item);
  MenuHandle NewMenu(const char* title, const char* name);
  MenuItemHandle NewItem(const char* title, const char* name, MenuHandle submenu, char key,
                         std::int32_t flags, ExtensionId owner);
  void ReleaseMenu(MenuHandle menu);
  void ReleaseItem(MenuItemHandle item);
  void Insert(MenuObject& menu, MenuItemObject& item, std::int32_t position);
  void Remove(MenuItemObject& item);

  // Runs the item's execute procedure when its enabled test (if any) allows it.
  CommandResult Run(const std::string& name);
  // The references handed out and not given back.
  int OutstandingReferences() const;
  // Forgets the plug-in's procedures (the stand-in's own items have none), so nothing calls into a
  // plug-in after it was unloaded.
  void ForgetProcedures();
  // Test set-ups: a menu bar without a menu or an item, or with no menu bar at all.
  void TakeAway(const std::string& name);
  void TakeAwayBar() { barPresent_ = false; }
  // The tree as indented lines: "title [name]", with "(key flags)" for a shortcut.
  std::string Describe() const;

 private:
  MenuObject& AddMenu(const std::string& title, const std::string& name);
  MenuItemObject& AddItem(MenuObject& menu, const std::string& title, const std::string& name,
                          MenuObject* submenu = nullptr);
  void Detach(MenuItemObject& item);
  void Collect();
  void DescribeMenu(const MenuObject& menu, int depth, std::string& out) const;

  std::vector<std::unique_ptr<MenuObject>> menus_;
  std::vector<std::unique_ptr<MenuItemObject>> items_;
  std::vector<MenuObject*> bar_;
  bool barPresent_ = true;
};
