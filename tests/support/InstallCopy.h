// An install folder of a test's own, copied from the build's: what a host writes there (fontmap.dat
// at unload) stays with the test, and no run reads what another left behind.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"

// Makes FOLDER/install with the build's word list and splash picture and answers its path. Only
// the files the build makes are copied, never a fontmap.dat a hand-run host left in the build's.
inline std::string CopyBuildInstall(const ScratchFolder& folder) {
  const std::filesystem::path install = folder.path() / "install";
  std::filesystem::create_directories(install);
  for (const char* name : {"english.dic", "setup.bmp"}) {
    std::filesystem::copy_file(std::filesystem::path(VESK_INSTALL_DIR) / name, install / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return install.string();
}
