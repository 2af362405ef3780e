#include "platform/win/DdeSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/win/Dde.h"
#include "platform/win/TempFolder.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::uint32_t kMaxFrame =
    64 * 1024;  // far beyond any command; a larger frame drops the client
constexpr const char* kSocketName = "vesk-dde.sock";
constexpr std::size_t kReadPerRound =
    64 * 1024;  // per client, so one busy client cannot hold the loop
constexpr std::chrono::milliseconds kAcceptPause{200};
constexpr int kBacklog = 256;  // a burst of connections waits to be taken rather than being refused
using Clock = std::chrono::steady_clock;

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

// Runs one frame's transaction on the conversation a connect frame opens; answers the frame's
// result.
std::uint32_t Transact(std::uint32_t& conversation, std::uint32_t type, const std::string& bytes) {
  if (type == kDdeConnect && conversation == 0) {
    const std::size_t zero = bytes.find('\0');
    const std::string_view text(bytes);
    conversation = DdeConnect(text.substr(0, zero), zero == text.npos ? "" : text.substr(zero + 1));
    return conversation != 0 ? 1 : 0;
  }
  if (type != kDdeExecute && type != kDdePoke && type != kDdeRequest) return 0;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const bool isRequest = type == kDdeRequest;
  return static_cast<std::uint32_t>(DdeTransact(conversation, type, isRequest ? bytes : "",
                                                {data, isRequest ? 0 : bytes.size()}));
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
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const mode_t mask = umask(0177);  // the socket is never reachable by others, not even briefly
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  umask(mask);
  if (!bound || chmod(path.c_str(), 0600) != 0 || listen(fd, kBacklog) != 0) {
    if (bound) unlink(path.c_str());
    close(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  return true;
}

bool CDdeSocketServer::Poll(int timeoutMs, const volatile std::sig_atomic_t* stop) {
  if (listenFd_ < 0) return false;
  const bool accepting = Accepting();
  std::vector<pollfd> fds{
      {accepting ? listenFd_ : -1, POLLIN, 0}};  // poll skips a negative descriptor
  bool pending = false;
  for (const Client& client : clients_) {
    const short events =
        static_cast<short>((client.ended ? 0 : POLLIN) | (client.output.empty() ? 0 : POLLOUT));
    fds.push_back({client.fd, events, 0});
    pending = pending || HasFrame(client);
  }
  int timeout = pending ? 0 : timeoutMs;
  if (!accepting) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(acceptPausedUntil_ - Clock::now());
    timeout = std::min<int>(timeout, static_cast<int>(left.count()));
  }
  if (poll(fds.data(), fds.size(), timeout) < 0) return true;  // a signal: the caller sees why
  for (std::size_t i = 1; i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    Client& client = clients_[i - 1];
    if (!client.ended) Read(client);
    if (!client.output.empty()) Send(client);
  }
  if ((fds[0].revents & POLLIN) != 0) Accept();
  RunFrames(stop);
  Flush();
  return true;
}

void CDdeSocketServer::Flush() {
  for (Client& client : clients_) Send(client);
  DropFinished();
}

bool CDdeSocketServer::Accepting() const { return Clock::now() >= acceptPausedUntil_; }

void CDdeSocketServer::Accept() {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
    if (fd < 0) {
      // Out of descriptors the connection stays waiting; trying again at once would only spin.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        acceptPausedUntil_ = Clock::now() + kAcceptPause;
      return;
    }
    if (clients_.size() >= kMaxClients) close(fd);
    else clients_.emplace_back().fd = fd;
  }
}

void CDdeSocketServer::Read(Client& client) {
  client.input.erase(client.input.begin(),
                     client.input.begin() + static_cast<std::ptrdiff_t>(client.consumed));
  client.consumed = 0;
  std::uint8_t buffer[16384];
  for (std::size_t total = 0; total < kReadPerRound;) {
    const ssize_t n = recv(client.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) client.ended = true;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) client.dropped = true;
    if (n <= 0) return;
    client.input.insert(client.input.end(), buffer, buffer + n);
    total += static_cast<std::size_t>(n);
  }
}

void CDdeSocketServer::Send(Client& client) {
  while (!client.output.empty() && !client.dropped) {
    const ssize_t n =
        send(client.fd, client.output.data(), client.output.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) client.dropped = true;  // the client is gone
    else client.output.erase(client.output.begin(), client.output.begin() + n);
  }
  if (client.output.size() > kMaxQueuedReplies * sizeof(std::uint32_t)) client.dropped = true;
}

bool CDdeSocketServer::HasFrame(const Client& client) {
  const std::size_t left = client.input.size() - client.consumed;
  if (client.dropped || left < kHeaderSize) return false;
  const std::uint32_t length = ReadWord(client.input.data() + client.consumed + 4);
  return length > kMaxFrame || left >= kHeaderSize + length;
}

void CDdeSocketServer::RunFrames(const volatile std::sig_atomic_t* stop) {
  for (bool ran = true; ran;) {
    ran = false;
    for (Client& client : clients_) {
      if (stop != nullptr && *stop != 0) return;
      ran = RunFrame(client) || ran;
    }
  }
}

bool CDdeSocketServer::RunFrame(Client& client) {
  if (!HasFrame(client)) return false;
  const std::uint8_t* frame = client.input.data() + client.consumed;
  const std::uint32_t type = ReadWord(frame);
  const std::uint32_t length = ReadWord(frame + 4);
  if (length > kMaxFrame) {
    client.dropped = true;
    return false;
  }
  const std::string bytes(frame + kHeaderSize, frame + kHeaderSize + length);
  client.consumed += kHeaderSize + length;
  const std::uint32_t result = Transact(client.conversation, type, bytes);
  const auto* word = reinterpret_cast<const std::uint8_t*>(&result);
  client.output.insert(client.output.end(), word, word + sizeof(result));
  return true;
}

void CDdeSocketServer::DropFinished() {
  for (std::size_t i = clients_.size(); i-- > 0;) {
    const Client& client = clients_[i];
    if (client.dropped || (client.ended && client.output.empty() && !HasFrame(client)))
      Drop(clients_[i]);
  }
}

void CDdeSocketServer::Drop(Client& client) {
  if (client.conversation != 0) DdeDisconnect(client.conversation);
  if (client.fd >= 0) close(client.fd);
  std::erase_if(clients_, [&](const Client& c) { return &c == &client; });
  acceptPausedUntil_ = {};  // a descriptor came free
}

CDdeSocketClient::~CDdeSocketClient() {
  if (fd_ >= 0) close(fd_);
}

bool CDdeSocketClient::Connect(const std::string& path, std::string_view service,
                               std::string_view topic) {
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

std::optional<std::uint32_t> CDdeSocketClient::Transact(std::uint32_t type,
                                                        std::string_view bytes) {
  if (fd_ < 0 || bytes.size() > kMaxFrame) return std::nullopt;
  const std::uint32_t header[2] = {type, static_cast<std::uint32_t>(bytes.size())};
  std::uint32_t result = 0;
  if (!SendAll(fd_, header, sizeof(header)) || !SendAll(fd_, bytes.data(), bytes.size()) ||
      !ReceiveAll(fd_, &result, sizeof(result))) {
    return std::nullopt;
  }
  return result;
}
