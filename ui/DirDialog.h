// The folder chooser: the old-style open dialog cut down to its folder list. The answer is the
// folder the user browsed to; the process's current directory, which browsing changes, is put back
// unless the caller keeps the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/mfc/FileDialog.h"

class CDirDialog : public CFileDialog {
 public:
  CDirDialog(std::string_view title, std::string_view initialFolder, bool keepFolder);

  // The chosen folder, after a run that ended with OK.
  const std::string& Folder() const { return folder_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnFileNameOK() override { return false; }

 private:
  void RestoreFolder();

  std::string folder_;
  bool keepFolder_;
  std::filesystem::path savedFolder_;
};
