// The automation's JPEG is made through two intermediate files beside the output. In a folder
// others may write, anyone may put a link in place of one the moment it is made: the conversion
// never writes through it, and leaves nothing behind.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "plugin/extract/JpegOutput.h"
#include "tests/automation/AutomationFixture.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class JpegIntermediatesTest : public AutomationServiceTest {
 protected:
  ~JpegIntermediatesTest() override { gJpegIntermediateMade = nullptr; }
};

TEST_F(JpegIntermediatesTest, AnIntermediateFileSwappedForALinkIsNeverWrittenThrough) {
  ScratchFolder elsewhere;
  const std::string victim = elsewhere.File("victim");
  elsewhere.Write("victim", "another user's file");
  const fs::path shared = folder.path() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
  ASSERT_EQ(Execute("set;0;10;10;50;50;4;72;3;qrn;"), kDdeAck);
  ASSERT_EQ(Execute("extract;2;" + (shared / "plain.jpg").string() + ";qrn;"), kDdeAck);

  std::vector<std::string> made;
  gJpegIntermediateMade = [&](const std::string& name) {
    made.push_back(name);
    const std::string link = name + ".link";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(rename(link.c_str(), name.c_str()), 0);
  };
  EXPECT_EQ(Execute("extract;2;" + (shared / "out.jpg").string() + ";qrn;"), kDdeAck);
  gJpegIntermediateMade = nullptr;
  EXPECT_EQ(made.size(), 2u) << "the bitmap's and the JPEG's";
  EXPECT_EQ(elsewhere.Read("victim"), "another user's file");
  EXPECT_TRUE(folder.Read("shared/out.jpg") == folder.Read("shared/plain.jpg"))
      << "the JPEG is the one made without the swap";
  EXPECT_EQ(Names(shared), (std::set<std::string>{"out.jpg", "plain.jpg"}))
      << "nothing left behind";
}

}  // namespace
