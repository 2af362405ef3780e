/*
 * Fills the about dialog's three text fields. ReadVersionInfo runs before the dialog and sets the
 * build number from the module's version block, and DoDataExchange moves the name, version and
 * build number into controls 1064 to 1066.
 */
#include "ui/AboutProductDlg.h"

#include "platform/win/FileVersionInfo.h"

namespace {

constexpr unsigned kProductName = 1064, kVersion = 1065, kBuildNumber = 1066;
constexpr const char* kUnknownBuild = "?.??.???";

}  // namespace

bool CAboutProductDlg::ReadVersionInfo(const char* modulePath) {
  if (modulePath == nullptr || *modulePath == '\0') return false;
  const VersionBlock* block = ReadFileVersionBlock(modulePath);
  // This is set before the lookup, so a file without a version block, or one without that
  // FileVersion string, still shows the placeholder.
  buildNumber = kUnknownBuild;
  if (block == nullptr) return true;
  for (const auto& [path, value] : block->strings) {
    if (path == "\\StringFileInfo\\040904B0\\FileVersion") buildNumber = value;
  }
  return true;
}

bool CAboutProductDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetText("About " + productName);
  return true;
}

void CAboutProductDlg::DoDataExchange(CDataExchange& dx) {
  ExchangeText(dx, kProductName, productName);
  ExchangeText(dx, kVersion, version);
  ExchangeText(dx, kBuildNumber, buildNumber);
}
