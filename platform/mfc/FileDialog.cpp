#include "platform/mfc/FileDialog.h"

#include <cstdio>
#include <filesystem>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageBox.h"

namespace {

std::vector<FileDialogRequest> gRequests;

unsigned FilterCount(std::string_view filter) {
  unsigned parts = 0;
  for (std::size_t start = 0; start < filter.size();) {
    const std::size_t bar = filter.find('|', start);
    if (bar == std::string_view::npos) break;
    ++parts;
    start = bar + 1;
  }
  return parts / 2;
}

}  // namespace

const std::vector<FileDialogRequest>& FileDialogLog() { return gRequests; }

void ClearFileDialogLog() { gRequests.clear(); }

CFileDialog::CFileDialog(bool openDialog, const char* defaultExtension, const char* fileName, unsigned flags,
                         const char* filter, CWindow* parent)
    : CDialog(0, parent),
      open_(openDialog),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : ""),
      fileName_(fileName != nullptr ? fileName : ""),
      flags_(flags),
      filter_(filter != nullptr ? filter : "") {}

std::intptr_t CFileDialog::DoModal() {
  gRequests.push_back({open_, defaultExtension_, fileName_, filter_, initialFolder_, flags_});
  std::optional<DialogAnswer> answer = TakeDialogAnswer(kFileDialogAnswer);
  if (!answer) return kIdDialogCancel;
  for (const DialogStep& step : answer->steps) {
    if (step.action == DialogStep::Action::ChooseFile && Accept(step.text, step.control)) return kIdDialogOk;
    if (step.action == DialogStep::Action::Click && step.control == kIdDialogCancel) break;
  }
  return kIdDialogCancel;
}

// A path the dialog would not give back (an unknown filter, or an existing file the user declines to
// replace) is not taken; the answer's next step is.
bool CFileDialog::Accept(const std::string& chosen, unsigned filterIndex) {
  if (filterIndex < 1 || filterIndex > FilterCount(filter_) || chosen.empty()) {
    std::fprintf(stderr, "file dialog answer refused: %s (filter %u)\n", chosen.c_str(), filterIndex);
    return false;
  }
  std::filesystem::path path(chosen);
  if (path.is_relative() && !initialFolder_.empty()) path = std::filesystem::path(initialFolder_) / path;
  if (!path.has_extension() && !defaultExtension_.empty()) path += "." + defaultExtension_;
  if (!open_ && (flags_ & kFileOverwritePrompt) != 0 && std::filesystem::exists(path)) {
    const std::string question = path.string() + " already exists.\nDo you want to replace it?";
    if (ShowMessageBox(question, "Save As", kMbYesNo | kMbIconWarning) != kIdYes) return false;
  }
  path_ = path.string();
  filterIndex_ = static_cast<int>(filterIndex);
  return true;
}
