/*
 * Runs the open and save file dialogs, recording each request in a file-local log before it is
 * answered. An open dialog switched to the old style runs as a template dialog through
 * CDialog::DoModal: OnInitDialog moves the process into the initial folder, and OnOK builds the
 * path from the current folder and the file-name box. Every other dialog walks the dialog driver's
 * answer steps in order and hands each chosen file to Accept. Accept checks the name and its
 * filter index, resolves the path, adds the default extension and may ask before replacing a file.
 */
#include "platform/mfc/FileDialog.h"

#include <filesystem>
#include <system_error>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PathSplit.h"

namespace {

// Requests from every dialog in call order; it only grows until ClearFileDialogLog empties it.
std::vector<FileDialogRequest> gRequests;

// The filter's names, in order: "Name|pattern|Name|pattern|...|" gives each Name.
std::vector<std::string> FilterNames(std::string_view filter) {
  // "Text|*.txt|All|*.*|" gives Text and All; text after the last bar is never read.
  std::vector<std::string> names;
  bool isName = true;
  for (std::size_t start = 0; start < filter.size();) {
    const std::size_t bar = filter.find('|', start);
    if (bar == std::string_view::npos) break;
    if (isName) names.emplace_back(filter.substr(start, bar - start));
    isName = !isName;
    start = bar + 1;
  }
  // With "Text|*.txt|All|" the loop pushes All and ends expecting a pattern, so All is dropped.
  if (!isName) names.pop_back();  // a name without its pattern is no filter
  return names;
}

// "1 Name, 2 Name, ...", numbered as answers choose them.
std::string NumberedNames(const std::vector<std::string>& names) {
  std::string text;
  // Numbers start at 1, the same base as the filter index Accept checks.
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i ? ", " : "") + std::to_string(i + 1) + " " + names[i];
  return text;
}

DialogTemplate OldStyleOpenTemplate() {
  // A width of 280 and a height of 134, the same fields the property sheet reads as width and
  // height.
  DialogTemplate d{"Open", 0, 0, 280, 134, 0, "MS Sans Serif", 8, {}};
  d.items = {
      {kClassStatic, kIdFileNameLabel, "File &name:", 6, 6, 76, 9, 0, {}},
      {kClassEdit, kIdFileName, "", 6, 16, 90, 12, kStyleGroup, {}},
      {kClassComboBox, kIdFileList, "", 6, 32, 90, 68, 0, {}},
      {kClassStatic, kIdNone, "&Folders:", 110, 6, 96, 9, 0, {}},
      {kClassStatic, kIdCurrentFolder, "", 110, 18, 96, 9, 0, {}},
      {kClassComboBox, kIdFolderList, "", 110, 32, 92, 68, kStyleGroup, {}},
      {kClassStatic, kIdFileTypeLabel, "List files of &type:", 6, 104, 90, 9, 0, {}},
      {kClassComboBox, kIdFileTypes, "", 6, 114, 90, 36, kStyleGroup, {}},
      {kClassStatic, kIdDrivesLabel, "Dri&ves:", 110, 104, 92, 9, 0, {}},
      {kClassComboBox, kIdDrives, "", 110, 114, 92, 68, kStyleGroup, {}},
      {kClassButton, kIdDialogOk, "OK", 208, 6, 50, 14, kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, "Cancel", 208, 24, 50, 14, kButtonPush, {}},
  };
  return d;
}

}  // namespace

const std::vector<FileDialogRequest>& FileDialogLog() { return gRequests; }

void ClearFileDialogLog() { gRequests.clear(); }

CFileDialog::CFileDialog(bool openDialog, const char* defaultExtension, const char* fileName,
                         unsigned flags, const char* filter, CWindow* parent)
    : CDialog(kFileDialogAnswer, parent),
      open_(openDialog),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : ""),
      fileName_(fileName != nullptr ? fileName : ""),
      flags_(flags),
      filter_(filter != nullptr ? filter : "") {}

std::intptr_t CFileDialog::DoModal() {
  // Recorded first, so cancelled and old-style runs are logged too, with the initial folder as set
  // at this moment.
  gRequests.push_back({open_, defaultExtension_, fileName_, filter_, initialFolder_, flags_});
  // Only open dialogs take the old style; a save dialog always uses the answer, even after
  // UseOldStyle.
  if (open_ && !explorer_) return CDialog::DoModal();
  std::optional<DialogAnswer> answer = TakeDialogAnswer(kFileDialogAnswer);
  if (!answer) {
    NoteDialogProblem("the file dialog came up with no answer, so it was cancelled");
    return kIdDialogCancel;
  }
  // A refused ChooseFile falls through to the next step, and clicks on other controls are skipped;
  // a Cancel click before any accepted file cancels. For ChooseFile, step.control carries the
  // 1-based filter index.
  for (const DialogStep& step : answer->steps) {
    if (step.action == DialogStep::Action::ChooseFile && Accept(step.text, step.control))
      return kIdDialogOk;
    if (step.action == DialogStep::Action::Click && step.control == kIdDialogCancel)
      return kIdDialogCancel;
  }
  NoteDialogProblem("the file dialog took no file from its answer, so it was cancelled");
  return kIdDialogCancel;
}

// A path the dialog would not give back (an unknown filter, or an existing file the user declines
// to replace) is not taken; the answer's next step is.
bool CFileDialog::Accept(const std::string& chosen, unsigned filterIndex) {
  const std::vector<std::string> names = FilterNames(filter_);
  if (chosen.empty()) {
    NoteDialogProblem("the file dialog refused an empty file name");
    return false;
  }
  // With two filter names only 1 and 2 pass. An empty or malformed filter has no names, so every
  // choice is refused.
  if (filterIndex < 1 || filterIndex > names.size()) {
    NoteDialogProblem("the file dialog refused " + chosen + ": it has no type " +
                      std::to_string(filterIndex) + " (it offers " + NumberedNames(names) + ")");
    return false;
  }
  // "." and ".." name folders: an extension added to them would name a hidden file.
  if (NamesNoFile(chosen)) {
    NoteDialogProblem("the file dialog refused " + chosen + ": it names no file");
    return false;
  }
  std::filesystem::path path(chosen);
  // A relative name without an initial folder stays relative to the process's current directory.
  if (path.is_relative() && !initialFolder_.empty())
    path = std::filesystem::path(initialFolder_) / path;
  // With default extension "txt", "report" becomes "report.txt", while "archive.tar" keeps its own
  // extension.
  if (!path.has_extension() && !defaultExtension_.empty()) path += "." + defaultExtension_;
  // A name or path too long for the system, or a loop of links, names nothing that can be written.
  std::error_code error;
  // The error_code overload reports failure through error instead of throwing.
  const bool exists = std::filesystem::exists(path, error);
  if (error) {
    NoteDialogProblem("the file dialog refused " + chosen + ": " + error.message());
    return false;
  }
  // Only a save dialog with the overwrite flag asks, and only for an existing file. Any answer
  // other than Yes refuses this step, so DoModal tries the next one.
  if (!open_ && (flags_ & kFileOverwritePrompt) != 0 && exists) {
    const std::string question = path.string() + " already exists.\nDo you want to replace it?";
    if (ShowMessageBox(question, "Save As", kMbYesNo | kMbIconWarning) != kIdYes) return false;
  }
  // Results change only when the choice is taken, so refused steps leave the earlier path and
  // index alone.
  path_ = path.string();
  filterIndex_ = static_cast<int>(filterIndex);
  return true;
}

const DialogTemplate* CFileDialog::Template() const {
  // Built once and shared by every instance, whether open or save.
  static const DialogTemplate kOldStyle = OldStyleOpenTemplate();
  return &kOldStyle;
}

// The old-style dialog starts in the initial folder and browses from there.
bool CFileDialog::OnInitDialog() {
  if (!title_.empty()) SetText(title_);
  std::error_code error;
  // This changes the current directory of the whole process. A failure lands in error and leaves
  // the directory unchanged.
  if (!initialFolder_.empty()) std::filesystem::current_path(initialFolder_, error);
  // On error current_path answers an empty path, so the label is empty.
  Item(kIdCurrentFolder).SetText(std::filesystem::current_path(error).string());
  Item(kIdFileName).SetText(fileName_);
  return true;
}

void CFileDialog::OnOK() {
  // A derived class returning true keeps the dialog open, and path_ stays untouched.
  if (OnFileNameOK()) return;
  std::error_code error;
  // No extension, existence or overwrite check happens here, unlike Accept, and the filter index
  // is always 1.
  path_ = (std::filesystem::current_path(error) / Item(kIdFileName).Text()).string();
  filterIndex_ = 1;
  EndDialog(kIdDialogOk);
}
