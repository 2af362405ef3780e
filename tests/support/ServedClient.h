// The host's serve mode in this process, with a service "SERVICE" whose callback the test gives,
// and one client in a child process that connects, sends its commands at once and reads replies.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/DdeServe.h"
#include "platform/win/Dde.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"

// Serves until a signal stops the server; checks that the client got the connection's reply and
// one reply per command as given, then the end of the connection, and that the socket is gone.
inline void ServeOneClient(Host& host, DdeCallback callback,
                           const std::vector<std::string>& commands,
                           const std::vector<std::uint32_t>& replies) {
  std::uint32_t instance = 0;
  ASSERT_TRUE(DdeOpenInstance(instance, callback, 0));
  ASSERT_TRUE(DdeNameService(instance, DdeMakeString(instance, "SERVICE", kDdeCodePageAnsi),
                             DdeNameAction::Register));
  ScratchFolder folder;
  const std::string path = folder.File("dde.sock");
  const pid_t child = fork();
  if (child == 0) {
    int fd = -1;
    while ((fd = ConnectDdeSocket(path)) < 0) usleep(10000);  // until the server listens
    std::string frames = DdeConnectFrame("SERVICE", "topic");
    for (const std::string& command : commands) frames += DdeFrame(kDdeExecute, command);
    bool answered = SendBytes(fd, frames) && ReceiveReply(fd) == 1u;
    for (std::uint32_t reply : replies) answered = answered && ReceiveReply(fd) == reply;
    _exit(answered && !ReceiveReply(fd) ? 0 : 1);
  }
  std::ostringstream out;
  EXPECT_EQ(ServeDde(host, path, out), "");
  EXPECT_NE(access(path.c_str(), F_OK), 0);  // the socket is gone
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  DdeCloseInstance(instance);
}
