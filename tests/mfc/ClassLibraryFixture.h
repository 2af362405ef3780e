// A small dialog template and a dialog over it that exchanges every kind of field, for the tests of
// the class-library stand-in; the fixture leaves no window, answer or record behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/FileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"
#include "tests/support/DialogFixture.h"

// The resource id FixtureModule registers the template under and the id CFieldsDlg opens by
// default; other ids such as 901 find no template.
constexpr unsigned kFieldsDialog = 900;
// Control ids the dialog exchanges. The third radio button, id 22, needs no constant: the choice
// is exchanged through the group's first button and counted from it.
constexpr unsigned kNumber = 10, kName = 11, kFirstChoice = 20, kSecondChoice = 21, kTick = 30,
                   kColour = 40, kLocked = 50;

inline CResourceModule FixtureModule() {
  DialogTemplate fields{"Fields", 0, 0, 200, 100, 0, "MS Sans Serif", 8, {}};
  // kStyleGroup starts a group, so the radio group runs from kFirstChoice up to kTick, which
  // starts its own. The combo's three items come from the template, so index 2 is the last one.
  // kLocked is disabled, so it takes no clicks.
  fields.items = {
      {kClassEdit, kNumber, "", 5, 5, 40, 12, 0, {}},
      {kClassEdit, kName, "", 5, 20, 40, 12, 0, {}},
      {kClassButton, kFirstChoice, "A", 5, 35, 40, 10, kButtonRadio | kStyleGroup, {}},
      {kClassButton, kSecondChoice, "B", 5, 45, 40, 10, kButtonRadio, {}},
      {kClassButton, 22, "C", 5, 55, 40, 10, kButtonRadio, {}},
      {kClassButton, kTick, "Tick", 60, 35, 40, 10, kButtonCheckBox | kStyleGroup, {}},
      {kClassComboBox, kColour, "", 60, 50, 40, 40, 0, {"Red", "Green", "Blue"}},
      {kClassButton, kLocked, "Locked", 60, 65, 40, 14, kButtonPush | kStyleDisabled, {}},
      {kClassButton, kIdDialogOk, "OK", 100, 80, 40, 14, kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, "Cancel", 150, 80, 40, 14, kButtonPush, {}},
  };
  CResourceModule module;
  module.Add(kResDialog, ResourceId(kFieldsDialog), kLangEnglish, fields);
  return module;
}

class CFieldsDlg : public CDialog {
 public:
  explicit CFieldsDlg(unsigned templateId = kFieldsDialog) : CDialog(templateId) {}

  // Start values the tests look for to tell whether a cancelled or refused run took any field from
  // the controls.
  int number = 5;
  std::string name = "start";
  int choice = 0;
  int tick = 0;
  int colour = -1;
  // Makes OnCreate return -1, which the tests expect to fail both DoModal, with -1, and Create.
  bool refuseCreation = false;
  std::vector<unsigned> commands;  // the commands that reached the dialog's own handler

 protected:
  int OnCreate() override { return refuseCreation ? -1 : 0; }
  void DoDataExchange(CDataExchange& dx) override {
    ExchangeInt(dx, kNumber, number);
    ExchangeText(dx, kName, name);
    ExchangeRadio(dx, kFirstChoice, choice);
    ExchangeCheck(dx, kTick, tick);
    ExchangeComboIndex(dx, kColour, colour);
  }
  bool OnCommand(unsigned id, unsigned notification) override {
    // Only clicks are recorded, so text changes and combo selections add nothing, but every
    // command still goes on to CDialog::OnCommand.
    if (notification == kNotifyClicked) commands.push_back(id);
    return CDialog::OnCommand(id, notification);
  }
};

class ClassLibraryTest : public DialogFixture {
 protected:
  ClassLibraryTest() : DialogFixture(&module_) {}  // read in SetUp, once the module is made

  // Queues one answer for the dialog with this template id; an answer for an id that never runs
  // stays queued.
  static void Answer(unsigned dialog, std::vector<DialogStep> steps) {
    ScriptDialogAnswer({dialog, std::move(steps)});
  }

 private:
  CResourceModule module_ = FixtureModule();
};
