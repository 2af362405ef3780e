// Outputs whose target is a device or a FIFO are written into it, which stays what it was; a
// folder there is refused with the system's reason. A rename would put a regular file in the
// node's place (as root, over the system's own /dev/null).
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/automation/AutomationFixture.h"
#include "tests/support/NodeTargets.h"

namespace {

namespace fs = std::filesystem;

// How many names the folder holds (never opening them: a FIFO would wait for a writer).
std::ptrdiff_t Names(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

constexpr const char* kTextZone = "set;0;10;10;90;90;1;72;3;qrn;";
constexpr const char* kGraphicZone = "set;0;10;10;50;50;4;72;3;qrn;";
constexpr const char* kSecondTextZone = "set;0;60;60;90;90;1;72;3;qrn;";

class OutputInPlaceTest : public AutomationServiceTest {
 protected:
  // Opens the document, makes the zones, extracts to output and closes; answers the extraction's
  // reply, and what it printed in *printed.
  std::uintptr_t Extract(const std::vector<std::string>& zones, int format,
                         const std::string& output, std::string* printed) {
    EXPECT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    for (const std::string& zone : zones) EXPECT_EQ(Execute(zone), kDdeAck);
    testing::internal::CaptureStderr();
    const std::uintptr_t reply =
        Execute("extract;" + std::to_string(format) + ";" + output + ";qrn;");
    *printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
    return reply;
  }
};

TEST_F(OutputInPlaceTest, ADeviceOrFifoTargetIsWrittenInPlaceAndAFolderIsRefused) {
  const struct {
    const char* what;
    std::vector<std::string> zones;
    int format;
    const char* output;  // the path the command names
    const char* target;  // the file written: the output, or the refused JPEG's log beside it
    bool acknowledged;
  } cases[] = {
      {"text", {kTextZone}, 0, "out.txt", "out.txt", true},
      {"RTF", {kTextZone}, 1, "out.rtf", "out.rtf", true},
      {"a bitmap", {kGraphicZone}, 1, "out.bmp", "out.bmp", true},
      {"a JPEG", {kGraphicZone}, 2, "out.jpg", "out.jpg", true},
      {"the refused JPEG's log", {kTextZone, kSecondTextZone}, 2, "out.jpg", "out.log", false},
  };
  bool devices = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string printed;
    fs::remove_all(folder.path() / "out");
    fs::create_directory(folder.path() / "out");
    const std::string output = folder.File("out/") + c.output;
    const std::string target = folder.File("out/") + c.target;
    const std::uintptr_t acknowledged = c.acknowledged ? kDdeAck : 0u;

    ASSERT_EQ(Extract(c.zones, c.format, output, &printed), acknowledged) << printed;
    const std::string expected = folder.Read(std::string("out/") + c.target);
    ASSERT_FALSE(expected.empty());
    fs::remove_all(folder.path() / "out");
    fs::create_directory(folder.path() / "out");

    {
      SCOPED_TRACE("a FIFO");
      FifoReader fifo(target);
      ASSERT_TRUE(fifo.Reading());
      EXPECT_EQ(Extract(c.zones, c.format, output, &printed), acknowledged) << printed;
      EXPECT_EQ(printed.find("was not written"), std::string::npos) << printed;
      EXPECT_EQ(fifo.Finish(), expected);
      EXPECT_TRUE(fs::is_fifo(target));
      EXPECT_EQ(Names(folder.path() / "out"), 1) << "no temporary file left";
    }
    fs::remove(target);

    if (MakeNullDevice(target)) {
      SCOPED_TRACE("a device");
      EXPECT_EQ(Extract(c.zones, c.format, output, &printed), acknowledged) << printed;
      EXPECT_EQ(printed.find("was not written"), std::string::npos) << printed;
      EXPECT_TRUE(IsNullDevice(target));
      EXPECT_EQ(Names(folder.path() / "out"), 1) << "no temporary file left";
      fs::remove(target);
    } else {
      devices = false;
    }

    SCOPED_TRACE("a folder");
    fs::create_directory(target);
    EXPECT_EQ(Extract(c.zones, c.format, output, &printed), 0u);
    EXPECT_NE(printed.find(target + " was not written: Is a directory\n"), std::string::npos)
        << printed;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_EQ(Names(folder.path() / "out"), 1) << "no temporary file left";
  }
  if (!devices) {
    GTEST_SKIP() << "\n*** NOT RUN: the device cases, as this system lets the test make no device "
                    "node (mknod); run the test as root outside a restricted container. ***";
  }
}

}  // namespace
