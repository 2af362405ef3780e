// A test that runs dialogs over a resource module. Each test starts with the module's dialogs; at
// its end no window, queued message or mouse capture is left, and the resource language, scripted
// answers, message boxes, popup menus and dialog logs are reset for the next test. The control
// changes made during the test are recorded in changes.
#pragma once

#include <gtest/gtest.h>

#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/FileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/ResourceModule.h"
#include "platform/win/WindowSystem.h"

class DialogFixture : public ::testing::Test {
 protected:
  explicit DialogFixture(ModuleHandle module) : module_(module) {}

  void SetUp() override { SetDialogResources(module_); }
  void TearDown() override {
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(PendingMessageCount(), 0u);
    EXPECT_EQ(CaptureWindow(), 0u);
    SetDialogResources(nullptr);
    SetResourceLanguage(kLangEnglish);
    ResetDialogDriver();  // and its problems
    ResetMessageBoxes();
    ResetPopupMenus();
    ClearColorDialogLog();
    ClearFileDialogLog();
  }

  CControlChangeRecording changes;

 private:
  ModuleHandle module_;
};
