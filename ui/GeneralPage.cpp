/*
 * Runs the General page. DoDataExchange moves the folder, the language and three check boxes
 * between the members and the controls, and each edit or click marks the page modified. Browse
 * first takes the controls' values, then opens the folder chooser at a folder worked out from the
 * typed text, and writes a chosen folder back to the controls.
 */
#include "ui/GeneralPage.h"

#include <filesystem>
#include <system_error>

#include "ui/ComboItems.h"
#include "ui/DirDialog.h"

namespace {

constexpr unsigned kBrowse = 1200, kOutputDir = 1201, kLanguage = 1206, kShowSplash = 1207;
constexpr unsigned kHighlight = 1208, kConfirmContinuous = 1209;
constexpr unsigned kChooseTitle = 32922;  // "Choose Output Directory"
constexpr unsigned kEnglish = 0;
// The languages in the list's order, each with its name's string.
constexpr std::pair<unsigned, int> kLanguages[] = {{32821, 0}, {32822, 1}, {32823, 2}, {32820, 3}};
constexpr const char* kRootFolder = "\\";

// The folder the chooser starts in for a typed folder text.
std::string StartFolder(std::string_view folder) {
  // A failed status check and a missing path both start at the root. A file starts in its parent,
  // so "C:\out\a.txt" starts in "C:\out".
  std::error_code error;
  const std::filesystem::path path(folder);
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return kRootFolder;
  if (std::filesystem::is_directory(status)) return std::string(folder);
  return path.parent_path().string();
}

}  // namespace

bool ChooseDirectory(std::string_view title, std::string_view folder, CWindow* /*parent*/,
                     std::string& chosen) {
  CDirDialog dialog(title, StartFolder(folder), false);
  // Any result other than OK leaves chosen untouched.
  if (dialog.DoModal() != kIdDialogOk) return false;
  chosen = dialog.Folder();
  return true;
}

CGeneralPage::CGeneralPage(const PreferenceValues& values)
    : CPropertyPage(kTemplateId),
      outputDir(values.outputDir),
      language(values.language),
      showSplash(values.showSplash),
      highlightText(values.highlightText),
      confirmContinuousZones(values.confirmContinuousZones) {}

bool CGeneralPage::OnInitDialog() {
  CComboControl languages(Item(kLanguage).Handle());
  // Each item carries its language value rather than its list position, and DoDataExchange selects
  // and reads back by that value.
  for (const auto& [name, value] : kLanguages) AddStringItem(languages, name, value);
  return CPropertyPage::OnInitDialog();
}

void CGeneralPage::DoDataExchange(CDataExchange& dx) {
  ExchangeText(dx, kOutputDir, outputDir);
  CComboControl languages(Item(kLanguage).Handle());
  // On load, a language that no item carries, such as 7, selects English (0) instead.
  if (!dx.SaveAndValidate() && !SelectItemValue(languages, language))
    SelectItemValue(languages, kEnglish);
  if (dx.SaveAndValidate()) {
    const std::intptr_t selected = SelectedItemValue(languages);
    // A negative result stores English, never a value that no item has.
    language = selected >= 0 ? static_cast<int>(selected) : kEnglish;
  }
  ExchangeCheck(dx, kShowSplash, showSplash);
  ExchangeCheck(dx, kHighlight, highlightText);
  ExchangeCheck(dx, kConfirmContinuous, confirmContinuousZones);
}

bool CGeneralPage::OnCommand(unsigned id, unsigned notification) {
  if (id == kBrowse && notification == kNotifyClicked) {
    OnBrowse();
  } else if (id == kOutputDir && notification == kNotifySetFocus) {
    // A long folder shows from its start, whatever was selected before.
    CEditControl(Item(kOutputDir).Handle()).SetSelection(0, 0);
  } else if ((id == kOutputDir && notification == kNotifyEditChanged) ||
             (id == kLanguage && notification == kNotifySelectionChanged) ||
             ((id == kShowSplash || id == kHighlight || id == kConfirmContinuous) &&
              notification == kNotifyClicked)) {
    // Folder edits, language changes and box clicks all mark the page modified, so the sheet's
    // Apply will store it.
    SetModified();
  } else {
    // Other commands, including other notifications from these same controls, go to the base
    // class.
    return CPropertyPage::OnCommand(id, notification);
  }
  return true;
}

void CGeneralPage::OnBrowse() {
  // Takes the typed folder first, so the chooser starts from what is shown rather than from the
  // last stored value.
  UpdateData(true);
  // Through a temporary: GCC 12 reports the direct assignment as an overlapping copy (-Wrestrict).
  if (outputDir.empty()) outputDir = std::string(kRootFolder);
  std::string chosen;
  // A cancel returns here without marking the page modified.
  if (!ChooseDirectory(DialogString(kChooseTitle), outputDir, this, chosen)) return;
  outputDir = chosen;
  // Shows the chosen folder in the edit box before marking the page modified.
  UpdateData(false);
  SetModified();
}
