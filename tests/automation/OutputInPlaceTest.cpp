// Outputs whose target is a device or a FIFO are written into it, which stays what it was; a
// folder there is refused with the system's reason. A rename would put a regular file in the
// node's place (as root, over the system's own /dev/null).
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/StopFlag.h"
#include "platform/win/FileError.h"
#include "platform/win/WriteWait.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/support/NodeTargets.h"
#include "tests/support/ServingHost.h"

namespace {

namespace fs = std::filesystem;

// How many names the folder holds (never opening them: a FIFO would wait for a writer).
std::ptrdiff_t Names(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// Holds a write's wait for its reader to a second while it lives; the page's reading and drawing
// keep the test's long budget, so that only the wait can pass its own.
class ShortWriteWait {
 public:
  ShortWriteWait() : saved_(std::exchange(gWriteWaitBudget, &OneSecond)) {}
  ~ShortWriteWait() { gWriteWaitBudget = saved_; }
  ShortWriteWait(const ShortWriteWait&) = delete;
  ShortWriteWait& operator=(const ShortWriteWait&) = delete;

 private:
  static std::chrono::milliseconds OneSecond() { return std::chrono::seconds(1); }

  std::chrono::milliseconds (*saved_)();
};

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

// A final link is followed as fopen follows it: a file it names is replaced (keeping its mode, the
// link staying a link), a FIFO it names gets the bytes, and a folder it names is refused.
TEST_F(OutputInPlaceTest, AnOutputThroughALinkGoesToWhatTheLinkNames) {
  const struct {
    const char* what;
    std::vector<std::string> zones;
    int format;
    const char* output;
  } outputs[] = {
      {"text", {kTextZone}, 0, "out.txt"},
      {"a bitmap", {kGraphicZone}, 1, "out.bmp"},
      {"a JPEG", {kGraphicZone}, 2, "out.jpg"},
  };
  enum class Leads { File, Nothing, Fifo, Folder };
  const struct {
    const char* what;
    Leads leads;
  } targets[] = {{"a file", Leads::File},
                 {"nothing yet", Leads::Nothing},
                 {"a FIFO", Leads::Fifo},
                 {"a folder", Leads::Folder}};
  const fs::path out = folder.path() / "out";
  const fs::path elsewhere = folder.path() / "elsewhere";
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.what);
    std::string printed;
    fs::remove_all(out);
    fs::create_directory(out);
    const std::string output = (out / o.output).string();
    ASSERT_EQ(Extract(o.zones, o.format, output, &printed), kDdeAck) << printed;
    const std::string expected = folder.Read(std::string("out/") + o.output);
    for (const auto& t : targets) {
      SCOPED_TRACE(t.what);
      fs::remove_all(out);
      fs::remove_all(elsewhere);
      fs::create_directory(out);
      fs::create_directory(elsewhere);
      const std::string target = (elsewhere / "target").string();
      std::optional<FifoReader> fifo;
      if (t.leads == Leads::File) {
        folder.Write("elsewhere/target", "the user's");
        ASSERT_EQ(chmod(target.c_str(), 0604), 0);
      } else if (t.leads == Leads::Fifo) {
        fifo.emplace(target);
        ASSERT_TRUE(fifo->Reading());
      } else if (t.leads == Leads::Folder) {
        fs::create_directory(target);
      }
      ASSERT_EQ(symlink("../elsewhere/target", output.c_str()), 0);
      const bool refused = t.leads == Leads::Folder;
      EXPECT_EQ(Extract(o.zones, o.format, output, &printed), refused ? 0u : kDdeAck) << printed;
      EXPECT_TRUE(fs::is_symlink(output)) << "the link stays a link";
      EXPECT_EQ(Names(out), 1) << "no temporary file left";
      EXPECT_EQ(Names(elsewhere), 1) << "no temporary file left";
      if (refused) {
        EXPECT_NE(printed.find(output + " was not written: Is a directory\n"), std::string::npos)
            << printed;
        EXPECT_TRUE(fs::is_empty(target));
      } else if (fifo) {
        EXPECT_EQ(fifo->Finish(), expected);
        EXPECT_TRUE(fs::is_fifo(target));
      } else {
        EXPECT_EQ(folder.Read("elsewhere/target"), expected);
        if (t.leads == Leads::File) {
          EXPECT_EQ(fs::status(target).permissions(), fs::perms(0604));
        }
      }
    }
  }
}

// A reader that opened the FIFO and takes nothing fails the output once the render budget has
// passed, and the service goes on; the bitmap (some 230 KB) is more than the pipe holds.
TEST_F(OutputInPlaceTest, AReaderThatStopsReadingFailsTheOutputWithinTheBudget) {
  fs::create_directory(folder.path() / "out");
  const std::string target = folder.File("out/out.bmp");
  ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
  const int reader = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const ShortWriteWait wait;
  SetClockSource(nullptr);  // the budget passes in real time, while the write waits
  std::string printed;
  EXPECT_EQ(Extract({kGraphicZone}, 1, target, &printed), 0u);
  SetClockSource(&clock);
  close(reader);
  EXPECT_NE(printed.find(target + " was not written: the reader stopped reading\n"),
            std::string::npos)
      << printed;
  EXPECT_TRUE(fs::is_fifo(target));
  EXPECT_EQ(Names(folder.path() / "out"), 1) << "no temporary file left";
  EXPECT_EQ(Extract({kTextZone}, 0, folder.File("out/after.txt"), &printed), kDdeAck)
      << "the service goes on: " << printed;
}

// A FIFO planted as the refused JPEG's log, its pipe full and its reader taking nothing: only the
// budget or a stop can end the write, which fails the request and leaves the FIFO as it is, and
// the service goes on.
TEST_F(OutputInPlaceTest, AFullFifoAsTheRefusedJpegsLogEndsAtTheBudgetOrAStop) {
  const struct {
    const char* what;
    bool stop;
    const char* reason;
  } cases[] = {{"the budget passes", false, "the reader stopped reading"},
               {"the host is told to stop", true, "Interrupted system call"}};
  const std::string output = folder.File("out/out.jpg");
  const std::string log = folder.File("out/out.log");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder.path() / "out");
    fs::create_directory(folder.path() / "out");
    ASSERT_EQ(mkfifo(log.c_str(), 0666), 0);
    const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int filler = open(log.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN) << "the pipe is full";
    close(filler);
    ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
    ASSERT_EQ(Execute(kTextZone), kDdeAck);
    ASSERT_EQ(Execute(kSecondTextZone), kDdeAck);
    const ShortWriteWait wait;
    if (c.stop) RequestHostStop();
    SetClockSource(nullptr);  // the budget passes in real time, while the write waits
    testing::internal::CaptureStderr();
    EXPECT_EQ(Execute("extract;2;" + output + ";qrn;"), 0u);
    std::string printed = testing::internal::GetCapturedStderr();
    SetClockSource(&clock);
    ClearHostStop();
    close(reader);
    EXPECT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
    EXPECT_NE(printed.find(log + " was not written: " + c.reason + "\n"), std::string::npos)
        << printed;
    EXPECT_TRUE(fs::is_fifo(log));
    EXPECT_EQ(Names(folder.path() / "out"), 1) << "nothing else made";
    EXPECT_EQ(Extract({kTextZone}, 0, folder.File("out/after.txt"), &printed), kDdeAck)
        << "the service goes on: " << printed;
  }
}

// SIGTERM reaches a served host that waits for a FIFO's reader to take more, and ends it; the
// reader here never reads, and the test stops the host once its bytes are in the pipe. Nothing
// else would end the wait before the host's budget passes, which the log would then give as the
// reason.
TEST_F(ServingHostTest, SigtermEndsAHostWaitingOnAReaderThatTakesNothing) {
  const std::string target = folder.File("out.bmp");
  ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
  const int reader = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  FILE* client =
      StartCommand(VeskDdeLine(host.socket(), {"openpdf;" + kExamples + "columns.pdf;qrn;",
                                               kGraphicZone, "extract;1;" + target + ";qrn;"}));
  int held = 0;
  while (held == 0 && waitpid(host.pid(), nullptr, WNOHANG) == 0) {
    usleep(20000);
    ASSERT_EQ(ioctl(reader, FIONREAD, &held), 0);
  }
  ASSERT_GT(held, 0) << "the host writes into the FIFO";
  EXPECT_EQ(host.Stop(), 0);
  const std::string log = folder.Read("host.log");
  EXPECT_EQ(log.find(FileErrorText(kErrorReaderStopped)), std::string::npos)
      << "SIGTERM did not end the host while it waited for the reader:\n"
      << log;
  close(reader);
  FinishCommand(client);
  EXPECT_TRUE(fs::is_fifo(target));
}

}  // namespace
