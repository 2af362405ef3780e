// The automation's outputs in a sticky folder everyone may write, as /tmp, keep the kernel's
// protections whatever the machine's setting: an extraction, its folder and the refused JPEG's
// log do not go through another user's link anywhere on the path, and the log is not written into
// another user's file or FIFO there. Another user is played through setpriv.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/automation/AutomationFixture.h"
#include "tests/support/ForeignLinks.h"
#include "tests/support/OtherUser.h"

namespace {

class ForeignLinkOutputTest : public AutomationServiceTest {
 protected:
  void SetUp() override {
    SKIP_UNLESS_ANOTHER_USER();
    ASSERT_TRUE(PlantForeignLinks(folder));
    ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    ASSERT_EQ(Execute("set;0;10;10;50;50;1;150;3;qrn;"), kDdeAck);
    ASSERT_EQ(Execute("set;0;60;10;90;50;1;150;3;qrn;"), kDdeAck);  // two text zones: no JPEG
  }

  // Runs the extraction, which is refused, and answers what it printed.
  std::string RefusedExtract(const std::string& format, const std::string& path) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Execute("extract;" + format + ";" + path + ";qrn;"), 0u);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(ForeignLinkOutputTest, NoOutputGoesThroughAnotherUsersFolderLink) {
  const struct {
    const char* what;
    const char* format;
    const char* output;
    const char* refused;  // the file named in the refusal
  } cases[] = {
      {"a text", "0", "shared/dl/out.txt", "shared/dl/out.txt"},
      {"a text in a folder to make", "0", "shared/dl/new/out.txt", "shared/dl/new/out.txt"},
      {"the refused JPEG's log", "2", "shared/dl/out.jpg", "shared/dl/out.log"},
      {"the refused JPEG's log in a folder to make", "2", "shared/dl/new/out.jpg",
       "shared/dl/new/out.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = PrivateListing(folder);
    const std::string printed = RefusedExtract(c.format, folder.File(c.output));
    EXPECT_NE(printed.find(folder.File(c.refused) + " was not written: Permission denied"),
              std::string::npos)
        << printed;
    EXPECT_EQ(PrivateListing(folder), before);
  }
}

TEST_F(ForeignLinkOutputTest, TheRefusedJpegsLogIsNotWrittenIntoAnotherUsersFileOrFifo) {
  const std::string log = folder.File("shared/out.log");
  const struct {
    const char* what;
    std::string plant;
  } plants[] = {
      {"a file", "sh -c 'umask 0; echo planted > " + log + "'"},
      {"a FIFO", "mkfifo -m 666 " + log},
  };
  for (const auto& p : plants) {
    SCOPED_TRACE(p.what);
    std::filesystem::remove(log);
    ASSERT_EQ(RunCommand(AsNobody(p.plant)).status, 0);
    const bool fifo = std::filesystem::is_fifo(log);
    const int reader = fifo ? open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const std::string printed = RefusedExtract("2", folder.File("shared/out.jpg"));
    EXPECT_NE(printed.find(log + " was not written: Permission denied"), std::string::npos)
        << printed;
    if (fifo) {
      char byte;
      EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing went into the FIFO";
      close(reader);
    } else {
      EXPECT_EQ(folder.Read("shared/out.log"), "planted\n");
    }
  }
}

}  // namespace
