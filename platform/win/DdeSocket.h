// The DDE library across processes: a server end that a host's message loop polls, and a client end
// for other programs, over a Unix socket only the user can reach. Each socket connection is one
// conversation. A frame is a 32-bit transaction type, a 32-bit length and that many bytes (for a
// connect: the service name, a zero byte, the topic); every frame is answered by a 32-bit result, a
// 32-bit length and that many bytes of answer text (empty but for a query's answer).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/UniqueFd.h"

// The longest frame a client may send; a longer one drops the client.
constexpr std::size_t kMaxDdeFrame = 64 * 1024;
// The longest answer text a reply carries.
constexpr std::size_t kMaxDdeAnswer = 4096;

struct DdeSocketReply {
  std::uint32_t result = 0;
  std::string answer;
};

// What an execute leaves for the client that sent it, read right after it ran and before any other
// transaction runs: its command bytes and result give the answer text (longer ones are cut to
// kMaxDdeAnswer).
using DdeAnswerReader = std::function<std::string(std::string_view command, std::uint32_t result)>;

// $XDG_RUNTIME_DIR/vesk-dde.sock, or the same name in the user's private temporary folder when
// there is no runtime folder; empty when neither is usable.
std::string DdeSocketPath();

// One thread serves every client without ever waiting on one: sockets are non-blocking, each
// client's replies wait in its own queue until it reads them, and clients take turns frame by
// frame. A connection from a process of another user is closed unread, whatever the socket's mode.
class CDdeSocketServer {
 public:
  // A client whose unread replies pass this many bytes is dropped, so a client that never reads
  // costs bounded memory.
  static constexpr std::size_t kMaxQueuedBytes = 128 * 1024;
  // With this many connections, the one idle the longest is closed to admit a new one.
  static constexpr std::size_t kMaxClients = 64;
  // A connection that stops this long in the middle of a frame is closed, by the clock source's
  // milliseconds. Between frames a connection may wait as long as it likes.
  static constexpr std::uint64_t kFrameTimeoutMs = 30000;

  explicit CDdeSocketServer(DdeAnswerReader answers = {}) : answers_(std::move(answers)) {}
  ~CDdeSocketServer();
  CDdeSocketServer(const CDdeSocketServer&) = delete;
  CDdeSocketServer& operator=(const CDdeSocketServer&) = delete;

  // Creates the socket with mode 0600 and answers "", or answers why it could not. The path's
  // folders are walked name by name (FindFinalName), a link there followed only as the
  // sticky-folder rule allows ("Permission denied" else), and every later step works through the
  // folder found. The socket listens before it takes its name, so that a client never finds the
  // path before it is served. A stale socket of this user, left by a server that is gone, is
  // replaced; anything else at the path is left as it is: a socket a process still serves, a
  // socket of another user, something not a socket (a link included).
  std::string Listen(const std::string& path);
  // Waits up to timeoutMs for connections, frames and room to send, then runs every complete frame
  // as a transaction of the in-process library, one frame per client in turn, and sends what the
  // clients can take. Once *stop is set (a signal handler sets it) no further frame starts: the one
  // running is finished and its reply queued. Answers false when the server is not listening.
  bool Poll(int timeoutMs, const volatile std::sig_atomic_t* stop = nullptr);
  // Sends what the clients can take of their queued replies, without waiting.
  void Flush();
  std::size_t ClientCount() const { return clients_.size(); }

 private:
  struct Client {
    int fd;
    std::vector<std::uint8_t> input;
    std::size_t consumed = 0;          // bytes of input whose frames have run
    std::vector<std::uint8_t> output;  // replies the client has not taken yet
    std::uint32_t conversation = 0;
    std::uint64_t heardAt = 0;   // the clock's milliseconds when it last sent something
    std::uint64_t activity = 0;  // the server's count of arrivals when it last sent something
    bool ended = false;          // the client sends no more; it goes once its replies are sent
    bool dropped = false;
  };

  bool Accepting() const;
  void Accept();
  void Admit(int fd);
  void Read(Client& client);
  void Send(Client& client);
  // Runs the client's next complete frame; false when it has none.
  bool RunFrame(Client& client);
  static bool HasFrame(const Client& client);
  static bool InMidFrame(const Client& client);
  void RunFrames(const volatile std::sig_atomic_t* stop);
  // Milliseconds until the first client in the middle of a frame times out, at most limitMs (0 or
  // more).
  int UntilFrameTimeout(int limitMs) const;
  void CloseStalledFrames();
  // Drops the clients marked so, and those that ended and have nothing left to send.
  void DropFinished();
  void Drop(Client& client);
  void RemoveOwnSocket();

  DdeAnswerReader answers_;
  int listenFd_ = -1;
  CUniqueFd folder_;        // the socket's, as found when it was made
  std::string name_;        // the socket's in folder_
  dev_t socketDevice_ = 0;  // the socket file this server made, which alone it removes
  ino_t socketInode_ = 0;
  std::vector<Client> clients_;
  std::uint64_t arrivals_ = 0;
  // After the process ran out of descriptors, new connections wait until then or until a client
  // leaves, instead of waking the loop again at once.
  std::chrono::steady_clock::time_point acceptPausedUntil_{};
};

enum class DdeConnectResult { Connected, NoServer, Denied, OtherUser, Refused };

class CDdeSocketClient {
 public:
  CDdeSocketClient() = default;
  ~CDdeSocketClient();
  CDdeSocketClient(const CDdeSocketClient&) = delete;
  CDdeSocketClient& operator=(const CDdeSocketClient&) = delete;

  // Opens the conversation with the server at the path. Denied when the socket or its folder does
  // not let this user connect. A server that runs as another user is sent nothing: the answer is
  // OtherUser and ServerUser() says who it is.
  DdeConnectResult Connect(const std::string& path, std::string_view service,
                           std::string_view topic);
  uid_t ServerUser() const { return serverUser_; }
  // The server's reply to an execute; nothing when the connection broke or the command is longer
  // than kMaxDdeFrame.
  std::optional<DdeSocketReply> Execute(std::string_view command);
  std::optional<DdeSocketReply> Transact(std::uint32_t type, std::string_view bytes);

 private:
  int fd_ = -1;
  uid_t serverUser_ = static_cast<uid_t>(-1);
};
