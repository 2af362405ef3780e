// The DDE library across processes: a server end that a host's message loop polls, and a client end
// for other programs, over a Unix socket only the user can reach. Each socket connection is one
// conversation. A frame is a 32-bit transaction type, a 32-bit length and that many bytes (for a
// connect: the service name, a zero byte, the topic); every frame is answered by one 32-bit result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// $XDG_RUNTIME_DIR/vesk-dde.sock, or the same name in the user's private temporary folder when there
// is no runtime folder; empty when neither is usable.
std::string DdeSocketPath();

class CDdeSocketServer {
 public:
  CDdeSocketServer() = default;
  ~CDdeSocketServer();
  CDdeSocketServer(const CDdeSocketServer&) = delete;
  CDdeSocketServer& operator=(const CDdeSocketServer&) = delete;

  // Creates the socket with mode 0600. A stale socket left by a server that is gone is replaced;
  // anything else at the path, or a server still answering there, makes it fail.
  bool Listen(const std::string& path);
  // Waits up to timeoutMs for connections and frames, and runs every complete frame as a transaction
  // of the in-process library. Answers false when the server is not listening.
  bool Poll(int timeoutMs);
  std::size_t ClientCount() const { return clients_.size(); }

 private:
  struct Client {
    int fd;
    std::vector<std::uint8_t> input;
    std::uint32_t conversation = 0;
  };

  void Accept();
  // False when the client is to be dropped.
  bool Read(Client& client);
  bool RunFrames(Client& client);
  void Drop(Client& client);

  int listenFd_ = -1;
  std::string path_;
  std::vector<Client> clients_;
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
