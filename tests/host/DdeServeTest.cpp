#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "platform/host/DdeServe.h"
#include "platform/win/Dde.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServedClient.h"
#include "tests/support/TestHost.h"

// The socket a test watches being made; empty when none is.
std::string gWatchedSocket;
// Whether its path was there when its socket began to listen.
std::optional<bool> gPathBeforeListen;

// Takes the place of the C library's listen for the program: for the socket watched, it looks at
// the path and sends SIGTERM at the moment the socket begins to listen.
extern "C" int listen(int fd, int backlog) {
  static const auto real = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "listen"));
  if (!gWatchedSocket.empty()) {
    struct stat info {};
    gPathBeforeListen = lstat(gWatchedSocket.c_str(), &info) == 0;
    raise(SIGTERM);
  }
  return real(fd, backlog);
}

namespace {

int gCommandsRun = 0;

// The first command is under way when SIGTERM comes.
std::uintptr_t Callback(unsigned type, unsigned, DdeConversation, DdeString, DdeString, DdeData,
                        std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  if (++gCommandsRun == 1) raise(SIGTERM);
  return kDdeAck;
}

TEST(DdeServeTest, SigtermDuringACommandEndsTheServerOnceThatCommandIsAnswered) {
  TestHost test;
  // Both commands arrive before the first runs; the second must not start.
  ServeOneClient(test.host(), &Callback, {"first", "second"}, {kDdeAck});
  EXPECT_EQ(gCommandsRun, 1);
}

// A client that finds the socket's path is served: the path appears only once the socket listens.
// The stop handlers are there before the socket is made: a SIGTERM meanwhile (which would end the
// test program without them) ends the serving as soon as it begins, and the socket goes.
TEST(DdeServeTest, TheSocketListensBeforeItsPathAppearsAndAnEarlySigtermEndsTheServing) {
  TestHost test;
  ScratchFolder folder;
  const std::string socket = folder.File("dde.sock");
  std::ostringstream out;
  gWatchedSocket = socket;
  const std::string failure = ServeDde(test.host(), socket, out);
  gWatchedSocket.clear();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(gPathBeforeListen, false);
  EXPECT_EQ(out.str(), "serving on " + socket + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no socket or temporary name is left";
}

}  // namespace
