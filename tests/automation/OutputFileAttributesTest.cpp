// Outputs written over a file the user keeps: the new file takes the old one's place by a rename,
// and must not come back readable by everyone or owned by whoever extracted, nor be readable by
// anyone else while it is being written. Names of every length a file system takes are written.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/win/ReplacementFile.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ReplacementFiles.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr uid_t kNobody = 65534;
constexpr const char* kTextZone = "set;0;10;10;90;90;1;72;3;qrn;";
constexpr const char* kGraphicZone = "set;0;10;10;50;50;4;72;3;qrn;";

class OutputFileAttributesTest : public AutomationServiceTest {
 protected:
  ~OutputFileAttributesTest() override { gReplacementFileMade = nullptr; }
};

TEST_F(OutputFileAttributesTest, AnOutputOverAnExistingFileKeepsItsModeAndOwner) {
  const struct {
    const char* what;
    const char* zone;
    int format;
    const char* name;
    bool existing;
    mode_t mode;  // before, and expected after
    uid_t owner;  // 0: the test's own
  } cases[] = {
      {"text over a private file", kTextZone, 0, "out.txt", true, 0600, 0},
      {"RTF over a file its group reads", kTextZone, 1, "out.rtf", true, 0640, 0},
      {"a bitmap over a private file", kGraphicZone, 1, "out.bmp", true, 0600, 0},
      {"a JPEG over a private file", kGraphicZone, 2, "out.jpg", true, 0600, 0},
      {"text over another user's file", kTextZone, 0, "out.txt", true, 0600, kNobody},
      {"a JPEG over another user's file", kGraphicZone, 2, "out.jpg", true, 0640, kNobody},
      {"a new text file", kTextZone, 0, "new.txt", false, 0644, 0},
      {"a new JPEG", kGraphicZone, 2, "new.jpg", false, 0644, 0},
  };
  const bool root = geteuid() == 0;
  const mode_t mask = umask(022);
  const std::filesystem::path out = folder.path() / "out";
  bool skipped = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != 0 && !root) {
      skipped = true;
      continue;
    }
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    const std::string path = (out / c.name).string();
    if (c.existing) {
      folder.Write("out/" + std::string(c.name), "the user's file");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
      if (c.owner != 0) {
        ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
      }
    }
    ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    ASSERT_EQ(Execute(c.zone), kDdeAck);
    std::map<std::string, mode_t> whileWritten;
    gReplacementFileMade = [&] { whileWritten = ReplacementFilesIn(out); };
    EXPECT_EQ(Execute("extract;" + std::to_string(c.format) + ";" + path + ";qrn;"), kDdeAck);
    gReplacementFileMade = nullptr;
    ASSERT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);

    EXPECT_THAT(whileWritten, ElementsAre(Pair(_, 0600))) << "no one else reads the file written";

    EXPECT_NE(folder.Read("out/" + std::string(c.name)), "the user's file");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, c.owner != 0 ? c.owner : geteuid());
    EXPECT_EQ(after.st_gid, c.owner != 0 ? c.owner : getegid());
    EXPECT_EQ(FolderListing(out).size(), 1u) << "no temporary file left";
  }
  umask(mask);
  if (skipped) {
    GTEST_SKIP() << "\n*** NOT RUN: outputs over another user's file need root to set up; run "
                    "this test as root to see their owner kept. ***";
  }
}

// The current folder for the life of the scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The temporary file's name is short whatever the output's, so a name of 255 bytes, the most a
// file system takes, is written as any other, new and over a file, the JPEG's intermediate files
// included. The name is given alone, the path being held to fewer than 260 characters.
TEST_F(OutputFileAttributesTest, AnOutputOfTheLongestNameIsWritten) {
  const struct {
    const char* what;
    const char* zone;
    int format;
    const char* extension;
  } cases[] = {
      {"text", kTextZone, 0, ".txt"},
      {"a bitmap", kGraphicZone, 1, ".bmp"},
      {"a JPEG", kGraphicZone, 2, ".jpg"},
  };
  const std::filesystem::path out = folder.path() / "out";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    const std::string name = std::string(255 - std::strlen(c.extension), 'n') + c.extension;
    ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    ASSERT_EQ(Execute(c.zone), kDdeAck);
    for (const char* round : {"new", "over the first"}) {
      SCOPED_TRACE(round);
      const CurrentFolder in(out);
      EXPECT_EQ(Execute("extract;" + std::to_string(c.format) + ";" + name + ";qrn;"), kDdeAck);
      const auto listing = FolderListing(out);
      EXPECT_EQ(listing.size(), 1u);
      if (listing.empty()) continue;
      EXPECT_EQ(listing.begin()->first, name);
      EXPECT_NE(listing.begin()->second.find("bytes"), std::string::npos);
      EXPECT_NE(listing.begin()->second.substr(0, 2), "0 ");
    }
    ASSERT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
  }
}

}  // namespace
