// The automation socket between clients and hosts: several clients of one host each get their own
// query answers, and neither vesk-dde nor "vesk-host serve" uses or takes a socket that is not
// theirs.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/UserName.h"
#include "tests/support/CommandRun.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"

namespace {

constexpr uid_t kNobody = 65534;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

CommandRun Serve(const ScratchFolder& folder, const std::string& socket) {
  return RunCommand(std::string(VESK_HOST_PATH) + " --registry " + Quoted(folder.File("registry")) +
                    " --install " + Quoted(CopyBuildInstall(folder)) + " " +
                    Quoted("serve " + socket));
}

class AutomationSocketTest : public ServingHostTest {};

// Four clients at once, 25 queries each, alternating the page count and a crop box: page 0 for
// some clients, page 1 (cropped) for the others. Each must read its own answers, never another's.
TEST_F(AutomationSocketTest, ClientsAskingAtOnceEachGetTheirOwnAnswers) {
  const std::string copy = folder.File("pages.pdf");
  std::filesystem::copy_file(VESK_TEST_PDF_DIR "/pages.pdf", copy);
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  ASSERT_EQ(RunClient(host.socket(), {"openpdf;" + copy + ";qrn;"}).status, 0);

  const char* boxes[] = {"0.000000 100.000000 200.000000 0.000000",
                         "50.000000 80.000000 150.000000 20.000000"};
  std::vector<FILE*> clients;
  std::vector<std::string> expected;
  for (int client = 0; client < 4; ++client) {
    const std::string box = "getpagecropbox;" + std::to_string(client % 2) + ";";
    std::vector<std::string> commands;
    std::string output;
    for (int i = 0; i < 25; ++i) {
      commands.push_back(i % 2 == 0 ? "getnumpages;" : box);
      output +=
          commands.back() + ": acknowledged\n" + (i % 2 == 0 ? "10" : boxes[client % 2]) + "\n";
    }
    clients.push_back(StartCommand(VeskDdeLine(host.socket(), commands)));
    expected.push_back(output);
  }
  for (std::size_t client = 0; client < clients.size(); ++client) {
    SCOPED_TRACE(client);
    ASSERT_NE(clients[client], nullptr);
    const CommandRun run = FinishCommand(clients[client]);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, expected[client]);
  }
  EXPECT_EQ(host.Stop(), 0);
}

TEST_F(AutomationSocketTest, ServeSaysWhyItCannotTakeAPathAndLeavesWhatIsThere) {
  folder.Write("file", "keep");
  ServingHost first(folder);
  ASSERT_TRUE(first.Ready());
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {{first.socket(), "already served by a running process (pid " +
                                             std::to_string(first.pid()) + ")"},
                        {folder.File("file"), "something that is not a socket is there"},
                        {folder.File("missing/dde.sock"), "No such file or directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CommandRun run = Serve(folder, c.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "vesk-host: serve: " + c.path + ": " + c.reason + "\n");
  }
  EXPECT_EQ(folder.Read("file"), "keep");
  const CommandRun still = RunClient(first.socket(), {"nothing;"});
  EXPECT_EQ(still.status, 0);
  EXPECT_EQ(still.output, "nothing;: acknowledged\n");
  EXPECT_EQ(first.Stop(), 0);
}

// A socket at path made by a child running as the user; the child ends when it has listened
// (leaving the socket stale) or, when serving, once told through done, after reporting how many
// bytes its clients sent in all.
class ForeignSocket {
 public:
  ForeignSocket(uid_t user, const std::string& path, bool serving) {
    int ready[2], done[2];
    if (pipe(ready) != 0 || pipe(done) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(done[1]);
      _exit(Run(user, path, serving, ready[1], done[0]));
    }
    close(ready[1]);
    close(done[0]);
    report_ = ready[0];
    done_ = done[1];
    char byte = 0;
    ready_ = read(report_, &byte, 1) == 1;
    if (!serving) Wait();
  }
  ~ForeignSocket() {
    if (pid_ > 0) SentBytes();
    if (done_ >= 0) close(done_);
    if (report_ >= 0) close(report_);
  }
  ForeignSocket(const ForeignSocket&) = delete;
  ForeignSocket& operator=(const ForeignSocket&) = delete;

  bool Ready() const { return ready_; }
  pid_t pid() const { return pid_; }
  // What every client sent, once they are gone; the child then ends.
  long SentBytes() {
    long total = -1;
    close(done_);
    done_ = -1;
    if (read(report_, &total, sizeof(total)) != sizeof(total)) total = -1;
    Wait();
    return total;
  }

 private:
  static int Run(uid_t user, const std::string& path, bool serving, int ready, int done) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (setgid(user) != 0 || setuid(user) != 0 || fd < 0 ||
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, 16) != 0 || write(ready, "r", 1) != 1) {
      return 1;
    }
    if (!serving) return 0;
    char byte;
    while (read(done, &byte, 1) > 0) {
    }
    // The clients have come and gone; their connections still wait, with what they sent.
    long total = 0;
    if (fcntl(fd, F_SETFL, O_NONBLOCK) != 0) return 1;
    for (int client; (client = accept(fd, nullptr, nullptr)) >= 0; close(client)) {
      char buffer[4096];
      for (ssize_t n; (n = recv(client, buffer, sizeof buffer, 0)) > 0;) total += n;
    }
    return write(ready, &total, sizeof(total)) == sizeof(total) ? 0 : 1;
  }
  void Wait() {
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int report_ = -1, done_ = -1;
  bool ready_ = false;
};

TEST_F(AutomationSocketTest, ASocketOfAnotherUserIsNeitherUsedNorTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "NOT RUN: making another user's socket needs root";
  // A folder the other user may use, inside the scratch folder it may pass through.
  const std::string theirs = folder.File("theirs");
  ASSERT_EQ(chmod(folder.path().c_str(), 0711), 0);
  ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
  ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
  const std::string owner = UserDescription(kNobody);

  const std::string served = theirs + "/served.sock";
  ForeignSocket server(kNobody, served, true);
  ASSERT_TRUE(server.Ready());
  const CommandRun client = RunClient(served, {"openpdf;" + folder.File("secret.pdf") + ";qrn;"});
  EXPECT_EQ(client.status, 1);
  EXPECT_EQ(client.output,
            "vesk-dde: " + served + ": served by another user, " + owner + "; nothing was sent\n");

  const std::string stale = theirs + "/stale.sock";
  ASSERT_TRUE(ForeignSocket(kNobody, stale, false).Ready());
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {{served, "already served by a running process (pid " +
                                     std::to_string(server.pid()) + ", " + owner + ")"},
                        {stale, "a socket of " + owner + " is there"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CommandRun run = Serve(folder, c.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "vesk-host: serve: " + c.path + ": " + c.reason + "\n");
    struct stat info {};
    EXPECT_EQ(lstat(c.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
  }
  EXPECT_EQ(server.SentBytes(), 0);  // vesk-dde sent nothing, not even the service's name
}

// Runs the shell line as the user, its stderr joined to its stdout; status 126 when it cannot
// become that user.
CommandRun RunAs(uid_t user, const std::string& line) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, {}};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(126);
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  CommandRun run{-1, {}};
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  return run;
}

// The host's socket keeps another user out by its own mode, or by its folder's.
TEST_F(AutomationSocketTest, AnotherUserKeptOutOfTheSocketIsToldPermissionDenied) {
  if (geteuid() != 0) GTEST_SKIP() << "NOT RUN: becoming another user needs root";
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  const struct {
    const char* what;
    mode_t folderMode;
  } cases[] = {{"the socket's mode", 0711}, {"its folder's mode", 0700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(folder.path().c_str(), c.folderMode), 0);
    const CommandRun run = RunAs(kNobody, VeskDdeLine(host.socket(), {"getnumpages;"}));
    if (run.status == 126) GTEST_SKIP() << "NOT RUN: cannot become another user here";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "vesk-dde: " + host.socket() + ": permission denied; nothing was sent\n");
  }
  EXPECT_EQ(host.Stop(), 0);
}

}  // namespace
