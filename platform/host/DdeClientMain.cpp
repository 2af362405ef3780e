// vesk-dde: sends execute strings to the automation service of a host in serve mode and prints each
// reply, and the answer a query's reply carries.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/ProgramVersion.h"
#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/UserName.h"

namespace {

constexpr const char* kUsage =
    "usage: vesk-dde [OPTION]... COMMAND...\n"
    "Sends each COMMAND (such as \"openpdf;/tmp/a.pdf;qrn;\") as one execute string to a running\n"
    "\"vesk-host serve\" and prints \"COMMAND: acknowledged\" or \"COMMAND: not acknowledged\"; "
    "after an\n"
    "acknowledged getnumpages or getpagecropbox it prints the answer on the next line.\n"
    "  --socket PATH   the host's socket (default $XDG_RUNTIME_DIR/vesk-dde.sock)\n"
    "  --service NAME  the service (default QRNVESK)\n"
    "  --topic NAME    the conversation's topic (default QRNVESK)\n"
    "  --help, --version\n"
    "A reply is only acknowledged or not; the host prints why it refused a command on its\n"
    "stderr (\"vesk-host: openpdf: PATH: No such file or directory\"), with the plug-in's alerts.\n"
    "Unknown commands are acknowledged and do nothing.\n"
    "Exit status: 0 all acknowledged; 1 a command was not acknowledged or the host is "
    "unreachable;\n"
    "2 bad usage.\n";

// Bad usage: the reason, then where help is; exit status 2.
int Usage(const std::string& reason) {
  std::cerr << "vesk-dde: " << reason << "\nTry \"vesk-dde --help\".\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Options may appear anywhere among the commands, and a repeated option keeps its last value.
  std::string socket = DdeSocketPath(), service = "QRNVESK", topic = "QRNVESK";
  std::vector<std::string> commands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* option = arg == "--socket"    ? &socket
                          : arg == "--service" ? &service
                          : arg == "--topic"   ? &topic
                                               : nullptr;
    // Help and version act where they stand. Arguments before them are already checked, so
    // "--bogus --help" exits 2 while "--help --bogus" prints the help.
    if (arg == "--help" || arg == "--version") {
      std::cout << (arg == "--help" ? kUsage : ProgramVersion("vesk-dde") + "\n");
      return 0;
    }
    if (option != nullptr) {
      // An option as the last argument is bad usage. Its value is taken as it is, even when it
      // starts with "--".
      if (i + 1 >= argc) return Usage("option " + arg + " needs a value");
      *option = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else {
      commands.push_back(arg);
    }
  }
  if (commands.empty()) return Usage("no command to send");
  for (const std::string& command : commands) {
    // Every command is checked before connecting, so one overlong command means nothing is sent.
    // The message shows its first 40 characters.
    if (command.size() > kMaxDdeFrame)
      return Usage("command longer than 64 KiB: " + command.substr(0, 40) + "...");
  }
  CDdeSocketClient client;
  // Each refusal below exits 1 before any command goes out.
  const DdeConnectResult connected = client.Connect(socket, service, topic);
  if (connected == DdeConnectResult::OtherUser) {
    std::cerr << "vesk-dde: " << socket << ": served by another user, "
              << UserDescription(client.ServerUser()) << "; nothing was sent\n";
    return 1;
  }
  if (connected == DdeConnectResult::Denied) {
    std::cerr << "vesk-dde: " << socket << ": permission denied; nothing was sent\n";
    return 1;
  }
  if (connected != DdeConnectResult::Connected) {
    std::cerr << "vesk-dde: " << socket << ": no service " << service
              << " answers there (is \"vesk-host serve\" running?)\n";
    return 1;
  }
  bool all = true;
  for (const std::string& command : commands) {
    const std::optional<DdeSocketReply> reply = client.Execute(command);
    // A broken connection stops the remaining commands, but the earlier ones were already
    // executed.
    if (!reply) {
      std::cerr << "vesk-dde: " << socket << ": the connection broke\n";
      return 1;
    }
    // Only the kDdeAck bit of the result counts.
    const bool acknowledged = (reply->result & kDdeAck) != 0;
    std::cout << command << ": " << (acknowledged ? "acknowledged" : "not acknowledged") << "\n";
    // Replies with no answer print only the acknowledgement line.
    if (!reply->answer.empty()) std::cout << reply->answer << "\n";
    all = all && acknowledged;
  }
  // A refused command does not stop the others; the exit status is 1 if any of them was not
  // acknowledged.
  return all ? 0 : 1;
}
