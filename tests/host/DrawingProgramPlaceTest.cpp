// The host starts the drawing program found beside its own executable, never one at the place it
// was built: a build moved elsewhere draws with the program it took along, and one moved without
// it says that it cannot start it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CommandRun.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"

namespace {

namespace fs = std::filesystem;

const std::string kRects = VESK_TEST_PDF_DIR "/rects.pdf";

// Copies the host's executable, and the drawing program with it when asked, into FOLDER/moved;
// answers the copied host's path.
std::string MoveBuild(const ScratchFolder& folder, bool withDrawingProgram) {
  const fs::path moved = folder.path() / "moved";
  fs::create_directory(moved);
  fs::copy_file(VESK_HOST_PATH, moved / "vesk-host");
  if (withDrawingProgram) fs::copy_file(fs::canonical(VESK_DRAW_PATH), moved / "vesk-draw");
  return (moved / "vesk-host").string();
}

// The programs that the process's children run.
std::set<std::string> ChildPrograms(pid_t parent) {
  std::set<std::string> programs;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid = 0; children >> pid;) {
      std::error_code error;
      programs.insert(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string());
    }
  }
  return programs;
}

TEST_F(ServingHostTest, AMovedHostDrawsWithTheDrawingProgramBesideIt) {
  const std::string program = MoveBuild(folder, true);
  ServingHost host(folder, RLIM_INFINITY, -1, program);
  ASSERT_TRUE(host.Ready());
  const std::vector<std::string> commands = {"openpdf;" + kRects + ";qrn;",
                                             "set;0;0;0;100;100;4;72;3;qrn;",
                                             "extract;1;" + folder.File("zone.bmp") + ";qrn;"};
  EXPECT_EQ(RunClient(host.socket(), commands).output, commands[0] + ": acknowledged\n" +
                                                           commands[1] + ": acknowledged\n" +
                                                           commands[2] + ": acknowledged\n");
  // The document's drawing program lives until the document closes.
  EXPECT_EQ(ChildPrograms(host.pid()),
            std::set<std::string>{fs::canonical(folder.File("moved/vesk-draw")).string()});
  EXPECT_EQ(host.Stop(), 0);
}

TEST(DrawingProgramPlaceTest, AHostMovedWithoutItsDrawingProgramSaysItCannotStartIt) {
  ScratchFolder folder;
  const std::string program = MoveBuild(folder, false);
  const std::string picture = folder.File("page.png");
  const CommandRun run =
      RunCommand(program + " --registry " + folder.File("registry") + " --install " +
                 CopyBuildInstall(folder) + " 'open " + kRects + "' 'picture 1 " + picture + "'");
  EXPECT_EQ(run.status, 1);
  const std::string drawer = (fs::canonical(folder.path()) / "moved/vesk-draw").string();
  EXPECT_NE(run.output.find("vesk-host: cannot start the drawing program " + drawer +
                            ": No such file or directory\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("vesk-host: picture 1 " + picture + ": page 1: the drawing failed\n"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(picture));
}

}  // namespace
