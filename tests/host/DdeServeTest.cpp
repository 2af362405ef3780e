#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "platform/host/DdeServe.h"
#include "platform/win/Dde.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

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
  std::uint32_t instance = 0;
  ASSERT_TRUE(DdeOpenInstance(instance, &Callback, 0));
  ASSERT_TRUE(DdeNameService(instance, DdeMakeString(instance, "SERVICE", kDdeCodePageAnsi),
                             DdeNameAction::Register));
  ScratchFolder folder;
  const std::string path = folder.File("dde.sock");
  const pid_t child = fork();
  if (child == 0) {
    int fd = -1;
    while ((fd = ConnectDdeSocket(path)) < 0) usleep(10000);  // until the server listens
    // Both commands arrive before the first runs; the second must not start.
    const bool sent =
        SendBytes(fd, DdeFrame(kDdeConnect, std::string("SERVICE\0topic", 13)) +
                          DdeFrame(kDdeExecute, "first") + DdeFrame(kDdeExecute, "second"));
    const bool answered = ReceiveReply(fd) == 1u && ReceiveReply(fd) == kDdeAck;
    _exit(sent && answered && !ReceiveReply(fd) ? 0 : 1);
  }
  std::ostringstream out;
  EXPECT_EQ(ServeDde(test.host(), path, out), "");
  EXPECT_EQ(gCommandsRun, 1);
  EXPECT_NE(access(path.c_str(), F_OK), 0);  // the socket is gone
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  DdeCloseInstance(instance);
}

}  // namespace
