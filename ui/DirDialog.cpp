/*
 * Turns the old-style open dialog into a folder chooser. Construction records the current
 * directory, and OnInitDialog hides the file controls and shifts the folder controls left. On OK
 * the directory the browsing left behind becomes the answer, and both OK and Cancel put the saved
 * directory back unless keepFolder was given.
 */
#include "ui/DirDialog.h"

#include <system_error>

#include "platform/win/WindowSystem.h"

namespace {

constexpr unsigned kHidden[] = {kIdFileNameLabel, kIdFileName, kIdFileList, kIdFileTypeLabel,
                                kIdFileTypes};
constexpr unsigned kMoved[] = {kIdNone,   kIdCurrentFolder, kIdFolderList,  kIdDrivesLabel,
                               kIdDrives, kIdDialogOk,      kIdDialogCancel};
constexpr int kLeftMargin = 20;

void MoveLeft(WindowHandle window, int shift) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return;
  const WindowRect r = record->rect;
  ChangeWindowRect(window, {r.left - shift, r.top, r.right - shift, r.bottom});
}

}  // namespace

CDirDialog::CDirDialog(std::string_view title, std::string_view initialFolder, bool keepFolder)
    : CFileDialog(true, nullptr, "foo", kFileHideReadOnly | kFileOverwritePrompt, nullptr),
      keepFolder_(keepFolder) {
  UseOldStyle();
  SetTitle(title);
  SetInitialFolder(initialFolder);
  std::error_code error;
  // On an error savedFolder_ stays empty, which RestoreFolder takes as nothing to restore.
  savedFolder_ = std::filesystem::current_path(error);
}

// The file controls go; the folder controls move left to where the file controls began.
bool CDirDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  for (unsigned id : kHidden) Item(id).Show(false);
  const WindowRecord* label = FindWindowRecord(Item(kIdNone).Handle());
  // The shift brings the first moved control to kLeftMargin: a label at left 150 gives a shift of
  // 130. With no record, nothing moves.
  const int shift = label != nullptr ? label->rect.left - kLeftMargin : 0;
  for (unsigned id : kMoved) MoveLeft(Item(id).Handle(), shift);
  const WindowRect r = FindWindowRecord(Handle())->rect;
  ChangeWindowRect(Handle(), {r.left, r.top, r.right - shift, r.bottom});
  CenterWindow();
  SetFocusWindow(Item(kIdDialogOk).Handle());
  // Returns false because the focus was already set here.
  return false;
}

void CDirDialog::OnOK() {
  std::error_code error;
  // This is read before RestoreFolder, which would otherwise leave the saved directory current
  // instead of the browsed one.
  folder_ = std::filesystem::current_path(error).string();
  RestoreFolder();
  CFileDialog::OnOK();
}

void CDirDialog::OnCancel() {
  RestoreFolder();
  CFileDialog::OnCancel();
}

void CDirDialog::RestoreFolder() {
  if (keepFolder_ || savedFolder_.empty()) return;
  std::error_code error;
  std::filesystem::current_path(savedFolder_, error);
}
