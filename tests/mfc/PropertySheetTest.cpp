/*
 * Checks a property sheet of two pages over the fields template, driven by one scripted answer.
 * The checks are that pages are made only when first shown, Apply follows the modified state, and
 * a page can refuse to be left. The colour dialog's answers and an owner-drawn button's drawing
 * are checked too. SetUp registers its own module, adding a second page template copied from the
 * first under a new caption. Each Run builds a new sheet over the same two page objects, so their
 * counters add up across runs.
 */
#include <algorithm>

#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/OwnerDrawnButton.h"
#include "platform/mfc/PropertySheet.h"
#include "tests/mfc/ClassLibraryFixture.h"

namespace {

constexpr unsigned kSecondPage = 902;

// Two pages over the fields template: the first refuses to be left while its number is negative.
class CFieldsPage : public CPropertyPage {
 public:
  explicit CFieldsPage(unsigned templateId) : CPropertyPage(templateId) {}

  int number = 5;
  int applied = 0;
  int resets = 0;

  // The page can be left only if CPropertyPage::OnKillActive agrees and number is not negative.
  bool OnKillActive() override { return CPropertyPage::OnKillActive() && number >= 0; }
  // Counts each apply, and the counter is positive after the increment, so the apply is accepted.
  bool OnApply() override { return ++applied > 0; }
  void OnReset() override { ++resets; }

 protected:
  void DoDataExchange(CDataExchange& dx) override { ExchangeInt(dx, kNumber, number); }
  bool OnCommand(unsigned id, unsigned notification) override {
    // Editing the number marks the page modified, which enables the Apply button.
    if (id == kNumber && notification == kNotifyEditChanged) SetModified();
    return CPropertyPage::OnCommand(id, notification);
  }
};

class PropertySheetTest : public ClassLibraryTest {
 protected:
  void SetUp() override {
    ClassLibraryTest::SetUp();
    // Replaces the pointer the base fixture gave the driver with this class's own module, which
    // holds both page templates.
    module_ = FixtureModule();
    // The template is copied out of the module, so renaming the copy leaves the first page's
    // caption "Fields".
    DialogTemplate second = std::get<DialogTemplate>(
        module_.Find(kResDialog, ResourceId(kFieldsDialog), kLangEnglish)->content);
    second.caption = "Second";
    module_.Add(kResDialog, ResourceId(kSecondPage), kLangEnglish, second);
    SetDialogResources(&module_);
  }

  std::intptr_t Run(std::vector<DialogStep> steps) {
    // kAnyDialog lets the one answer drive the sheet and whichever page is shown.
    Answer(kAnyDialog, std::move(steps));
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    return sheet.DoModal();
  }

  CFieldsPage first{kFieldsDialog};
  CFieldsPage second{kSecondPage};

 private:
  CResourceModule module_;
};

TEST_F(PropertySheetTest, APageIsMadeWhenFirstShownAndOnlyMadePagesApplyOrReset) {
  // OK applies only the first page, the only one shown.
  EXPECT_EQ(Run({DialogStep::SetText(kNumber, "8"), DialogStep::Click(kIdDialogOk)}), kIdDialogOk);
  EXPECT_EQ(first.number, 8);
  EXPECT_EQ(first.applied, 1);
  EXPECT_EQ(second.applied, 0);  // never shown, never made
  // Selecting tab 1 makes and shows the second page, and Escape then resets both made pages
  // without taking the typed 3.
  EXPECT_EQ(Run({DialogStep::Select(kIdSheetTabs, 1), DialogStep::SetText(kNumber, "3"),
                 DialogStep::Key(kKeyEscape)}),
            kIdDialogCancel);
  EXPECT_EQ(first.resets, 1);
  EXPECT_EQ(second.resets, 1);
  EXPECT_EQ(second.number, 5);  // left untouched: Cancel takes no values
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStaysShown) {
  testing::internal::CaptureStdout();
  // The -1 makes OnKillActive refuse, so the tab switch and OK are both refused, Show prints the
  // sheet, and the steps run out.
  EXPECT_EQ(Run({DialogStep::SetText(kNumber, "-1"), DialogStep::Select(kIdSheetTabs, 1),
                 DialogStep::Show(), DialogStep::Click(kIdDialogOk)}),
            kIdDialogCancel);  // OK refused as well
  const std::string shown = testing::internal::GetCapturedStdout();
  // The tab control still has selection 0, and the edit still shows its "-1".
  EXPECT_NE(shown.find(std::to_string(kIdSheetTabs) + " TAB \"Fields\" selection=0"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("    10 EDIT \"-1\""), std::string::npos)
      << shown;  // the shown page's controls, indented
  EXPECT_EQ(first.applied, 0);
}

TEST_F(PropertySheetTest, ApplyIsEnabledWhileAPageIsModified) {
  // The first click applies and disables Apply, so the second click does nothing.
  Run({DialogStep::SetText(kNumber, "9"), DialogStep::Click(kIdApplyNow),
       DialogStep::Click(kIdApplyNow)});
  std::vector<std::string> apply;
  for (const ControlChange& change : changes.Changes()) {
    if (change.id == kIdApplyNow && change.property == "enabled") apply.push_back(change.value);
  }
  EXPECT_EQ(apply, (std::vector<std::string>{"1", "0"}));  // the second click found it disabled
  EXPECT_EQ(first.applied, 1);
  EXPECT_EQ(first.number, 9);
}

TEST_F(PropertySheetTest, TheColourDialogTakesItsAnswer) {
  struct Case {
    const char* answer;
    std::intptr_t result;
    ColorRef color;
  };
  // "color 255 128 0" gives red, green and blue, stored with red in the low byte as 0x0080FF.
  // Clicking Cancel (2) keeps the initial 0x800000, and so does giving no answer, which also
  // records one problem.
  const Case cases[] = {
      {"color 255 128 0", kIdDialogOk, 0x0080FF},
      {"click 2", kIdDialogCancel, 0x800000},
      {"", kIdDialogCancel, 0x800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ResetDialogDriver();
    if (*c.answer != '\0') {
      std::optional<DialogAnswer> answer = ParseDialogAnswer(c.answer);
      ASSERT_TRUE(answer);
      answer->dialog = kColorDialogAnswer;
      ScriptDialogAnswer(*answer);
    }
    CColorDialog dialog(0x800000, kColorSolidOnly);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetColor(), c.color);
    EXPECT_EQ(TakeDialogProblems().size(), *c.answer == '\0' ? 1u : 0u);
  }
  // The first run's record: the initial 0x800000 is described as red 0, green 0, blue 128.
  EXPECT_EQ(DescribeColorDialog(ColorDialogLog().at(0)),
            "color dialog color=0,0,128 solid-only custom-closed\n");
  // 256 is beyond a colour channel's range, so parsing fails.
  EXPECT_FALSE(ParseDialogAnswer("color 256 0 0"));
  EXPECT_EQ(ParseDialogAnswer("color 1 2 3")->dialog, kColorDialogAnswer);
}

// The parent's draw-item record reaches the button object that took the control over.
class CProbeButton : public COwnerDrawnButton {
 public:
  // Stores the record and fills its rectangle with a green brush, then selects the null brush so
  // the green one is no longer selected when deleted.
  void DrawItem(const DrawItemRecord& record) override {
    seen = record;
    GdiHandle brush = CreateSolidBrush(0x00FF00);
    SelectGdiObject(record.dc, brush);
    DrawRectangle(record.dc, record.rect.left, record.rect.top, record.rect.right,
                  record.rect.bottom);
    SelectGdiObject(record.dc, NullBrush());
    DeleteGdiObject(brush);
  }
  DrawItemRecord seen{};
};

TEST_F(ClassLibraryTest, AnOwnerDrawnButtonPaintsThroughItsParent) {
  CFieldsDlg dialog;
  ASSERT_TRUE(dialog.Create());
  CProbeButton button;
  // Takes over the kLocked control of the created dialog.
  ASSERT_TRUE(button.SubclassDlgItem(kLocked, dialog.Handle()));
  // Nothing has been painted before the first Redraw.
  EXPECT_FALSE(button.PaintedCentre());
  button.Redraw();
  EXPECT_EQ(button.seen.controlId, kLocked);
  EXPECT_EQ(button.seen.controlType, kOwnerDrawButton);
  EXPECT_EQ(button.seen.rect.right, 60);  // 40 dialog units
  EXPECT_EQ(button.PaintedCentre(), ColorRef{0x00FF00});
  // The control's handle leads back to the button object that took it over.
  EXPECT_EQ(OwnerDrawnButtonOf(button.Handle()), &button);
  dialog.DestroyWindow();
}

}  // namespace
