/*
 * Checks the path and name helpers: the CMap folder derived from the module's folder, the install
 * folder read from the registry, and the names built from the product name. VESK_REGISTRY points
 * registry reads and writes at a file in a scratch folder, and removing that file gives each case
 * an empty registry.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win/Registry.h"
#include "plugin/shell/PlugInMenus.h"
#include "plugin/shell/PlugInPaths.h"
#include "plugin/zones/ZoneNames.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(PlugInPathsTest, TheCMapFolderReplacesTheHostsPlugInFolder) {
  const std::string deep = "/" + std::string(250, 'd');
  // An upper-case ACROBAT followed by a slash is replaced with Resource/Cmap under the same
  // parent, so /x/ACROBAT/PLUG_INS gives /x/Resource/Cmap; mixed case, a missing slash, or a
  // result too long for the buffer gives nothing.
  struct Case {
    std::string moduleFolder;
    const char* cmapFolder;  // null: none
  } const kCases[] = {
      {"/x/ACROBAT/PLUG_INS", "/x/Resource/Cmap"},
      {"/x/ACROBAT/", "/x/Resource/Cmap"},
      {"/x/Acrobat/Plug_ins", nullptr},
      {"/x/ACROBAT", nullptr},
      {deep + "/ACROBAT/plug_ins", nullptr},  // 252 characters kept, 265 with the CMap part
      {std::string(247, 'e') + "ACROBAT/p", nullptr},  // 260 characters with the terminator
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.moduleFolder);
    char folder[260];
    // Filled with 'x' so that a failure must still leave an empty string.
    std::memset(folder, 'x', sizeof folder);
    EXPECT_EQ(MakeCMapFolder(c.moduleFolder.c_str(), folder, sizeof folder),
              c.cmapFolder != nullptr);
    EXPECT_STREQ(folder, c.cmapFolder ? c.cmapFolder : "");
  }
  // The longest result that fits, 259 characters and its terminator.
  const std::string longest = std::string(246, 'e') + "ACROBAT/plug_ins";
  char folder[260];
  ASSERT_TRUE(MakeCMapFolder(longest.c_str(), folder, sizeof folder));
  // 246 characters plus the 13 of Resource/Cmap make 259, leaving one byte for the terminator.
  EXPECT_EQ(std::string(folder), std::string(246, 'e') + "Resource/Cmap");
}

TEST(PlugInPathsTest, OnlyAStringValueThatFitsIsTheInstallFolder) {
  ScratchFolder scratch;
  setenv("VESK_REGISTRY", scratch.File("registry").c_str(), 1);
  const char* kKey = "SOFTWARE\\QRN\\Vesk\\Paths";
  // ReadInstallFolder reads this key for company QRN and product Vesk. Only a string of at most
  // 259 characters is taken; a number or a 260-character string leaves the buffer empty.
  struct Case {
    const char* name;
    std::optional<RegistryValue> value;
    std::string folder;
  } const kCases[] = {
      {"absent", std::nullopt, ""},
      {"string", RegistryString("/opt/vesk"), "/opt/vesk"},
      {"number", RegistryDword(7), ""},
      {"259 characters", RegistryString(std::string(259, 'a')), std::string(259, 'a')},
      {"260 characters", RegistryString(std::string(260, 'a')), ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(scratch.File("registry"));
    if (c.value) {
      ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, kKey, "Install", *c.value));
    }
    char folder[260];
    std::memset(folder, 'x', sizeof folder);
    ReadInstallFolder("QRN", "Vesk", folder, sizeof folder);
    EXPECT_EQ(std::string(folder), c.folder);
  }
  unsetenv("VESK_REGISTRY");
  // With no install folder no file at the root is named.
  EXPECT_EQ(InstallFile("", "english.dic"), "");
  EXPECT_EQ(InstallFile("/opt/vesk", "english.dic"), "/opt/vesk/english.dic");
}

TEST(PlugInNamesTest, EveryRegisteredNameComesFromTheProductName) {
  const std::string longName(31, 'N');
  struct Case {
    std::string product;
    std::string prefix, subtype, selection;
  } const kCases[] = {
      {"Vesk", "QRNC:Vesk", "QRNC_VeskZone", "QRNC_VeskSelServer"},
      {"My Product", "QRNC:My_Product", "QRNC_My_ProductZone", "QRNC_My_ProductSelServer"},
      {" a  b ", "QRNC:_a__b_", "QRNC__a__b_Zone", "QRNC__a__b_SelServer"},
      {longName, "QRNC:" + longName, "QRNC_" + longName + "Zone", "QRNC_" + longName + "SelServer"},
  };
  // Each space becomes an underscore in all three names; the prefix starts with QRNC:, the zone
  // and selection names with QRNC_, and 31 characters come through whole.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.product);
    EXPECT_EQ(MakeMenuPrefix(c.product.c_str()), c.prefix);
    MakeZoneNames(c.product.c_str());
    EXPECT_EQ(gZoneSubtype, c.subtype);
    EXPECT_EQ(gSelServerName, c.selection);
  }
}

}  // namespace
