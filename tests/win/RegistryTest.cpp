#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "tests/support/ScratchFolder.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1); }
  void TearDown() override { unsetenv("VESK_REGISTRY"); }

  ScratchFolder folder;
};

TEST_F(RegistryTest, ValuesKeepTheirTypesAcrossTheFile) {
  const std::string awkward = "tab\there\nnew line 100% C:\\X\\";
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                 "TextColor", RegistryDword(0x8000)));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General",
                                 "OutputDir", RegistryString(awkward)));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Blob",
                                 RegistryValue{kRegBinary, {0, 1, 0xFF}}));

  auto dword =
      ReadRegistryValue(RegistryRoot::CurrentUser, "software\\qrn\\VESK\\zones", "textcolor");
  ASSERT_TRUE(dword) << "names compare without letter case";
  EXPECT_EQ(dword->type, kRegDword);
  EXPECT_EQ(dword->data, (std::vector<std::uint8_t>{0x00, 0x80, 0, 0}));

  auto text =
      ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General", "OutputDir");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, kRegString);
  EXPECT_EQ(std::string(text->data.begin(), text->data.end()), awkward + '\0');

  auto blob = ReadRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->type, kRegBinary);
  EXPECT_EQ(blob->data, (std::vector<std::uint8_t>{0, 1, 0xFF}));

  EXPECT_FALSE(
      ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\QRN\\Vesk\\Zones", "TextColor"))
      << "the two roots are separate trees";
  EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\QRN"));
  EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\QR"));
}

TEST_F(RegistryTest, RewritingAValueReplacesItAndLeavesNoTemporaryFile) {
  WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(1));
  WriteRegistryValue(RegistryRoot::CurrentUser, "K", "v", RegistryString("two"));
  auto value = ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, kRegString);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
  folder.Write("registry",
               "HKCU\\K\tgood\tdword\t0000002a\n"
               "HKCU\\K\tshort\tdword\t2a\n"
               "HKCU\\K\tbadescape\tsz\tx%4\n"
               "HKCU\\K\tnotype\tfloat\t1.0\n"
               "garbage\n");
  EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "good"));
  for (const char* name : {"short", "badescape", "notype"}) {
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", name)) << name;
  }
}

TEST_F(RegistryTest, ReadsSeeTheFileAsItIsNow) {
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(1)));
  ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V"));
  folder.Write("registry",
               "HKCU\\K\tV\tdword\t0000002a\nHKCU\\K\tW\tsz\tnew\n");  // another process's save
  auto changed = ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->data, (std::vector<std::uint8_t>{0x2a, 0, 0, 0}));
  EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "W"));
  std::filesystem::remove(folder.File("registry"));
  EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V"))
      << "a removed file holds nothing";
}

TEST_F(RegistryTest, TheFileIsFoundByTheEnvironment) {
  unsetenv("VESK_REGISTRY");
  setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
  EXPECT_EQ(RegistryFilePath(), folder.File("vesk/registry"));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(7)));
  EXPECT_TRUE(std::filesystem::exists(folder.File("vesk/registry")))
      << "the folder is made on first write";
  unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryTest, ProfileReadsOnlyItsOwnTypes) {
  SetProfileKey("QRN", "Vesk");
  ASSERT_TRUE(ProfileWriteInt("Zones", "CustomRes", -5));
  ASSERT_TRUE(ProfileWriteString("General", "OutputDir", "/out"));
  EXPECT_EQ(ProfileReadInt("Zones", "CustomRes", 72), -5);
  EXPECT_EQ(ProfileReadString("General", "OutputDir", "def"), "/out");
  EXPECT_EQ(ProfileReadInt("General", "OutputDir", 3), 3) << "a string is not an integer";
  EXPECT_EQ(ProfileReadString("Zones", "CustomRes", "def"), "def") << "an integer is not a string";
  EXPECT_EQ(ProfileReadInt("Zones", "Missing", 9), 9);
  EXPECT_TRUE(
      ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General", "OutputDir")
          .has_value());
}

}  // namespace
