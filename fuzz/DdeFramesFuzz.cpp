// The automation transport's frame reader: the input is what one local client sends on the socket,
// read by the server until the client has closed its end.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/PlugInSandbox.h"
#include "platform/win/DdeSocket.h"

namespace {

CDdeSocketServer& Server(const PlugInSandbox& sandbox) {
  static CDdeSocketServer* server = [&] {
    auto* listening = new CDdeSocketServer;
    if (!listening->Listen(sandbox.Folder().File("dde.sock"))) std::abort();
    return listening;
  }();
  return *server;
}

int ConnectClient(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = InputText(data, size);
  // Executes name files to write; without '/' every name stays inside the sandbox. The socket holds
  // the whole input and the answers only while both stay small.
  if (bytes.find('/') != bytes.npos || size > 65536) return 0;
  PlugInSandbox& sandbox = PlugInSandbox::Get();
  CDdeSocketServer& server = Server(sandbox);
  const int fd = ConnectClient(sandbox.Folder().File("dde.sock"));
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  shutdown(fd, SHUT_WR);
  server.Poll(1000);  // accepts
  while (server.ClientCount() > 0) server.Poll(1000);
  close(fd);
  sandbox.CloseAll();
  return 0;
}
