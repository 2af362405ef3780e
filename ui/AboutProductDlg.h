// "About This Product" (dialog 157): the product name, its version and the build number, which is
// the file version of the plug-in module.
#pragma once

#include <string>

#include "platform/mfc/Dialog.h"

class CAboutProductDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 157;

  explicit CAboutProductDlg(CWindow* parent = nullptr) : CDialog(kTemplateId, parent) {}

  // The build number from the module file's version block ("\StringFileInfo\040904B0\FileVersion"),
  // or "?.??.???" when the file has none or the block has no US-English table. False, and nothing
  // read, for a missing path.
  bool ReadVersionInfo(const char* modulePath);

  std::string productName;
  std::string version;
  std::string buildNumber;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
};
