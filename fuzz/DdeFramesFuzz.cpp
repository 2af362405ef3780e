// The automation transport's frame reader: the input is what one local client sends on the socket,
// read by the server until the client has closed its end. A small PDF ("a.pdf") is there to be
// opened, so that queries have answers to carry. Every frame read whole gets its reply, and every
// reply comes back whole: a result, the length of its answer text and that text.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/PlugInSandbox.h"
#include "platform/host/QueryAnswer.h"
#include "platform/win/DdeSocket.h"
#include "tests/support/RawDdeClient.h"

namespace {

CDdeSocketServer& Server(const PlugInSandbox& sandbox) {
  static CDdeSocketServer* server = [&] {
    auto* listening = new CDdeSocketServer(&QueryAnswer);
    if (!listening->Listen(sandbox.Folder().File("dde.sock")).empty()) std::abort();
    return listening;
  }();
  return *server;
}

int ConnectClient(const std::string& path) {
  const int fd = ConnectDdeSocket(path);
  if (fd < 0) std::abort();
  return fd;
}

std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof(word));
  return word;
}

// The whole frames of the input, or nothing when one is longer than the server takes (it then drops
// the client, and replies queued before may be lost).
std::optional<std::size_t> WholeFrames(std::string_view input) {
  std::size_t count = 0;
  for (; input.size() >= 8; ++count) {
    const std::uint32_t length = WordAt(input, 4);
    if (length > kMaxDdeFrame) return std::nullopt;
    if (input.size() - 8 < length) break;
    input.remove_prefix(8 + length);
  }
  return count;
}

// The replies read whole; aborts on one whose answer is too long, or that is cut short while the
// client was kept.
std::size_t WholeReplies(std::string_view replies, bool kept) {
  std::size_t count = 0;
  for (; !replies.empty(); ++count) {
    if (replies.size() < 8 || replies.size() - 8 < WordAt(replies, 4)) {
      if (kept) std::abort();
      break;
    }
    if (WordAt(replies, 4) > kMaxDdeAnswer) std::abort();
    replies.remove_prefix(8 + WordAt(replies, 4));
  }
  return count;
}

// Takes what the server has sent so far; false once it closed the connection.
bool Drain(int fd, std::string& replies) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n > 0) replies.append(buffer, static_cast<std::size_t>(n));
    else return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = InputText(data, size);
  // Executes name files to write; without '/' every name stays inside the sandbox. The socket holds
  // the whole input only while it stays small.
  if (bytes.find('/') != bytes.npos || size > 65536) return 0;
  PlugInSandbox& sandbox = PlugInSandbox::Get();
  CDdeSocketServer& server = Server(sandbox);
  std::filesystem::copy_file(VESK_TEST_PDF_DIR "/pages.pdf", sandbox.Folder().File("a.pdf"),
                             std::filesystem::copy_options::overwrite_existing);
  const int fd = ConnectClient(sandbox.Folder().File("dde.sock"));
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  shutdown(fd, SHUT_WR);
  std::string replies;
  server.Poll(1000);  // accepts
  while (server.ClientCount() > 0) {
    server.Poll(1000);
    Drain(fd, replies);
  }
  while (Drain(fd, replies)) {
    pollfd readable{fd, POLLIN, 0};
    poll(&readable, 1, -1);
  }
  close(fd);
  const std::optional<std::size_t> frames = WholeFrames(bytes);
  const std::size_t answered = WholeReplies(replies, frames.has_value());
  if (frames && answered != *frames) std::abort();
  sandbox.CloseAll();
  return 0;
}
