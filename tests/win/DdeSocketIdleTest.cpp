// Connections that hold the socket server without working: one that stops in the middle of a frame
// is closed after the frame timeout, one that waits between frames stays, and at the connection
// limit the one idle the longest makes room for a newcomer. The clock is a manual one: the timeout
// passes without waiting.
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::uintptr_t Callback(unsigned type, unsigned, DdeConversation, DdeString, DdeString, DdeData,
                        std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  return type == kDdeExecute ? kDdeAck : 0;
}

const std::string kConnect = DdeConnectFrame("SERVICE", "topic");

// Whether the server has closed the connection (its replies all read before).
bool Closed(int fd) {
  char byte;
  return recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

class DdeSocketIdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClockSource(&clock_);
    ASSERT_TRUE(DdeOpenInstance(instance_, &Callback, 0));
    ASSERT_TRUE(DdeNameService(instance_, DdeMakeString(instance_, "SERVICE", kDdeCodePageAnsi),
                               DdeNameAction::Register));
    ASSERT_EQ(server_.Listen(folder_.File("dde.sock")), "");
  }
  void TearDown() override {
    for (int fd : fds_) close(fd);
    DdeCloseInstance(instance_);
    SetClockSource(nullptr);
  }

  // A new connection, taken in by the server.
  int Connect() {
    const std::size_t before = server_.ClientCount();
    const int fd = ConnectDdeSocket(folder_.File("dde.sock"));
    if (fd >= 0) fds_.push_back(fd);
    while (fd >= 0 && server_.ClientCount() == before) server_.Poll(0);
    return fd;
  }
  // Serves until the server has read every byte the connection sent.
  void Send(int fd, const std::string& bytes) {
    ASSERT_TRUE(SendBytes(fd, bytes));
    for (int unread = 1; ioctl(fd, SIOCOUTQ, &unread) == 0 && unread > 0;) server_.Poll(0);
    server_.Poll(0);  // the frames read run
  }
  // The result of the frame, served until its reply came.
  std::optional<std::uint32_t> Exchange(int fd, const std::string& frame) {
    if (!SendBytes(fd, frame)) return std::nullopt;
    for (pollfd ready{fd, POLLIN, 0}; poll(&ready, 1, 0) == 0;) server_.Poll(0);
    return ReceiveReply(fd);
  }

  CManualClock clock_;
  ScratchFolder folder_;
  std::uint32_t instance_ = 0;
  CDdeSocketServer server_;
  std::vector<int> fds_;
};

TEST_F(DdeSocketIdleTest, AHalfFrameIsClosedAfterTheTimeoutAWaitingConversationStays) {
  const std::string command = DdeFrame(kDdeExecute, "command");
  struct Case {
    const char* what;
    std::string sent;
    std::size_t replies;
    bool closed;
  };
  const Case cases[] = {
      {"nothing sent", "", 0, false},
      {"a conversation waiting for its next command", kConnect + command, 2, false},
      {"half a header", kConnect.substr(0, 4), 0, true},
      {"a header and part of its bytes", command.substr(0, 10), 0, true},
      {"a command and half of the next", kConnect + command + command.substr(0, 9), 2, true}};
  std::vector<int> fds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fds.push_back(Connect());
    Send(fds.back(), c.sent);
    for (std::size_t i = 0; i < c.replies; ++i) EXPECT_TRUE(ReceiveReply(fds.back()).has_value());
  }
  clock_.Sleep(CDdeSocketServer::kFrameTimeoutMs - 1);
  server_.Poll(0);
  for (std::size_t i = 0; i < fds.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_FALSE(Closed(fds[i])) << "before the timeout";
  }
  clock_.Sleep(1);
  server_.Poll(0);
  for (std::size_t i = 0; i < fds.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(Closed(fds[i]), cases[i].closed);
  }
  EXPECT_EQ(server_.ClientCount(), 2u);
  clock_.Sleep(24 * 3600 * 1000);
  EXPECT_EQ(Exchange(fds[1], command), kDdeAck);  // a day later, the conversation goes on
}

TEST_F(DdeSocketIdleTest, AtTheLimitTheConnectionIdleTheLongestMakesRoomForANewOne) {
  std::vector<int> fds;
  while (fds.size() < CDdeSocketServer::kMaxClients) fds.push_back(Connect());
  EXPECT_EQ(Exchange(fds[0], kConnect), 1u);  // the first one works: the second is now the oldest
  for (std::size_t evicted : {1, 2}) {
    SCOPED_TRACE(evicted);
    const int newcomer = ConnectDdeSocket(folder_.File("dde.sock"));
    ASSERT_GE(newcomer, 0);
    fds_.push_back(newcomer);
    EXPECT_EQ(Exchange(newcomer, kConnect), 1u);
    EXPECT_EQ(server_.ClientCount(), CDdeSocketServer::kMaxClients);
    for (std::size_t i = 0; i < fds.size(); ++i)
      EXPECT_EQ(Closed(fds[i]), i > 0 && i <= evicted) << i;
  }
  EXPECT_EQ(Exchange(fds[0], DdeFrame(kDdeExecute, "still here")), kDdeAck);
}

}  // namespace
