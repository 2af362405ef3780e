// Mirroring menu resources into a host menu, against the stand-in's menus.
#include <gtest/gtest.h>

#include "plugin/shell/PlugInMenus.h"
#include "tests/support/TestHost.h"

namespace {

class MenuMirrorTest : public ::testing::Test {
 protected:
  MenuMirrorTest() {
    // String resources 1 to 4 give the item names: command id 1 becomes QRNC:My_ProductItem1,
    // while an id with no string, such as 99, has no name.
    for (unsigned id : {1u, 2u, 3u, 4u}) {
      module.Add(kResString, ResourceId(id), kLangEnglish, "Item" + std::to_string(id));
    }
  }

  // Mirrors into "Extensions" and answers its tree.
  std::string Mirror(const MenuTemplate& menu, bool expected = true) {
    HostMenus& menus = test.host().Menus();
    MenuHandle extensions = menus.AcquireMenu(*menus.FindMenu("Extensions"));
    EXPECT_EQ(AddMenuFromResource(&module, extensions, &menu, "My Product", ""), expected);
    menus.ReleaseMenu(extensions);
    // Every handle the mirror acquires must be released, when it fails as well as when it
    // succeeds.
    EXPECT_EQ(menus.OutstandingReferences(), 0);
    // The lines between the "Extensions" menu and the next menu of the bar.
    const std::string tree = menus.Describe();
    const std::string start = "Extensions [Extensions]\n";
    // The slice relies on Help being the menu after Extensions in the host's bar.
    const std::size_t from = tree.find(start) + start.size();
    return tree.substr(from, tree.find("Help [Help]") - from);
  }

  TestHost test;
  CResourceModule module;
};

MenuTemplateItem Command(const char* text, unsigned id) { return {text, id, {}}; }
MenuTemplateItem Popup(const char* text, std::vector<MenuTemplateItem> items) {
  return {text, 0, std::move(items)};
}
// A value-initialised item is what the mirror treats as a separator.
const MenuTemplateItem kSeparator{};

TEST_F(MenuMirrorTest, MenusBecomeNamedItemsAndSubmenus) {
  // A popup named PI becomes the product's own submenu, named MainMenu after the prefix; any other
  // popup keeps its text and gets an empty name. Text after a tab is dropped and its key shown
  // lowercase, with 2 for the Ctrl combinations, 1 for Shift alone and nothing for F5. Leading
  // separators stay, runs collapse to one, and trailing ones go.
  struct Case {
    const char* name;
    MenuTemplate menu;
    const char* tree;
  } const kCases[] = {
      {"the product's popup",
       {Popup("PI", {Command("&One", 1), Command("Two", 2), kSeparator, Command("Three", 3),
                     kSeparator})},
       "  My Product [QRNC:My_ProductMainMenu]\n"
       "    &One [QRNC:My_ProductItem1]\n"
       "    Two [QRNC:My_ProductItem2]\n"
       "    - [sep]\n"
       "    Three [QRNC:My_ProductItem3]\n"},
      {"another popup",
       {Popup("Other", {Command("One", 1)})},
       "  Other []\n    One [QRNC:My_ProductItem1]\n"},
      {"accelerators",
       {Popup("PI", {Command("Paste\tCtrl+V", 3), Command("Open\tCtrl+Shift+O", 4),
                     Command("Up\tShift+U", 1), Command("Tab\tF5", 2)})},
       "  My Product [QRNC:My_ProductMainMenu]\n"
       "    Paste [QRNC:My_ProductItem3] (v 2)\n"
       "    Open [QRNC:My_ProductItem4] (o 2)\n"
       "    Up [QRNC:My_ProductItem1] (u 1)\n"
       "    Tab [QRNC:My_ProductItem2]\n"},
      {"separators in a row and at the end",
       {Popup("PI", {kSeparator, Command("One", 1), kSeparator, kSeparator, kSeparator,
                     Command("Two", 2), kSeparator, kSeparator})},
       "  My Product [QRNC:My_ProductMainMenu]\n"
       "    - [sep]\n"
       "    One [QRNC:My_ProductItem1]\n"
       "    - [sep]\n"
       "    Two [QRNC:My_ProductItem2]\n"},
      {"only separators",
       {Popup("PI", {kSeparator, kSeparator})},
       "  My Product [QRNC:My_ProductMainMenu]\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HostMenus& menus = test.host().Menus();
    // The fixture's host lives across all cases, so Extensions is emptied first or each tree would
    // also hold the previous case's items.
    while (!menus.FindMenu("Extensions")->items.empty())
      menus.Remove(*menus.FindMenu("Extensions")->items[0]);
    EXPECT_EQ(Mirror(c.menu), c.tree);
  }
}

TEST_F(MenuMirrorTest, TheHostsMenuLosesTheMirroredSeparatorsInARowAndAtTheEnd) {
  // Mirrored straight into Extensions, with no popup, the trailing separators are dropped all the
  // same.
  EXPECT_EQ(Mirror({Command("One", 1), kSeparator, kSeparator}), "  One [QRNC:My_ProductItem1]\n");
}

TEST_F(MenuMirrorTest, TheHostsOwnSeparatorsStay) {
  HostMenus& menus = test.host().Menus();
  for (const char* name : {"hostGroupEnd", "hostMenuEnd"}) {
    // Each separator is released right after insertion so the reference check in Mirror still sees
    // zero.
    const MenuItemHandle separator = menus.NewItem("-", name, nullptr, 0, 0, 0);
    menus.Insert(*menus.FindMenu("Extensions"), menus.Item(separator), kMenuEnd);
    menus.ReleaseItem(separator);
  }
  // The host's two separators stay side by side and the mirror's leading separator still follows
  // them, so only separators the mirror adds are collapsed.
  EXPECT_EQ(Mirror({kSeparator, Command("One", 1), kSeparator}),
            "  - [hostGroupEnd]\n  - [hostMenuEnd]\n  - [sep]\n  One [QRNC:My_ProductItem1]\n");
}

TEST_F(MenuMirrorTest, AMissingItemStringStopsTheMirrorAndKeepsTheItemsBefore) {
  // The mirror answers false at id 99 and keeps One, leaving out Two.
  EXPECT_EQ(Mirror({Command("One", 1), Command("Lost", 99), Command("Two", 2)}, false),
            "  One [QRNC:My_ProductItem1]\n");
}

}  // namespace
