#include "platform/win/DdeSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/Dde.h"
#include "platform/win/TempFolder.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::uint32_t kMaxFrame = 64 * 1024;  // far beyond any command; a larger frame drops the client
constexpr const char* kSocketName = "vesk-dde.sock";

bool IsPrivateFolder(const char* path) {
  struct stat info {};
  return path != nullptr && path[0] == '/' && lstat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int ConnectTo(const std::string& path) {
  sockaddr_un address;
  if (!MakeAddress(path, address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = recv(fd, bytes, size, 0);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::uint32_t ReadWord(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

}  // namespace

std::string DdeSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime)) return std::string(runtime) + "/" + kSocketName;
  const std::string temp = TempFolderPath();
  return temp.empty() ? std::string() : temp + kSocketName;
}

CDdeSocketServer::~CDdeSocketServer() {
  while (!clients_.empty()) Drop(clients_.back());
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(path_.c_str());
  }
}

bool CDdeSocketServer::Listen(const std::string& path) {
  sockaddr_un address;
  if (listenFd_ >= 0 || !MakeAddress(path, address)) return false;
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) return false;
    const int live = ConnectTo(path);
    if (live >= 0) {
      close(live);
      return false;
    }
    unlink(path.c_str());
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const mode_t mask = umask(0177);  // the socket is never reachable by others, not even briefly
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  umask(mask);
  if (!bound || chmod(path.c_str(), 0600) != 0 || listen(fd, 8) != 0) {
    if (bound) unlink(path.c_str());
    close(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  return true;
}

bool CDdeSocketServer::Poll(int timeoutMs) {
  if (listenFd_ < 0) return false;
  std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
  for (const Client& client : clients_) fds.push_back({client.fd, POLLIN, 0});
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return true;
  std::vector<int> ready;
  for (std::size_t i = 1; i < fds.size(); ++i) {
    if (fds[i].revents != 0) ready.push_back(fds[i].fd);
  }
  // Dropping a client moves the others, so each is found again by its descriptor.
  for (int fd : ready) {
    const auto it = std::ranges::find(clients_, fd, &Client::fd);
    if (it != clients_.end() && (!Read(*it) || !RunFrames(*it))) Drop(*it);
  }
  if ((fds[0].revents & POLLIN) != 0) Accept();
  return true;
}

void CDdeSocketServer::Accept() {
  const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) clients_.push_back({fd, {}, 0});
}

bool CDdeSocketServer::Read(Client& client) {
  std::uint8_t buffer[4096];
  const ssize_t n = recv(client.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
  if (n <= 0) return false;
  client.input.insert(client.input.end(), buffer, buffer + n);
  return true;
}

bool CDdeSocketServer::RunFrames(Client& client) {
  while (client.input.size() >= kHeaderSize) {
    const std::uint32_t type = ReadWord(client.input.data());
    const std::uint32_t length = ReadWord(client.input.data() + 4);
    if (length > kMaxFrame) return false;
    if (client.input.size() < kHeaderSize + length) return true;
    const std::string bytes(client.input.begin() + kHeaderSize, client.input.begin() + kHeaderSize + length);
    client.input.erase(client.input.begin(), client.input.begin() + kHeaderSize + length);
    std::uint32_t result = 0;
    if (type == kDdeConnect && client.conversation == 0) {
      const std::size_t zero = bytes.find('\0');
      const std::string_view text(bytes);
      client.conversation = DdeConnect(text.substr(0, zero), zero == text.npos ? "" : text.substr(zero + 1));
      result = client.conversation != 0 ? 1 : 0;
    } else if (type == kDdeExecute || type == kDdePoke || type == kDdeRequest) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
      const bool isRequest = type == kDdeRequest;
      result = static_cast<std::uint32_t>(DdeTransact(client.conversation, type, isRequest ? bytes : "",
                                                      {data, isRequest ? 0 : bytes.size()}));
    }
    if (!SendAll(client.fd, &result, sizeof(result))) return false;
  }
  return true;
}

void CDdeSocketServer::Drop(Client& client) {
  if (client.conversation != 0) DdeDisconnect(client.conversation);
  if (client.fd >= 0) close(client.fd);
  std::erase_if(clients_, [&](const Client& c) { return &c == &client; });
}

CDdeSocketClient::~CDdeSocketClient() {
  if (fd_ >= 0) close(fd_);
}

bool CDdeSocketClient::Connect(const std::string& path, std::string_view service, std::string_view topic) {
  if (fd_ >= 0) return false;
  fd_ = ConnectTo(path);
  if (fd_ < 0) return false;
  std::string names(service);
  names += '\0';
  names += topic;
  const std::optional<std::uint32_t> result = Transact(kDdeConnect, names);
  return result.has_value() && *result != 0;
}

std::optional<std::uint32_t> CDdeSocketClient::Execute(std::string_view command) {
  return Transact(kDdeExecute, command);
}

std::optional<std::uint32_t> CDdeSocketClient::Transact(std::uint32_t type, std::string_view bytes) {
  if (fd_ < 0 || bytes.size() > kMaxFrame) return std::nullopt;
  const std::uint32_t header[2] = {type, static_cast<std::uint32_t>(bytes.size())};
  std::uint32_t result = 0;
  if (!SendAll(fd_, header, sizeof(header)) || !SendAll(fd_, bytes.data(), bytes.size()) ||
      !ReceiveAll(fd_, &result, sizeof(result))) {
    return std::nullopt;
  }
  return result;
}
