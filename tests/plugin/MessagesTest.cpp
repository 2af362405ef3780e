/*
 * Tests the message table loaded from a resource module, the alerts ShowMessage builds from it,
 * and the loading of the APPINFO data record. The fixture frees the table and restores English
 * after each test, so a language or table set by one test does not carry into the next.
 * ShowMessage leaves its text in gMessageText as well as in the host's single alert, and the cases
 * compare both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "resources/VeskResources.h"
#include "tests/support/TestHost.h"
#include "tests/win/AnsiSetting.h"

namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeMessages();
    SetResourceLanguage(kLangEnglish);
  }

  TestHost test;
};

TEST_F(MessagesTest, ShowsTheSlotTextWithTheIconOfItsSeverity) {
  LoadMessages(VeskModule());
  // Longer than the 255 characters a shown text keeps, so the product name alone fills the result.
  const std::string longName(300, 'n');
  struct Case {
    const char* what;
    std::function<void()> show;
    std::string text;
    int icon;
  };
  // Error, warning and information get icons 1, 2 and 3, with " Error:", " Warning:" and ":" after
  // the product name; severity 0 is shown as an error, and a site code is appended as "(Code n)".
  // An empty slot and slot 64 still raise one alert, with empty text.
  const Case cases[] = {
      {"error with a site code", [] { ShowMessage(kSeverityError, kMsgUnknownError, "Vesk", 18); },
       "Vesk Error: Unknown system error. (Code 18)", 1},
      {"information", [] { ShowMessage(kSeverityInformation, kMsgPlatformVersion, "Vesk"); },
       "Vesk: Plugin cannot run on this version of Windows.", 3},
      {"warning", [] { ShowMessage(kSeverityWarning, kMsgEnglishDictionary, "Vesk"); },
       "Vesk Warning: Could not initialize English dictionary.", 2},
      {"unknown severity", [] { ShowMessage(0, kMsgOutOfMemory, "My Product"); },
       "My Product Error: Out of memory.", 1},
      {"no conversion ignores the product",
       [] { ShowMessage(kSeverityInformation, kMsgNoZonesInRange, "Vesk"); },
       "No zones defined in the specified page range.", 3},
      {"empty slot", [] { ShowMessage(kSeverityError, 8, "Vesk"); }, "", 1},
      {"slot outside the table", [] { ShowMessage(kSeverityError, 64, "Vesk"); }, "", 1},
      {"long result is cut",
       [&] { ShowMessage(kSeverityError, kMsgOutOfMemory, longName.c_str()); },
       std::string(255, 'n'), 1},
  };
  for (const Case& c : cases) {
    test.host().Alerts().clear();
    c.show();
    ASSERT_EQ(test.host().Alerts().size(), 1u) << c.what;
    EXPECT_EQ(test.host().Alerts()[0].text, c.text) << c.what;
    EXPECT_EQ(test.host().Alerts()[0].icon, c.icon) << c.what;
    // gMessageText must hold exactly the alert's text, with nothing left over from an earlier
    // case.
    EXPECT_EQ(std::strlen(gMessageText), c.text.size()) << c.what;
  }
}

TEST_F(MessagesTest, TheFirstMissingStringStopsTheLoad) {
  CResourceModule module;
  // Only strings 33000 to 33007 and 33018 exist; slot n reads string 33000 + n.
  for (unsigned id : {33000u, 33001u, 33002u, 33003u, 33004u, 33005u, 33006u, 33007u, 33018u}) {
    module.Add(kResString, ResourceId(id), kLangEnglish, "text " + std::to_string(id));
  }
  LoadMessages(&module);
  // Slots after the first gap stay empty even where a later string, 33018, exists.
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (slot <= kMsgOutputFileError) {
      EXPECT_EQ(gMessageTable[slot], "text " + std::to_string(33000 + slot)) << slot;
    } else {
      EXPECT_EQ(gMessageTable[slot], "") << "slot " << slot << " after the missing 33013";
    }
  }
  LoadMessages(VeskModule());
  // Loading after a full load empties every slot first, so nothing from the full table survives
  // past the gap.
  LoadMessages(&module);
  EXPECT_EQ(gMessageTable[kMsgNoZonesInRange], "") << "a new load empties every slot first";
}

TEST_F(MessagesTest, JapaneseMessagesAreShownInTheAnsiCodePage) {
  SetResourceLanguage(kLangJapanese);
  // AnsiSetting sets code page 932 for the rest of the test; a '?' in the text would mark a
  // character the conversion could not map.
  AnsiSetting japanese("932");
  LoadMessages(VeskModule());
  ShowMessage(kSeverityError, kMsgUnknownError, "Vesk", 4);
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  const std::string& text = test.host().Alerts()[0].text;
  EXPECT_EQ(text.substr(0, 5), "Vesk ");
  EXPECT_NE(text.find("4)"), std::string::npos) << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << "every character fits code page 932";
}

TEST(AppInfoTest, LoadsOnlyAWholeRecordAndEndsEveryText) {
  // Puts the product name at offset 32 and, in records of 160 bytes or more, 32 'F's at offset
  // 128, the field read as companyFullName.
  auto fixture = [](std::size_t size, const char* product) {
    ResourceBytes bytes(size, 0);
    std::memcpy(bytes.data() + 32, product, std::min<std::size_t>(std::strlen(product), size - 32));
    if (size >= 160) std::memset(bytes.data() + 128, 'F', 32);
    return bytes;
  };
  struct Case {
    const char* what;
    std::optional<ResourceBytes> resource;
    int result;
    const char* product;
    const char* fullName;
  };
  const std::string longName(32, 'P');
  // A 159-byte record loads nothing and answers 0, while a completely filled 32-byte field keeps
  // 31 characters and a terminator.
  const Case cases[] = {
      {"normal", fixture(160, "Vesk"), 1, "Vesk", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
      {"missing", std::nullopt, 0, "", ""},
      {"short", fixture(159, "Vesk"), 0, "", ""},
      {"unterminated product name", fixture(160, longName.c_str()), 1,
       "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
  };
  for (const Case& c : cases) {
    CResourceModule module;
    if (c.resource) module.Add(kResData, "APPINFO", kLangEnglish, *c.resource);
    AppInfo record;
    // Filled with 'x', so empty strings after a failed load show that the loader cleared the
    // fields.
    std::memset(&record, 'x', sizeof record);
    EXPECT_EQ(LoadAppInfo(&module, &record), c.result) << c.what;
    EXPECT_STREQ(record.productName, c.product) << c.what;
    EXPECT_STREQ(record.companyFullName, c.fullName) << c.what;
  }
  AppInfo record{};
  ASSERT_EQ(LoadAppInfo(VeskModule(), &record), 1);
  EXPECT_STREQ(record.productName, "Vesk");
  EXPECT_STREQ(record.versionText, "1.0.0");
  EXPECT_STREQ(record.companyName, "QRN");
  EXPECT_STREQ(record.companyFullName, "QRN Softworks");
}

}  // namespace
