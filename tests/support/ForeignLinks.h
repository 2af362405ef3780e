// A place where another user has planted links for the test's user to follow: a folder only the
// test's user may enter, "private", and a sticky folder everyone may write, "shared", as /tmp,
// where the other user linked "shared/dl" to the private folder and "shared/doc.pdf" to a
// document in it. The test's own link "shared/mine" leads to the private folder too. Another user
// is played through setpriv (OtherUser.h).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/CommandRun.h"
#include "tests/support/FolderListing.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

// Plants them in folder (which everyone may then enter); false when something could not be made.
inline bool PlantForeignLinks(const ScratchFolder& folder) {
  namespace fs = std::filesystem;
  const std::string shared = folder.File("shared");
  fs::create_directory(folder.path() / "private");
  fs::create_directory(shared);
  fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("private/doc.pdf"));
  return chmod(folder.path().c_str(), 0755) == 0 &&
         chmod(folder.File("private").c_str(), 0700) == 0 &&
         chmod(folder.File("private/doc.pdf").c_str(), 0600) == 0 &&
         chmod(shared.c_str(), 01777) == 0 &&
         symlink(folder.File("private").c_str(), (shared + "/mine").c_str()) == 0 &&
         RunCommand(AsNobody("ln -s " + folder.File("private") + " " + shared + "/dl")).status ==
             0 &&
         RunCommand(AsNobody("ln -s " + folder.File("private/doc.pdf") + " " + shared + "/doc.pdf"))
                 .status == 0;
}

// What the private folder holds, to show that nothing was made or changed in it.
inline std::map<std::string, std::string> PrivateListing(const ScratchFolder& folder) {
  return FolderListing(folder.path() / "private");
}
