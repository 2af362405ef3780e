// The host's menus, toolbar and modal state as the plug-in reaches them through the AcroView table.
#include <gtest/gtest.h>

#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

// Each test builds its own TestHost, so the menus, the toolbar and the modal state start afresh;
// Menus() reaches the host's reference bookkeeping.
class MenuEntriesTest : public ::testing::Test {
 protected:
  HostMenus& Menus() { return test.host().Menus(); }
  TestHost test;
};

TEST_F(MenuEntriesTest, AnItemLivesWhileReferencedOrHeldByAMenu) {
  const MenuBarHandle bar = CallHost<acroview::MenuBar>();
  // Acquiring by name takes a reference on Tools that lasts until its release at the end, so
  // OutstandingReferences reads 0 only after that release.
  const MenuHandle tools = CallHost<acroview::AcquireMenuByName>(bar, "Tools");
  const MenuItemHandle item = CallHost<acroview::NewMenuItem>("Mine", "Mine", nullptr, HostBool{0},
                                                              'm', kMenuControl, nullptr, 7u);
  CallHost<acroview::InsertMenuItem>(tools, item, 1);
  // This drops the item's only reference; what keeps it alive now is that Tools holds it at index
  // 1.
  CallHost<acroview::ReleaseMenuItem>(item);
  EXPECT_EQ(CallHost<acroview::MenuItemIndex>(tools, item), 1) << "held by its menu";

  // The lookup returns the same handle and takes a new reference, so the item survives its removal
  // below and its name can still be read.
  const MenuItemHandle again = CallHost<acroview::AcquireMenuItemByName>(bar, "Mine");
  EXPECT_EQ(again, item);
  CallHost<acroview::RemoveMenuItem>(again);
  EXPECT_EQ(CallHost<acroview::MenuItemIndex>(tools, again), -1);
  EXPECT_EQ(CallHost<base::StringFromAtom>(CallHost<acroview::MenuItemName>(again)),
            std::string("Mine"));
  CallHost<acroview::ReleaseMenuItem>(again);  // neither referenced nor held: gone
  // With neither a reference nor a menu left, the handle is dead, and using it again raises
  // kErrBadArgument.
  EXPECT_EQ(RunGuarded([&] { CallHost<acroview::ReleaseMenuItem>(again); }), kErrBadArgument);
  EXPECT_EQ(CallHost<acroview::AcquireMenuItemByName>(bar, "Mine"), nullptr);

  // Positions run from 0 to count - 1, so both -1 and the count itself give null.
  EXPECT_EQ(CallHost<acroview::AcquireMenuItemAt>(tools, -1), nullptr);
  EXPECT_EQ(CallHost<acroview::AcquireMenuItemAt>(tools, CallHost<acroview::MenuItemCount>(tools)),
            nullptr);
  CallHost<acroview::ReleaseMenu>(tools);
  EXPECT_EQ(Menus().OutstandingReferences(), 0);
  EXPECT_EQ(RunGuarded([&] { CallHost<acroview::ReleaseMenu>(tools); }), kErrBadArgument)
      << "no reference left";
}

TEST_F(MenuEntriesTest, ASubmenuGoesWithTheItemThatHoldsIt) {
  const MenuHandle sub = CallHost<acroview::NewMenu>("Sub", "Sub", 7u);
  const MenuItemHandle item =
      CallHost<acroview::NewMenuItem>("Sub", "", sub, HostBool{0}, char{0}, 0, nullptr, 7u);
  // Releasing the submenu's own reference leaves it alive, held by the item; releasing the item
  // then takes the submenu with it.
  CallHost<acroview::ReleaseMenu>(sub);
  EXPECT_EQ(CallHost<acroview::MenuItemCount>(sub), 0) << "held by its item";
  CallHost<acroview::ReleaseMenuItem>(item);
  EXPECT_EQ(RunGuarded([&] { CallHost<acroview::MenuItemCount>(sub); }), kErrBadArgument);
}

TEST_F(MenuEntriesTest, ButtonsGoBeforeTheirNeighbourAndRunTheirProcedures) {
  const ToolbarHandle bar = CallHost<acroview::Toolbar>();
  const ToolButtonHandle button =
      CallHost<acroview::NewToolButton>(AtomOf("mine"), nullptr, HostBool{0}, HostBool{0});
  const ToolButtonHandle end = CallHost<acroview::ToolButtonByName>(bar, AtomOf("endToolsGroup"));
  CallHost<acroview::InsertToolButton>(bar, button, HostBool{1}, end);
  // The procedures are captureless lambdas that the unary + turns into plain function pointers, so
  // the state they touch must be static.
  static int runs = 0;
  static bool enabled = false;
  CallHost<acroview::SetToolButtonExecute>(
      button, reinterpret_cast<HostProc>(+[](void*) { ++runs; }), nullptr);
  CallHost<acroview::SetToolButtonEnabled>(
      button, reinterpret_cast<HostProc>(+[](void*) -> HostBool { return enabled; }), nullptr);
  std::vector<std::string> names;
  for (const ToolButtonObject* b : test.host().Toolbar().Placed()) names.push_back(b->name);
  // The expected order puts mine directly before endToolsGroup, the neighbour it was inserted
  // against.
  EXPECT_EQ(names, (std::vector<std::string>{"open", "save", "hand", "select", "mine",
                                             "endToolsGroup", "zoomIn"}));
  // Run asks the enabled procedure first: while that returns false, the execute procedure is not
  // called and runs stays 0.
  EXPECT_EQ(test.host().Toolbar().Run("mine"), CommandResult::Disabled);
  enabled = true;
  EXPECT_EQ(test.host().Toolbar().Run("mine"), CommandResult::Done);
  EXPECT_EQ(runs, 1);
  test.host().Toolbar().ForgetProcedures();
  EXPECT_EQ(test.host().Toolbar().Run("mine"), CommandResult::NoProcedure);
}

TEST_F(MenuEntriesTest, ModalStatesNestAndEndWithTheirWindow) {
  ModalState& modal = test.host().Modal();
  const HostWindowHandle outer = CallHost<acroview::NewHostWindow>(3, 0, nullptr, 7u, nullptr);
  const HostWindowHandle inner = CallHost<acroview::NewHostWindow>(3, 0, nullptr, 7u, nullptr);
  CallHost<acroview::BeginModal>(outer);
  CallHost<acroview::ActivateHostWindow>(outer);
  CallHost<acroview::BeginModal>(inner);
  // EndModal ends only the innermost state, inner's, so outer's stays in force with outer active.
  CallHost<acroview::EndModal>();
  EXPECT_TRUE(modal.Modal());
  EXPECT_EQ(modal.Active(), outer);
  CallHost<acroview::DestroyHostWindow>(outer);
  EXPECT_FALSE(modal.Modal()) << "a destroyed window holds the host no longer";
  EXPECT_EQ(modal.Active(), nullptr);
  CallHost<acroview::EndModal>();
  CallHost<acroview::DestroyHostWindow>(inner);
  // A destroyed window's handle is refused, and no window is left counted.
  EXPECT_EQ(RunGuarded([&] { CallHost<acroview::BeginModal>(inner); }), kErrBadArgument);
  EXPECT_EQ(modal.WindowCount(), 0u);
}

}  // namespace
