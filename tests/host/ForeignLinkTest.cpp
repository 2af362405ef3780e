// Another user's link in a sticky folder everyone may write, as /tmp, is not followed by
// vesk-host wherever it lies on a path, whatever the machine's setting: a document opened through
// it, as its last name or as a folder on the way, is refused with "Permission denied" (so that no
// later save can go where it leads), and every file the host writes refuses it likewise, leaving
// nothing in the folder it leads to. Another user is played through setpriv.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ForeignLinks.h"
#include "tests/support/HostOutputScripts.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class ForeignLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_ANOTHER_USER();
    ASSERT_TRUE(PlantForeignLinks(folder));
    folder.Write("english.dic", "apple\n");
    fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
    const EnvScope registry("VESK_REGISTRY", folder.File("registry"));
    // Zones drawn with the tool are text zones whatever their content.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                   "DefaultZone", RegistryDword(1)));
  }

  // The font cache goes through the other user's link too.
  CommandRun RunHost(const std::string& script, const std::string& registry) {
    folder.Write("script", script);
    return RunCommand("env XDG_CACHE_HOME=" + folder.File("shared/dl") +
                      " " VESK_HOST_PATH " --registry " + registry + " --install " +
                      folder.path().string() + " --script " + folder.File("script"));
  }

  ScratchFolder folder;
};

TEST_F(ForeignLinkTest, ADocumentOpenedThroughAnotherUsersLinkIsRefused) {
  for (const char* name : {"shared/doc.pdf", "shared/dl/doc.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.File(name);
    const auto before = PrivateListing(folder);
    const CommandRun run = RunHost("open " + path + "\nsave\n", folder.File("registry"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(": open " + path + ": Permission denied\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(PrivateListing(folder), before);
  }
}

TEST_F(ForeignLinkTest, EveryOutputRefusesAnotherUsersFolderLinkOnItsPath) {
  const std::string out = folder.File("shared/dl");
  const std::string zoned =
      "open " + folder.File("hello.pdf") + "\nbutton QRNC:VeskZoneButton\ndrag 1 50 760 300 650\n";
  struct Output {
    HostOutputScript script;
    std::string registry;
  };
  std::vector<Output> outputs = {
      {{"the save dialog's extraction",
        zoned + "answer 0 file:" + out + "/a.txt=1\nmenu QRNC:VeskSaveZone\n", "a.txt",
        out + "/a.txt was not written: Permission denied"},
       folder.File("registry")},
      {{"the registry", "open " + folder.File("hello.pdf") + "\n", "registry",
        out + "/registry: cannot record the install folder: Permission denied"},
       out + "/registry"},
      {{"the DDE socket", "serve " + out + "/s\n", "s", out + "/s: Permission denied"},
       folder.File("registry")},
  };
  for (HostOutputScript& o : HostOutputScripts(folder.File("hello.pdf"), out, "Permission denied"))
    outputs.push_back({std::move(o), folder.File("registry")});
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.script.what);
    const auto before = PrivateListing(folder);
    const CommandRun run = RunHost(o.script.script, o.registry);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(o.script.refusal), std::string::npos) << run.output;
    EXPECT_EQ(PrivateListing(folder), before);
  }
}

}  // namespace
