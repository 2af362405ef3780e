// The DDE library across processes: a server end that a host's message loop polls, and a client end
// for other programs, over a Unix socket only the user can reach. Each socket connection is one
// conversation. A frame is a 32-bit transaction type, a 32-bit length and that many bytes (for a
// connect: the service name, a zero byte, the topic); every frame is answered by one 32-bit result.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// $XDG_RUNTIME_DIR/vesk-dde.sock, or the same name in the user's private temporary folder when
// there is no runtime folder; empty when neither is usable.
std::string DdeSocketPath();

// One thread serves every client without ever waiting on one: sockets are non-blocking, each
// client's replies wait in its own queue until it reads them, and clients take turns frame by
// frame.
class CDdeSocketServer {
 public:
  // A client whose unread replies pass this many is dropped, so a client that never reads costs
  // bounded memory.
  static constexpr std::size_t kMaxQueuedReplies = 16384;
  // Connections beyond this many are closed as soon as they are accepted.
  static constexpr std::size_t kMaxClients = 64;

  CDdeSocketServer() = default;
  ~CDdeSocketServer();
  CDdeSocketServer(const CDdeSocketServer&) = delete;
  CDdeSocketServer& operator=(const CDdeSocketServer&) = delete;

  // Creates the socket with mode 0600. A stale socket left by a server that is gone is replaced;
  // anything else at the path, or a server still answering there, makes it fail.
  bool Listen(const std::string& path);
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
    bool ended = false;  // the client sends no more; it goes once its replies are sent
    bool dropped = false;
  };

  bool Accepting() const;
  void Accept();
  void Read(Client& client);
  void Send(Client& client);
  // Runs the client's next complete frame; false when it has none.
  bool RunFrame(Client& client);
  static bool HasFrame(const Client& client);
  void RunFrames(const volatile std::sig_atomic_t* stop);
  // Drops the clients marked so, and those that ended and have nothing left to send.
  void DropFinished();
  void Drop(Client& client);

  int listenFd_ = -1;
  std::string path_;
  std::vector<Client> clients_;
  // After the process ran out of descriptors, new connections wait until then or until a client
  // leaves, instead of waking the loop again at once.
  std::chrono::steady_clock::time_point acceptPausedUntil_{};
};

class CDdeSocketClient {
 public:
  CDdeSocketClient() = default;
  ~CDdeSocketClient();
  CDdeSocketClient(const CDdeSocketClient&) = delete;
  CDdeSocketClient& operator=(const CDdeSocketClient&) = delete;

  // False when no server listens at the path or the service refused the conversation.
  bool Connect(const std::string& path, std::string_view service, std::string_view topic);
  // The server's result for an execute; nothing when the connection broke.
  std::optional<std::uint32_t> Execute(std::string_view command);
  std::optional<std::uint32_t> Transact(std::uint32_t type, std::string_view bytes);

 private:
  int fd_ = -1;
};
