// In a sticky folder everyone may write, as /tmp, every file vesk-host writes keeps the kernel's
// protections whatever the machine's setting: another user's link there is not followed, and
// another user's FIFO or file there is not written; each is refused as fopen refuses it, with
// "Permission denied", and nothing changes. Another user is played through setpriv.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FolderListing.h"
#include "tests/support/HostOutputScripts.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(StickyFolderOutput, AnotherUsersLinkFifoOrFileInASharedStickyFolderIsRefused) {
  SKIP_UNLESS_ANOTHER_USER();
  ScratchFolder folder;
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  folder.Write("english.dic", "apple\n");
  fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
  {
    const EnvScope registry("VESK_REGISTRY", folder.File("registry"));
    // Zones drawn with the tool are text zones whatever their content.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                   "DefaultZone", RegistryDword(1)));
  }
  const std::string out = folder.File("out");
  const std::string victim = folder.File("victim");
  const struct {
    const char* what;
    std::string plant;  // run as the other user, with TARGET for the name planted
  } plants[] = {
      {"a link", "ln -s " + victim + " TARGET"},
      {"a FIFO", "mkfifo -m 666 TARGET"},
      {"a file", "sh -c 'umask 0; echo planted > TARGET'"},
  };
  for (const auto& p : plants) {
    SCOPED_TRACE(p.what);
    for (const HostOutputScript& c :
         HostOutputScripts(folder.File("hello.pdf"), out, "Permission denied")) {
      SCOPED_TRACE(c.what);
      fs::remove_all(out);
      fs::create_directory(out);
      ASSERT_EQ(chmod(out.c_str(), 01777), 0);
      folder.Write("victim", "the host's user's");
      const std::string target = out + "/" + c.name;
      std::string plant = p.plant;
      plant.replace(plant.find("TARGET"), 6, target);
      ASSERT_EQ(RunCommand(AsNobody(plant)).status, 0);
      const int reader = fs::is_fifo(target) ? open(target.c_str(), O_RDONLY | O_NONBLOCK) : -1;
      const std::string planted = reader < 0 ? FolderListing(out).at(c.name) : "a FIFO";
      folder.Write("script", c.script);
      const CommandRun run =
          RunCommand(std::string(VESK_HOST_PATH) + " --registry " + folder.File("registry") +
                     " --install " + folder.path().string() + " --script " + folder.File("script"));
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find(": " + c.refusal + "\n"), std::string::npos) << run.output;
      EXPECT_EQ(folder.Read("victim"), "the host's user's");
      if (reader >= 0) {
        char byte;
        EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing went into the FIFO";
        close(reader);
      }
      // The clipboard's other formats are written; the name planted is as it was, and nothing is
      // left beside it.
      if (reader < 0) {
        EXPECT_EQ(FolderListing(out).at(c.name), planted);
      }
      for (const auto& entry : fs::directory_iterator(out)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vesk")) << entry.path();
      }
    }
  }
}

}  // namespace
