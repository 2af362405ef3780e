// The common open and save file dialogs. Headless: DoModal takes the dialog driver's file answer
// (a path and a 1-based filter index) or ends with Cancel. Every request is recorded for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/Dialog.h"

constexpr unsigned kFileOverwritePrompt = 0x2;
constexpr unsigned kFileHideReadOnly = 0x4;
constexpr unsigned kFileNoChangeDir = 0x8;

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
  // kIdDialogOk or kIdDialogCancel.
  std::intptr_t DoModal() override;
  // The chosen full path; a name without extension gets the default extension.
  const std::string& PathName() const { return path_; }
  int FilterIndex() const { return filterIndex_; }

 private:
  bool Accept(const std::string& path, unsigned filterIndex);

  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  unsigned flags_;
  std::string filter_;
  std::string initialFolder_;
  std::string path_;
  int filterIndex_ = 1;
};
