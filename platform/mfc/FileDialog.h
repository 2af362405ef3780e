// The common open and save file dialogs. Headless: DoModal takes the dialog driver's file answer
// (a path and a 1-based filter index) or ends with Cancel. Without the explorer style the open
// dialog is the old-style one: a template dialog with a folder list, which derived classes may
// change as it opens; browsing its folders changes the process's current directory, as the
// platform's does. Every request is recorded for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/Dialog.h"

constexpr unsigned kFileOverwritePrompt = 0x2;
constexpr unsigned kFileHideReadOnly = 0x4;
constexpr unsigned kFileNoChangeDir = 0x8;

// Controls of the old-style open dialog; its folder list's label has no id of its own (kIdNone).
constexpr unsigned kIdFileNameLabel = 1090;
constexpr unsigned kIdFileName = 1152;
constexpr unsigned kIdFileList = 1120;
constexpr unsigned kIdFileTypeLabel = 1089;
constexpr unsigned kIdFileTypes = 1136;
constexpr unsigned kIdCurrentFolder = 1088;
constexpr unsigned kIdFolderList = 1121;
constexpr unsigned kIdDrivesLabel = 1091;
constexpr unsigned kIdDrives = 1137;

struct FileDialogRequest {
  bool open;
  std::string defaultExtension;
  std::string fileName;
  std::string filter;
  std::string initialFolder;
  unsigned flags;
};
const std::vector<FileDialogRequest>& FileDialogLog();
void ClearFileDialogLog();

class CFileDialog : public CDialog {
 public:
  // The filter is "Name|pattern|Name|pattern|...|"; null arguments mean none.
  CFileDialog(bool openDialog, const char* defaultExtension, const char* fileName, unsigned flags,
              const char* filter, CWindow* parent = nullptr);

  void SetInitialFolder(std::string_view folder) { initialFolder_ = folder; }
  void SetTitle(std::string_view title) { title_ = title; }
  // Switches the explorer style off: the old-style open dialog with its folder list.
  void UseOldStyle() { explorer_ = false; }
  // kIdDialogOk or kIdDialogCancel.
  std::intptr_t DoModal() override;
  // The chosen full path; a name without extension gets the default extension.
  const std::string& PathName() const { return path_; }
  int FilterIndex() const { return filterIndex_; }

 protected:
  const DialogTemplate* Template() const override;
  // The old-style dialog: shows the current folder and the file name.
  bool OnInitDialog() override;
  // The old-style dialog's OK: the path is the file name in the current folder, when the name is
  // taken.
  void OnOK() override;
  // The old-style dialog's check of the file name: true refuses it.
  virtual bool OnFileNameOK() { return false; }

 private:
  bool Accept(const std::string& path, unsigned filterIndex);

  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  unsigned flags_;
  std::string filter_;
  std::string initialFolder_;
  std::string title_;
  std::string path_;
  int filterIndex_ = 1;
  bool explorer_ = true;
};
