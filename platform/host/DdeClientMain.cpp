// vesk-dde: sends execute strings to the automation service of a host in serve mode and prints each
// reply; after an acknowledged query it prints the reply file's line too.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/TempFolder.h"

namespace {

constexpr const char* kUsage =
    "usage: vesk-dde [--socket PATH] [--service NAME] [--topic NAME] COMMAND...\n"
    "Sends each COMMAND (such as \"openpdf;/tmp/a.pdf;qrn;\") as one execute string to a running\n"
    "\"vesk-host serve\" and prints \"COMMAND: acknowledged\" or \"COMMAND: not acknowledged\"; after an\n"
    "acknowledged getnumpages or getpagecropbox it prints the answer on the next line.\n"
    "  --socket PATH   the host's socket (default $XDG_RUNTIME_DIR/vesk-dde.sock)\n"
    "  --service NAME  the service (default QRNVESK)\n"
    "  --topic NAME    the conversation's topic (default QRNVESK)\n"
    "Exit status: 0 all acknowledged, 1 a command was not acknowledged or the host is unreachable,\n"
    "2 bad usage.\n";

// Where the service writes the answer of a query: its name in the user's temporary folder.
std::string ReplyFileLine() {
  const std::string folder = TempFolderPath();
  std::string path = folder + "qrnsoftworks_temp.tmp";
  if (folder.empty() || path.size() >= 260) path = "/qrnsoftworks_temp.tmp";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsQuery(const std::string& command) {
  return command.starts_with("getnumpages;") || command.starts_with("getpagecropbox;");
}

}  // namespace

int main(int argc, char** argv) {
  std::string socket = DdeSocketPath(), service = "QRNVESK", topic = "QRNVESK";
  std::vector<std::string> commands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* option = arg == "--socket" ? &socket : arg == "--service" ? &service
                        : arg == "--topic"  ? &topic  : nullptr;
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (option != nullptr && i + 1 < argc) {
      *option = argv[++i];
    } else if (option != nullptr || arg.starts_with("--")) {
      std::cerr << kUsage;
      return 2;
    } else {
      commands.push_back(arg);
    }
  }
  if (commands.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  CDdeSocketClient client;
  if (!client.Connect(socket, service, topic)) {
    std::cerr << socket << ": no service " << service << " answers there\n";
    return 1;
  }
  bool all = true;
  for (const std::string& command : commands) {
    const auto reply = client.Execute(command);
    if (!reply) {
      std::cerr << socket << ": the connection broke\n";
      return 1;
    }
    const bool acknowledged = (*reply & kDdeAck) != 0;
    std::cout << command << ": " << (acknowledged ? "acknowledged" : "not acknowledged") << "\n";
    if (acknowledged && IsQuery(command)) std::cout << ReplyFileLine() << "\n";
    all = all && acknowledged;
  }
  return all ? 0 : 1;
}
