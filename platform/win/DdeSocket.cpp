#include "platform/win/DdeSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/win/Clock.h"
#include "platform/win/Dde.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/TempFolder.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserName.h"

namespace {

constexpr std::size_t kHeaderSize = 8;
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

// A connected socket, or -1 with errno saying why. With SOCK_NONBLOCK a server whose queue of
// connections is full answers EAGAIN at once.
int ConnectTo(const std::string& path, int flags = 0) {
  sockaddr_un address;
  if (!MakeAddress(path, address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The process at the other end of a connected socket: for a client, the one that made the server's
// socket listen.
std::optional<ucred> PeerOf(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return std::nullopt;
  return peer;
}

// Servers starting in one folder take turns through a lock on the folder while they look at the
// path, replace a stale socket or remove their own, so none removes a socket another has just
// made. A folder of another user is not locked: its owner could hold the lock for ever.
class FolderLock {
 public:
  explicit FolderLock(int folder) : fd_(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_.Get() >= 0 && (fstat(fd_.Get(), &info) != 0 || info.st_uid != geteuid()))
      fd_ = CUniqueFd();
    while (fd_.Get() >= 0 && flock(fd_.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  CUniqueFd fd_;  // closing it releases the lock
};

// A name in the open folder as an address, reached through the folder's descriptor rather than by
// looking its path up again; the path itself when that does not fit.
std::string AddressIn(int folder, const std::string& name, const std::string& path) {
  const std::string reached = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
  return reached.size() < sizeof(sockaddr_un::sun_path) ? reached : path;
}

// Whether the process at the other end runs as this process's user.
bool IsOwnUser(int fd) {
  const std::optional<ucred> peer = PeerOf(fd);
  return peer && peer->uid == geteuid();
}

std::string ServedBy(const std::optional<ucred>& peer) {
  std::string text = "already served by a running process";
  if (!peer) return text;
  text += " (pid " + std::to_string(peer->pid);
  if (peer->uid != geteuid()) text += ", " + UserDescription(peer->uid);
  return text + ")";
}

// Why the name in the folder cannot take a new socket, or "" when it can: nothing is there, or a
// stale socket of this user was there and is removed.
std::string ClearStaleSocket(int folder, const std::string& name, const std::string& path) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? "" : std::strerror(errno);
  if (!S_ISSOCK(info.st_mode)) return "something that is not a socket is there";
  const int probe = ConnectTo(AddressIn(folder, name, path), SOCK_NONBLOCK);
  const int error = errno;
  if (probe >= 0) {
    const std::optional<ucred> peer = PeerOf(probe);
    close(probe);
    return ServedBy(peer);
  }
  if (error == EAGAIN) return ServedBy(std::nullopt);  // its queue of connections is full
  if (info.st_uid != geteuid()) return "a socket of " + UserDescription(info.st_uid) + " is there";
  if (error != ECONNREFUSED)
    return std::string("cannot tell whether a process serves the socket there: ") +
           std::strerror(error);
  if (unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return std::strerror(errno);
  return "";
}

// A socket listening on a new name in the folder, with mode 0600, made under a temporary name and
// given name only once it listens, so that a client never finds it there before; -1 with errno
// (EEXIST when name was taken meanwhile).
int ListenAs(int folder, const std::string& name) {
  static std::atomic<unsigned> made{0};
  const std::string temporary =
      ".vesk-dde-" + std::to_string(getpid()) + "-" + std::to_string(made++);
  sockaddr_un address;
  if (!MakeAddress(AddressIn(folder, temporary, ""), address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  unlinkat(folder, temporary.c_str(), 0);  // left by a process of the same number that was killed
  CUniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.Get() < 0) return -1;
  const mode_t mask = umask(0177);  // the socket is never reachable by others, not even briefly
  const bool bound = bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  const int bindError = errno;
  umask(mask);
  if (!bound) {
    errno = bindError;
    return -1;
  }
  const bool named = fchmodat(folder, temporary.c_str(), 0600, 0) == 0 &&
                     listen(fd.Get(), kBacklog) == 0 &&
                     linkat(folder, temporary.c_str(), folder, name.c_str(), 0) == 0;
  const int error = errno;
  unlinkat(folder, temporary.c_str(), 0);
  if (!named) {
    errno = error;
    return -1;
  }
  return fd.Release();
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

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(&word);
  bytes.insert(bytes.end(), data, data + sizeof(word));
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
    RemoveOwnSocket();
  }
}

std::string CDdeSocketServer::Listen(const std::string& path) {
  if (listenFd_ >= 0) return "already listening";
  if (path.empty()) return "no path for the socket";
  sockaddr_un address;
  if (!MakeAddress(path, address))
    return "too long for a socket (" + std::to_string(sizeof(address.sun_path) - 1) +
           " bytes at most)";
  std::optional<FolderEntry> found = FindFinalName(path);
  if (!found) return std::strerror(errno);
  const int folder = found->folder.Get();
  const FolderLock lock(folder);
  if (std::string why = ClearStaleSocket(folder, found->name, path); !why.empty()) return why;
  const int fd = ListenAs(folder, found->name);
  struct stat info {};
  if (fd < 0 || fstatat(folder, found->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    return std::strerror(error);
  }
  listenFd_ = fd;
  folder_ = std::move(found->folder);
  name_ = std::move(found->name);
  socketDevice_ = info.st_dev;
  socketInode_ = info.st_ino;
  return "";
}

void CDdeSocketServer::RemoveOwnSocket() {
  const FolderLock lock(folder_.Get());
  struct stat info {};
  if (fstatat(folder_.Get(), name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      info.st_dev == socketDevice_ && info.st_ino == socketInode_) {
    unlinkat(folder_.Get(), name_.c_str(), 0);
  }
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
  int timeout = pending ? 0 : UntilFrameTimeout(timeoutMs);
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
  CloseStalledFrames();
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
    // The socket's mode is the first guard only: its file can be made reachable by anyone.
    if (!IsOwnUser(fd)) {
      close(fd);
      continue;
    }
    Admit(fd);
  }
}

void CDdeSocketServer::Admit(int fd) {
  if (clients_.size() >= kMaxClients) DropFinished();  // the gone make room first
  if (clients_.size() >= kMaxClients) {
    Drop(*std::min_element(clients_.begin(), clients_.end(), [](const Client& a, const Client& b) {
      return a.activity < b.activity;
    }));
  }
  Client& client = clients_.emplace_back();
  client.fd = fd;
  client.heardAt = WallMilliseconds();
  client.activity = ++arrivals_;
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
    client.heardAt = WallMilliseconds();
    client.activity = ++arrivals_;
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
  if (client.output.size() > kMaxQueuedBytes) client.dropped = true;
}

bool CDdeSocketServer::HasFrame(const Client& client) {
  const std::size_t left = client.input.size() - client.consumed;
  if (client.dropped || left < kHeaderSize) return false;
  const std::uint32_t length = ReadWord(client.input.data() + client.consumed + 4);
  return length > kMaxDdeFrame || left >= kHeaderSize + length;
}

bool CDdeSocketServer::InMidFrame(const Client& client) {
  return !client.dropped && !client.ended && client.input.size() > client.consumed &&
         !HasFrame(client);
}

int CDdeSocketServer::UntilFrameTimeout(int limitMs) const {
  const std::uint64_t now = WallMilliseconds();
  std::uint64_t wait = static_cast<std::uint64_t>(std::max(limitMs, 0));
  for (const Client& client : clients_) {
    if (!InMidFrame(client)) continue;
    const std::uint64_t due = client.heardAt + kFrameTimeoutMs;
    wait = std::min<std::uint64_t>(wait, due > now ? due - now : 0);
  }
  return static_cast<int>(wait);
}

void CDdeSocketServer::CloseStalledFrames() {
  const std::uint64_t now = WallMilliseconds();
  for (Client& client : clients_) {
    if (InMidFrame(client) && now - client.heardAt >= kFrameTimeoutMs) client.dropped = true;
  }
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
  if (length > kMaxDdeFrame) {
    client.dropped = true;
    return false;
  }
  const std::string bytes(frame + kHeaderSize, frame + kHeaderSize + length);
  client.consumed += kHeaderSize + length;
  const std::uint32_t result = Transact(client.conversation, type, bytes);
  std::string answer = type == kDdeExecute && answers_ ? answers_(bytes, result) : std::string();
  answer.resize(std::min(answer.size(), kMaxDdeAnswer));
  AppendWord(client.output, result);
  AppendWord(client.output, static_cast<std::uint32_t>(answer.size()));
  client.output.insert(client.output.end(), answer.begin(), answer.end());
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

DdeConnectResult CDdeSocketClient::Connect(const std::string& path, std::string_view service,
                                           std::string_view topic) {
  if (fd_ >= 0) return DdeConnectResult::Refused;  // one conversation a client
  fd_ = ConnectTo(path);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM)) return DdeConnectResult::Denied;
  if (fd_ < 0) return DdeConnectResult::NoServer;
  const std::optional<ucred> peer = PeerOf(fd_);
  if (peer) serverUser_ = peer->uid;
  if (!peer || peer->uid != geteuid()) {
    close(fd_);
    fd_ = -1;
    return DdeConnectResult::OtherUser;
  }
  std::string names(service);
  names += '\0';
  names += topic;
  const std::optional<DdeSocketReply> reply = Transact(kDdeConnect, names);
  return reply && reply->result != 0 ? DdeConnectResult::Connected : DdeConnectResult::Refused;
}

std::optional<DdeSocketReply> CDdeSocketClient::Execute(std::string_view command) {
  return Transact(kDdeExecute, command);
}

std::optional<DdeSocketReply> CDdeSocketClient::Transact(std::uint32_t type,
                                                         std::string_view bytes) {
  if (fd_ < 0 || bytes.size() > kMaxDdeFrame) return std::nullopt;
  const std::uint32_t header[2] = {type, static_cast<std::uint32_t>(bytes.size())};
  std::uint32_t head[2] = {};  // result, answer length
  if (!SendAll(fd_, header, sizeof(header)) || !SendAll(fd_, bytes.data(), bytes.size()) ||
      !ReceiveAll(fd_, head, sizeof(head)) || head[1] > kMaxDdeAnswer) {
    return std::nullopt;
  }
  DdeSocketReply reply{head[0], std::string(head[1], '\0')};
  if (!ReceiveAll(fd_, reply.answer.data(), reply.answer.size())) return std::nullopt;
  return reply;
}
