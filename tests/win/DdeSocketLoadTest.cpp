// The socket server under clients that misbehave, while descriptors are scarce: one that sends and
// never reads and a batch of commands sent before any reply is read, while another client must be
// answered throughout; then a crowd of idle connections, after which a new client is served. A
// hang shows as the test's timeout.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::uintptr_t Callback(unsigned type, unsigned, DdeConversation, DdeString, DdeString,
                        DdeData data, std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  std::uint32_t size = 0;
  const std::uint8_t* bytes = DdeAccessData(data, &size);
  const bool bad =
      bytes != nullptr && std::string_view(reinterpret_cast<const char*>(bytes), size) == "bad";
  DdeUnaccessData(data);
  return bad ? 0 : kDdeAck;
}

// A connection with its conversation open, or -1.
int Converse(const std::string& path) {
  const int fd = ConnectDdeSocket(path);
  if (fd >= 0 && SendBytes(fd, DdeConnectFrame("SERVICE", "topic")) && ReceiveReply(fd) == 1u) {
    return fd;
  }
  if (fd >= 0) close(fd);
  return -1;
}

bool Answered(int fd, std::string_view command, std::uint32_t expected) {
  return SendBytes(fd, DdeFrame(kDdeExecute, command)) && ReceiveReply(fd) == expected;
}

// Sends commands and never reads a reply, until the server drops the connection. Whenever the
// server cannot take more yet, the other client must still be answered.
bool NeverReadingClientIsDropped(const std::string& path, int other) {
  const int fd = Converse(path);
  if (fd < 0) return false;
  std::string burst;
  for (int i = 0; i < 256; ++i) burst += DdeFrame(kDdeExecute, "x");
  for (std::size_t offset = 0;;) {
    const ssize_t n =
        send(fd, burst.data() + offset, burst.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      offset = (offset + static_cast<std::size_t>(n)) % burst.size();
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!Answered(other, "ping", kDdeAck)) return false;
      pollfd writable{fd, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      close(fd);
      return errno == EPIPE || errno == ECONNRESET;
    }
  }
}

// 2,000 commands in one write, then their replies, in order.
bool PipelinedBatchIsAnswered(const std::string& path) {
  const int fd = Converse(path);
  if (fd < 0) return false;
  std::string batch;
  for (int i = 0; i < 2000; ++i) batch += DdeFrame(kDdeExecute, i % 2 == 0 ? "ok" : "bad");
  bool answered = SendBytes(fd, batch);
  for (int i = 0; answered && i < 2000; ++i)
    answered = ReceiveReply(fd) == (i % 2 == 0 ? kDdeAck : 0u);
  close(fd);
  return answered;
}

// 200 connections that say nothing (those the server's queue refuses are not made); then, once they
// are gone, a new client is served again.
bool IdleCrowdLeavesOthersAnswered(const std::string& path) {
  std::vector<int> idle;
  for (int i = 0; i < 200; ++i) {
    const int fd = ConnectDdeSocket(path, false);
    if (fd >= 0) idle.push_back(fd);
  }
  for (int fd : idle) close(fd);
  int late = -1;
  while ((late = Converse(path)) < 0) usleep(10000);
  const bool lateAnswered = Answered(late, "ok", kDdeAck);
  close(late);
  return lateAnswered;
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class DdeSocketLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DdeOpenInstance(instance_, &Callback, 0));
    const DdeString name = DdeMakeString(instance_, "SERVICE", kDdeCodePageAnsi);
    ASSERT_TRUE(DdeNameService(instance_, name, DdeNameAction::Register));
  }
  void TearDown() override { DdeCloseInstance(instance_); }

 private:
  std::uint32_t instance_ = 0;
};

TEST_F(DdeSocketLoadTest, MisbehavingClientsNeverStopAnotherFromBeingAnswered) {
  struct Case {
    const char* what;
    rlim_t descriptors;  // the server's limit
  };
  const Case cases[] = {{"a limit of 128", 128},
                        {"descriptors running out before the client bound",
                         static_cast<rlim_t>(OpenDescriptors() + 6)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = folder.File("dde.sock");
    CDdeSocketServer server;
    ASSERT_EQ(server.Listen(path), "");
    const pid_t child = fork();
    if (child == 0) {
      const int other = Converse(path);
      if (other < 0) _exit(1);
      int failures = NeverReadingClientIsDropped(path, other) ? 0 : 2;
      failures |= PipelinedBatchIsAnswered(path) ? 0 : 4;
      failures |= Answered(other, "bad", 0) ? 0 : 16;
      // The crowd makes room for itself by closing the connections idle the longest, the other's.
      failures |= IdleCrowdLeavesOthersAnswered(path) ? 0 : 8;
      _exit(failures);
    }
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    const rlimit limited{c.descriptors, saved.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limited), 0);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) server.Poll(20);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // 2 flood, 4 batch, 8 idle crowd, 16 the other client
    while (server.ClientCount() > 0) server.Poll(20);
  }
}

}  // namespace
