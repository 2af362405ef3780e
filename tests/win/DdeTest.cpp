/*
 * Tests the DDE layer twice over: in process, and through a socket server that another process
 * reaches. RecordingCallback copies every transaction into gSeen and marks "dde" in gOrder. It
 * accepts connects unless gRefuseConnect is set and acknowledges every execute but "bad". The
 * fixture clears these globals and registers "SERVICE" before each test. Socket tests fork a child
 * that plays the client and reports failures through its exit status, while the parent polls the
 * server with ServeUntilExit; since the callback runs in the parent, gSeen is checked there once
 * the child has ended.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"
#include "tests/support/RawDdeClient.h"
#include "tests/support/ScratchFolder.h"

namespace {

// One callback invocation, with its strings turned to text and its data copied, so it can still be
// checked after the handles are gone.
struct Seen {
  unsigned type;
  DdeConversation conversation;
  std::string string1, string2;
  std::string data;
};
std::vector<Seen> gSeen;
std::vector<std::string> gOrder;  // what the message loop delivered, in order
// While true, the callback answers 0 to a connect, which refuses the conversation.
bool gRefuseConnect = false;

std::uintptr_t RecordingCallback(unsigned type, unsigned, DdeConversation conversation,
                                 DdeString string1, DdeString string2, DdeData data, std::uintptr_t,
                                 std::uintptr_t) {
  Seen seen{type, conversation, DdeStringText(string1), DdeStringText(string2), {}};
  std::uint32_t size = 0;
  // Data is copied and released only when it yields bytes; otherwise seen.data stays empty.
  if (const std::uint8_t* bytes = DdeAccessData(data, &size)) {
    seen.data.assign(reinterpret_cast<const char*>(bytes), size);
    DdeUnaccessData(data);
  }
  gSeen.push_back(seen);
  gOrder.push_back("dde");
  // A connect is accepted with 1 and an execute is acknowledged unless its text is "bad"; every
  // other type, request and poke included, gets 0.
  if (type == kDdeConnect) return gRefuseConnect ? 0 : 1;
  if (type == kDdeExecute) return seen.data == "bad" ? 0 : kDdeAck;
  return 0;
}

class DdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive each test in the process, so a test would otherwise see the previous
    // one's records.
    gSeen.clear();
    gOrder.clear();
    gRefuseConnect = false;
    ASSERT_TRUE(DdeOpenInstance(instance_, &RecordingCallback, 0));
    name_ = DdeMakeString(instance_, "SERVICE", kDdeCodePageAnsi);
    ASSERT_NE(name_, nullptr);
    ASSERT_TRUE(DdeNameService(instance_, name_, DdeNameAction::Register));
  }
  void TearDown() override {
    // A test that closes the instance itself sets instance_ to 0, so it is not closed a second
    // time here.
    if (instance_ != 0) DdeCloseInstance(instance_);
  }

  std::uint32_t instance_ = 0;
  DdeString name_ = nullptr;
};

TEST_F(DdeTest, ConnectAndExecuteReachTheCallbackThroughTheMessageLoop) {
  // A message posted before the transaction is dispatched before it.
  WindowSpec spec;
  spec.procedure = [](const WindowMessage&) -> std::intptr_t {
    gOrder.push_back("window");
    return 0;
  };
  const WindowHandle window = CreateWindowRecord(spec);
  // The click is queued before the connect; because the connect is delivered through the message
  // loop, the window procedure runs first and gOrder reads window, then dde.
  ASSERT_TRUE(PostWindowMessage(window, kMsgClick));

  const DdeConversation conversation = DdeConnect("service", "anything");  // names ignore case
  ASSERT_NE(conversation, 0u);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"window", "dde"}));
  EXPECT_EQ(gSeen.back().type, kDdeConnect);
  // string1 carries the topic, and string2 the service as it was registered, not as it was asked
  // for.
  EXPECT_EQ(gSeen.back().string1, "anything");
  EXPECT_EQ(gSeen.back().string2, "SERVICE");

  // The bytes arrive as sent, without a terminator added.
  EXPECT_EQ(DdeExecute(conversation, "do;this"), kDdeAck);
  EXPECT_EQ(gSeen.back().data, "do;this");
  EXPECT_EQ(gSeen.back().conversation, conversation);
  EXPECT_EQ(DdeExecute(conversation, "bad"), 0u);
  // A request gets 0 because the callback answers only connect and execute; the item still reaches
  // string1.
  EXPECT_EQ(DdeTransact(conversation, kDdeRequest, "item", {}), 0u);
  EXPECT_EQ(gSeen.back().string1, "item");

  DdeDisconnect(conversation);
  EXPECT_EQ(gSeen.back().type, kDdeDisconnect);
  EXPECT_EQ(DdeExecute(conversation, "do"), 0u);  // the conversation is gone
  EXPECT_EQ(PendingMessageCount(), 0u);
  DestroyWindowRecord(window);
}

TEST_F(DdeTest, NameServiceDecidesWhoCanBeReached) {
  // No instance registered OTHER, so nobody is reached.
  EXPECT_EQ(DdeConnect("OTHER", ""), 0u);
  gRefuseConnect = true;
  // SERVICE is registered, but the refusing callback turns the connect down.
  EXPECT_EQ(DdeConnect("SERVICE", ""), 0u);
  gRefuseConnect = false;

  std::uint32_t second = 0;
  ASSERT_TRUE(DdeOpenInstance(second, &RecordingCallback, 0));
  EXPECT_FALSE(DdeOpenInstance(second, &RecordingCallback, 0));  // the id must start at 0
  const DdeString taken = DdeMakeString(second, "service", kDdeCodePageAnsi);
  // "service" matches the name instance_ already holds, ignoring case, so second can neither
  // register it nor unregister a name it never registered.
  EXPECT_FALSE(DdeNameService(second, taken, DdeNameAction::Register));
  EXPECT_FALSE(DdeNameService(second, taken, DdeNameAction::Unregister));
  // Only the ANSI code page is accepted here; 65001 yields no string.
  EXPECT_EQ(DdeMakeString(second, "x", 65001), nullptr);
  EXPECT_TRUE(DdeFreeString(second, taken));
  // A string or an instance can be released only once; the second call fails.
  EXPECT_FALSE(DdeFreeString(second, taken));
  EXPECT_TRUE(DdeCloseInstance(second));
  EXPECT_FALSE(DdeCloseInstance(second));

  const DdeConversation open = DdeConnect("SERVICE", "");
  ASSERT_NE(open, 0u);
  EXPECT_TRUE(DdeNameService(instance_, name_, DdeNameAction::Unregister));
  EXPECT_EQ(DdeConnect("SERVICE", ""), 0u);
  EXPECT_EQ(DdeExecute(open, "do"), kDdeAck);  // a conversation outlives the name
  EXPECT_TRUE(DdeCloseInstance(instance_));
  instance_ = 0;
  EXPECT_EQ(DdeExecute(open, "do"), 0u);  // but not its server
}

// Polls the server until the child process ends; answers the child's exit status.
int ServeUntilExit(CDdeSocketServer& server, pid_t child) {
  // With WNOHANG, waitpid answers 0 while the child still runs, so the server keeps polling and
  // can answer the child. A child that did not exit normally yields -1.
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) server.Poll(20);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Answers what the test's queries ask: the command's text back, for an acknowledged "ask".
std::string EchoAnswer(std::string_view command, std::uint32_t result) {
  // Refused commands and those not starting with "ask" get no answer; "ask;long" is made 100 bytes
  // longer than kMaxDdeAnswer, so the client should receive it cut to exactly kMaxDdeAnswer.
  if (result == 0 || !command.starts_with("ask")) return {};
  return command == "ask;long" ? std::string(kMaxDdeAnswer + 100, 'x')
                               : "you said " + std::string(command);
}

TEST_F(DdeTest, AnotherProcessTalksThroughThePrivateSocket) {
  ScratchFolder folder;
  const std::string path = folder.File("dde.sock");
  CDdeSocketServer server(&EchoAnswer);
  ASSERT_EQ(server.Listen(path), "");
  struct stat info {};
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  // The socket is made readable and writable by its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const pid_t child = fork();
  if (child == 0) {
    CDdeSocketClient refused, client;
    // Each failed check in the child adds to its exit status, so any status but 0 fails the
    // parent's check.
    int failures = refused.Connect(path, "NOBODY", "") != DdeConnectResult::Refused;
    // Exit status 10 stands for the conversation never opening, which no count of failed checks
    // below can reach.
    if (client.Connect(path, "SERVICE", "topic") != DdeConnectResult::Connected) _exit(10);
    struct Case {
      const char* command;
      std::uint32_t result;
      std::string answer;
    };
    const Case cases[] = {{"do;it", kDdeAck, ""},
                          {"bad", 0, ""},
                          {"ask;me", kDdeAck, "you said ask;me"},
                          {"ask;long", kDdeAck, std::string(kMaxDdeAnswer, 'x')}};
    for (const Case& c : cases) {
      const std::optional<DdeSocketReply> reply = client.Execute(c.command);
      failures += !reply || reply->result != c.result || reply->answer != c.answer;
    }
    const std::optional<DdeSocketReply> poked = client.Transact(kDdePoke, "ask;poke");
    // A poke gets result 0 from the callback, so EchoAnswer gives no text even though the command
    // starts with "ask".
    failures += !poked || poked->result != 0 || !poked->answer.empty();
    // A command one byte over kMaxDdeFrame must get no reply at all.
    failures += client.Execute(std::string(kMaxDdeFrame + 1, 'x')).has_value();
    _exit(failures);
  }
  EXPECT_EQ(ServeUntilExit(server, child), 0);
  ASSERT_GE(gSeen.size(), 2u);
  // The refused connect to NOBODY is expected never to reach the callback, so the first record is
  // the connect to "topic".
  EXPECT_EQ(gSeen[0].string1, "topic");
  EXPECT_EQ(gSeen[1].data, "do;it");
  // The child has exited, but the server still counts its connections until a poll notices they
  // are closed.
  while (server.ClientCount() > 0)
    server.Poll(20);  // the closed connections end their conversations
  EXPECT_EQ(gSeen.back().type, kDdeDisconnect);
}

// The child exits with this when it cannot become another user.
constexpr int kCannotSwitchUser = 77;

// With the socket open to everyone, a client sends a connect and an execute frame, then waits for
// a reply: the owner's client is answered; another user's is closed before anything of it runs.
TEST_F(DdeTest, AnotherUsersConnectionIsClosedUnreadWhateverTheSocketsMode) {
  if (geteuid() != 0) GTEST_SKIP() << "NOT RUN: becoming another user needs root";
  ScratchFolder folder;
  // 0711 lets the other user reach the socket inside the folder without listing it.
  ASSERT_EQ(chmod(folder.path().c_str(), 0711), 0);
  const std::string path = folder.File("dde.sock");
  const struct {
    const char* who;
    uid_t user;
    bool answered;
  } cases[] = {{"the socket's owner", geteuid(), true}, {"another user", 65534, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    gSeen.clear();
    CDdeSocketServer server;
    ASSERT_EQ(server.Listen(path), "");
    // With the socket open to everyone, only the server's own check of the peer can turn the other
    // user away.
    ASSERT_EQ(chmod(path.c_str(), 0777), 0);
    const pid_t child = fork();
    if (child == 0) {
      // The group goes first because, once the user id is dropped, changing the group is no longer
      // allowed.
      if (setgid(c.user) != 0 || setuid(c.user) != 0) _exit(kCannotSwitchUser);
      const int fd = ConnectDdeSocket(path);
      if (fd < 0) _exit(2);
      SendBytes(fd, DdeConnectFrame("SERVICE", "topic") + DdeFrame(kDdeExecute, "do;it"));
      // The child exits 0 exactly when whether a reply arrived matches what this case expects.
      _exit(ReceiveReply(fd).has_value() == c.answered ? 0 : 1);
    }
    const int status = ServeUntilExit(server, child);
    if (status == kCannotSwitchUser) GTEST_SKIP() << "NOT RUN: cannot become another user here";
    EXPECT_EQ(status, 0);
    // For the other user the callback sees nothing, not even the connect.
    EXPECT_EQ(!gSeen.empty(), c.answered);
  }
}

TEST(DdeSocketTest, ListenSaysWhyItCannotAndLeavesWhatIsThere) {
  ScratchFolder folder;
  folder.Write("file", "keep");
  struct Case {
    std::string path;
    const char* failure;
  };
  // A regular file, a missing parent folder, a path over 107 bytes and an empty path each fail
  // with their own text.
  const Case cases[] = {{folder.File("file"), "something that is not a socket is there"},
                        {folder.File("missing/dde.sock"), "No such file or directory"},
                        {"/" + std::string(120, 'x'), "too long for a socket (107 bytes at most)"},
                        {"", "no path for the socket"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CDdeSocketServer server;
    EXPECT_EQ(server.Listen(c.path), c.failure);
  }
  EXPECT_EQ(folder.Read("file"), "keep");

  const std::string path = folder.File("dde.sock");
  {
    CDdeSocketServer first;
    ASSERT_EQ(first.Listen(path), "");
    CDdeSocketServer second;
    // A second server at a live path is refused, naming the process that serves it, here this one.
    EXPECT_EQ(second.Listen(path),
              "already served by a running process (pid " + std::to_string(getpid()) + ")");
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);  // removed when its server ends

  const pid_t child = fork();
  if (child == 0) {
    CDdeSocketServer abandoned;
    _exit(abandoned.Listen(path).empty() ? 0 : 1);  // _exit leaves the socket file behind
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The child ended without removing its socket, so a stale file remains at the path.
  ASSERT_EQ(access(path.c_str(), F_OK), 0);
  auto replacing = std::make_unique<CDdeSocketServer>();
  // The process behind the stale socket is gone, so a new server may take over the path.
  EXPECT_EQ(replacing->Listen(path), "");

  // A server whose socket was taken away leaves the one now at the path when it ends.
  ASSERT_EQ(unlink(path.c_str()), 0);
  CDdeSocketServer newcomer;
  ASSERT_EQ(newcomer.Listen(path), "");
  // replacing's socket file was unlinked and newcomer now listens at the path; ending replacing
  // must leave newcomer's socket there, so late is refused with this process's id.
  replacing.reset();
  CDdeSocketServer late;
  EXPECT_EQ(late.Listen(path),
            "already served by a running process (pid " + std::to_string(getpid()) + ")");
}

}  // namespace
