// A client of the DDE socket that writes frames as they are, to drive the server as vesk-dde never
// does: many frames in one write, replies left unread, connections left idle.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"

// A frame: its transaction type, its length and its bytes.
inline std::string DdeFrame(std::uint32_t type, std::string_view bytes) {
  const std::uint32_t header[2] = {type, static_cast<std::uint32_t>(bytes.size())};
  std::string frame(reinterpret_cast<const char*>(header), sizeof(header));
  return frame.append(bytes);
}

// A connect frame: the service's name, a zero byte and the topic.
inline std::string DdeConnectFrame(std::string_view service, std::string_view topic) {
  std::string names(service);
  names += '\0';
  return DdeFrame(kDdeConnect, names.append(topic));
}

// A connected socket, or -1. Without waiting, a server whose queue of connections is full refuses.
inline int ConnectDdeSocket(const std::string& path, bool wait = true) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// False once the server is gone.
inline bool SendBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads exactly size bytes; false once the server closed the connection.
inline bool ReceiveBytes(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  for (std::size_t got = 0; got < size;) {
    const ssize_t n = recv(fd, bytes + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The next reply with its answer text; nothing once the server closed the connection.
inline std::optional<DdeSocketReply> ReceiveAnswer(int fd) {
  std::uint32_t head[2] = {};  // result, answer length
  if (!ReceiveBytes(fd, head, sizeof(head)) || head[1] > kMaxDdeAnswer) return std::nullopt;
  DdeSocketReply reply{head[0], std::string(head[1], '\0')};
  if (!ReceiveBytes(fd, reply.answer.data(), reply.answer.size())) return std::nullopt;
  return reply;
}

// The next reply's result.
inline std::optional<std::uint32_t> ReceiveReply(int fd) {
  const std::optional<DdeSocketReply> reply = ReceiveAnswer(fd);
  return reply ? std::optional<std::uint32_t>(reply->result) : std::nullopt;
}
