/*
 * Tests the font map dialog and its edit dialog against a fixed list of installed fonts.
 * InstalledFonts builds that list, and the fixture can open fonts.pdf in a view through the test
 * host. Tests either create a dialog, drive it with Step and read its list with Rows, or run it
 * modally with RunModal on scripted answer strings and inspect the settings it returns.
 * ProposedFontMapping is also checked directly. TearDown closes any open view, requires every
 * scripted answer to have been used and frees the installed list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/FontList.h"
#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/ListView.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "ui/EditFontMapDlg.h"
#include "ui/FontMapDlg.h"

namespace {

constexpr unsigned kScheme = 2000, kTrueTypeOnly = 2001, kList = 2002, kCustom = 2003,
                   kResetAll = 2005;
constexpr unsigned kChoices = 2103, kMatchMetrics = 2105, kBaseFontsOnly = 2107;

// The installed fonts the tests map to.
FontListEntry* InstalledFonts() {
  // Builds the list with BeginFontList, one AddFontListEntry per font and EndFontList; the fixture
  // owns the result and frees it in TearDown.
  BeginFontList();
  AddFontListEntry("Arial", false, false, false, true, true);
  AddFontListEntry("Courier New", true, true, false, true, true);
  AddFontListEntry("DejaVu Sans", false, false, false, true, false);
  AddFontListEntry("MS Serif", false, true, false, false, true);
  AddFontListEntry("Nimbus Roman", false, true, false, false, false);
  AddFontListEntry("Symbol", false, false, true, true, true);
  AddFontListEntry("Times New Roman", false, true, false, true, true);
  return EndFontList();
}

// One list row: the PDF font, the first sub-item's text as its mapped font (empty if there is
// none), and the image index, which the tests expect to be 1 for custom mappings and 0 otherwise.
struct Row {
  std::string name, mapped;
  int image;
  bool operator==(const Row&) const = default;
};

// Lets gtest print rows in failure messages.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << '{' << row.name << ", " << row.mapped << ", " << row.image << '}';
}

class FontMapDlgTest : public DialogFixture {
 protected:
  FontMapDlgTest() : DialogFixture(VeskModule()) {}
  void TearDown() override {
    if (view_ != nullptr) CallHost<acroview::CloseView>(view_, 1);
    // Every answer scripted for an edit dialog must have been consumed, so an edit dialog that
    // never opened fails the test.
    EXPECT_EQ(WaitingDialogAnswers(), 0u);
    FreeFontList(installed_);
    DialogFixture::TearDown();
  }

  Host& host() { return host_.host(); }
  void OpenActiveDocument(const char* pdf) {
    document_.emplace(pdf);
    // The view stays open until TearDown closes it.
    view_ = CallHost<acroview::OpenView>(document_->doc(), 0);
  }

  static void Step(CDialog& dialog, const DialogStep& step) {
    // Performs the step, then processes every queued window message through the dialog, so the
    // step's effects are in place before the test checks the controls.
    PerformDialogStep(dialog.Handle(), step);
    WindowMessage message;
    while (PeekWindowMessage(message, 0, true)) ProcessDialogMessage(dialog.Handle(), message);
  }
  static std::vector<Row> Rows(const CDialog& dialog) {
    std::vector<Row> rows;
    for (const ListItem& item : FindWindowRecord(dialog.Item(kList).Handle())->items)
      rows.push_back({item.text, item.subTexts.empty() ? "" : item.subTexts[0], item.image});
    return rows;
  }
  // Runs the dialog with the answer's steps for it and, after them, those for the edit dialogs.
  FontMapSettings RunModal(const FontMapSettings& settings, const std::string& answer,
                           const std::vector<std::string>& editAnswers = {},
                           bool* changed = nullptr) {
    // Answers are consumed in order, so the main dialog's script comes first and the edit dialogs'
    // scripts follow in the order those dialogs open.
    ScriptDialogAnswer(*ParseDialogAnswer(answer));
    for (const std::string& edit : editAnswers) ScriptDialogAnswer(*ParseDialogAnswer(edit));
    CFontMapDlg dialog(settings, installed_);
    dialog.DoModal();
    if (changed != nullptr) *changed = dialog.Changed();
    // Any problem met while replaying the scripts fails the test.
    EXPECT_TRUE(TakeDialogProblems().empty());
    return dialog.Settings();
  }

  // Built by the default initializer before the test body runs; TearDown frees it.
  FontListEntry* installed_ = InstalledFonts();

 private:
  TestHost host_;
  std::optional<TestDocument> document_;
  AVDoc view_ = nullptr;
};

// fonts.pdf uses Helvetica, ABCDEF+Arial-BoldMT, a Type3 font, ABCDEF+Gothic, Mincho, Symbol,
// Courier.
TEST_F(FontMapDlgTest, ListsTheDocumentsFontsThenTheOtherCustomMappings) {
  OpenActiveDocument(VESK_TEST_PDF_DIR "/fonts.pdf");
  // Scheme 1 without TrueType only. Courier is mapped by hand and appears in the document;
  // NotInTheDocument does not.
  const FontMapSettings settings{
      1, 0, {{"Courier", "DejaVu Sans", kFontCustom}, {"NotInTheDocument", "Symbol", kFontCustom}}};
  CFontMapDlg dialog(settings, installed_);
  ASSERT_TRUE(dialog.Create());
  const std::vector<Row> rows = Rows(dialog);
  ASSERT_GE(rows.size(), 6u);
  // Document fonts come first, in document order, with their subset prefix dropped; the custom
  // mapping for a font absent from the document is appended last, with image 1.
  EXPECT_EQ(rows.front(), (Row{"Helvetica", "Arial", 0}));
  EXPECT_EQ(rows[1], (Row{"Arial-BoldMT", "Arial", 0}));
  EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Courier", "DejaVu Sans", 1}), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Symbol", "Symbol", 0}), rows.end());
  EXPECT_EQ(rows.back(), (Row{"NotInTheDocument", "Symbol", 1}));
  const WindowRecord* list = FindWindowRecord(dialog.Item(kList).Handle());
  ASSERT_EQ(list->columns.size(), 2u);
  EXPECT_EQ(list->columns[0].heading, "PDF Fonts");
  EXPECT_EQ(list->columns[1].heading, "RTF Fonts");
  for (int column : {0, 1})
    EXPECT_EQ(list->columns[column].width, FittingColumnWidth(*list, column));
  EXPECT_EQ(list->imageCount, 2);
  // With nothing chosen yet, Custom... starts disabled.
  EXPECT_FALSE(dialog.Item(kCustom).IsEnabled());
  dialog.DestroyWindow();
}

TEST_F(FontMapDlgTest, ProposalsFollowTheScheme) {
  struct Case {
    const char* listed;
    std::uint32_t flags;
    int scheme;
    bool trueTypeOnly;
    const char* proposed;
  };
  // With TrueType only, a non-TrueType serif font falls back to Times New Roman, but scheme 2
  // ignores that option. Scheme 2 sends a non-base font to Arial. Under scheme 0, an uninstalled
  // font becomes its family name, with its capitalised words spaced and -Bold dropped.
  const Case cases[] = {
      {"Arial-BoldMT", 0, 1, false, "Arial"},
      {"TimesNewRoman", kFontSerif, 1, false, "Times New Roman"},
      {"NimbusRoman,Bold", kFontSerif, 1, false, "Nimbus Roman"},
      {"NimbusRoman", kFontSerif, 1, true, "Times New Roman"},  // not TrueType: the serif fallback
      {"MS Serif", kFontSerif, 1, true, "Times New Roman"},
      {"MS Serif", kFontSerif, 2, true, "MS Serif"},  // scheme 2 does not apply TrueType only
      {"DejaVuSans", 0, 2, false, "Arial"},           // not a base font
      {"NoSuchFontAnywhere-Bold", 0, 0, false,
       "No Such Font Anywhere"},  // not installed: the family
      {"Arial-BoldMT", 0, 7, false, "Arial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.listed) + ", scheme " + std::to_string(c.scheme));
    EXPECT_EQ(ProposedFontMapping(c.listed, c.flags, c.scheme, c.trueTypeOnly, installed_),
              c.proposed);
  }
}

TEST_F(FontMapDlgTest, TrueTypeOnlyIsOfferedForBestApproximationOnly) {
  OpenActiveDocument(VESK_TEST_PDF_DIR "/fonts.pdf");
  CFontMapDlg dialog({0, 1, {}}, installed_);
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(dialog.Item(kTrueTypeOnly).IsEnabled());
  // The option is enabled only for scheme 1 and follows each change of the scheme, including a
  // return to 1.
  for (int scheme : {1, 2, 0, 1}) {
    Step(dialog, DialogStep::Select(kScheme, scheme));
    EXPECT_EQ(dialog.Item(kTrueTypeOnly).IsEnabled(), scheme == 1) << scheme;
  }
  dialog.DestroyWindow();
}

// Custom... and a double click open the edit dialog on the selected row; "(None)" makes the row
// computed again.
TEST_F(FontMapDlgTest, CustomMappingsAreMadeAndUndoneThroughTheEditDialog) {
  OpenActiveDocument(VESK_TEST_PDF_DIR "/fonts.pdf");
  bool changed = false;
  // The main script selects row 1 (Arial-BoldMT), presses Custom... and closes; the edit script
  // sets DejaVu Sans and closes. One custom mapping results, marked both custom and TrueType.
  const FontMapSettings made = RunModal({1, 1, {}}, "149: select 2002 1; click 2003; click 1",
                                        {"151: set 2103 DejaVu Sans; click 1"}, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(made.fontMapType, 1);
  EXPECT_EQ(made.trueTypeOnly, 1);
  ASSERT_EQ(made.customMap.size(), 1u);
  EXPECT_EQ(made.customMap[0].name, "Arial-BoldMT");
  EXPECT_EQ(made.customMap[0].mappedName, "DejaVu Sans");
  EXPECT_EQ(made.customMap[0].flags & (kFontCustom | kFontTrueType), kFontCustom | kFontTrueType);

  const FontMapSettings undone =
      RunModal(made, "149: dclick 2002 1; click 1", {"151: select 2103 0; click 1"});
  EXPECT_TRUE(undone.customMap.empty());
}

TEST_F(FontMapDlgTest, CloseResetAllAndEscape) {
  const FontMapSettings settings{
      2, 0, {{"Helvetica", "Arial", kFontCustom}, {"Other", "Symbol", kFontCustom}}};
  struct Case {
    const char* answer;
    int scheme;
    std::size_t mappings;
  };
  // Reset All with scheme 1 selected keeps that scheme and clears the mappings once the dialog is
  // closed; Escape throws both changes away.
  const Case cases[] = {
      {"149: click 1", 2, 2},
      {"149: select 2000 1; click 2005; click 1", 1, 0},
      {"149: select 2000 1; click 2005; key escape", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const FontMapSettings stored = RunModal(settings, c.answer);
    EXPECT_EQ(stored.fontMapType, c.scheme);
    EXPECT_EQ(stored.customMap.size(), c.mappings);
  }
}

// Names and mapped names of up to 255 characters come back whole from Close.
TEST_F(FontMapDlgTest, LongNamesSurviveClose) {
  const std::string name(255, 'N'), mapped(255, 'M');
  const FontMapSettings stored = RunModal({1, 0, {{name, mapped, kFontCustom}}}, "149: click 1");
  ASSERT_EQ(stored.customMap.size(), 1u);
  EXPECT_EQ(stored.customMap[0].name, name);
  EXPECT_EQ(stored.customMap[0].mappedName, mapped);
}

// A host failure while the fonts are enumerated stays in the dialog: the fonts found until then and
// the custom mappings are listed.
TEST_F(FontMapDlgTest, AHostFailureDuringTheEnumerationListsTheFontsFoundSoFar) {
  OpenActiveDocument(VESK_TEST_PDF_DIR "/fonts.pdf");
  static pdmodel::FontMetricsOf::Proc served;
  static int calls;
  // Keeps the entry the test host serves so the wrapper can forward to it; both statics let the
  // captureless lambda reach this state.
  served = reinterpret_cast<pdmodel::FontMetricsOf::Proc>(
      host().Table(TableId::PDModel)->entries[pdmodel::FontMetricsOf::number]);
  calls = 0;
  host()
      .Served(TableId::PDModel)
      .Serve<pdmodel::FontMetricsOf>([](FontHandle f, FontMetrics* m, std::int32_t size) {
        // The third metrics request raises, so the rows stop after the first two document fonts
        // and the custom mapping still follows them.
        if (++calls == 3) Host::Raise(kErrNoMemory);
        served(f, m, size);
      });
  CFontMapDlg dialog({1, 0, {{"Custom", "Arial", kFontCustom}}}, installed_);
  ASSERT_TRUE(dialog.Create());
  const std::vector<Row> expected = {
      {"Helvetica", "Arial", 0}, {"Arial-BoldMT", "Arial", 0}, {"Custom", "Arial", 1}};
  EXPECT_EQ(Rows(dialog), expected);
  dialog.DestroyWindow();
}

TEST_F(FontMapDlgTest, EditDialogFilters) {
  CEditFontMapDlg dialog({"Arial-BoldMT", "Times New Roman", 0}, installed_, false, true);
  ASSERT_TRUE(dialog.Create());
  const auto choices = [&] {
    std::vector<std::string> texts;
    for (const ListItem& item : FindWindowRecord(dialog.Item(kChoices).Handle())->items)
      texts.push_back(item.text);
    return texts;
  };
  using Texts = std::vector<std::string>;
  // The choices start with "(None)" followed by the installed fonts the dialog's flags admit, with
  // the current mapping selected.
  EXPECT_EQ(choices(),
            (Texts{"(None)", "Arial", "Courier New", "MS Serif", "Symbol", "Times New Roman"}));
  EXPECT_EQ(dialog.Item(kChoices).Text(), "Times New Roman");
  Step(dialog, DialogStep::Click(kMatchMetrics));
  EXPECT_EQ(choices(), (Texts{"(None)", "Arial", "Symbol"}));
  EXPECT_EQ(dialog.Item(kChoices).Text(), "(None)");  // the mapping is not among them
  // Base Fonts Only changes the set again, here bringing in DejaVu Sans.
  Step(dialog, DialogStep::Click(kBaseFontsOnly));
  EXPECT_EQ(choices(), (Texts{"(None)", "Arial", "DejaVu Sans", "Symbol"}));
  // Text typed into the choice box is kept up to 255 characters: 300 typed give 255 chosen.
  Step(dialog, DialogStep::SetText(kChoices, std::string(300, 'x')));
  Step(dialog, DialogStep::Click(kIdDialogOk));
  EXPECT_EQ(dialog.Chosen(), std::string(255, 'x'));
}

}  // namespace
