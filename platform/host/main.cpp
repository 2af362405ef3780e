// vesk-host: the viewer stand-in's command line. Loads the plug-in, runs the commands given as
// arguments or in a script file, and unloads the plug-in at exit.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/HostScript.h"
#include "platform/host/PlugInLoader.h"
#include "platform/host/ProgramVersion.h"
#include "platform/host/StderrDrops.h"
#include "platform/win/Registry.h"
#include "platform/win/TempFolder.h"

namespace {

constexpr const char* kUsage =
    "usage: vesk-host [OPTION]... [COMMAND]...\n"
    "The viewer stand-in: loads Vesk.api from the plug-in folder and runs each COMMAND (one "
    "argument\n"
    "each, such as \"open a.pdf\"), then the script's lines, stopping at the first that fails.\n"
    "Alerts and message boxes go to stderr; a command that makes, changes or removes a zone prints "
    "it.\n"
    "  --plugins DIR    the plug-in folder (default " VESK_DEFAULT_PLUGIN_DIR
    ")\n"
    "  --install DIR    the product's install folder, recorded in the registry\n"
    "                   (default " VESK_DEFAULT_INSTALL_DIR
    ")\n"
    "  --registry FILE  the registry file (default $VESK_REGISTRY, else "
    "$XDG_CONFIG_HOME/vesk/registry)\n"
    "  --script FILE    run FILE's lines after the COMMANDs ('#' starts a comment)\n"
    "  --render-budget SECONDS\n"
    "                   how long a page's reading or drawing, or a write's wait for its reader,\n"
    "                   may take (default 30)\n"
    "  --help, --version\n"
    "Exit status: 0 done; 1 a command failed or had no effect (an alert, a refused or unanswered\n"
    "dialog, an answer never used); 2 bad usage.\n";

// Where the product's set-up records its install folder.
constexpr const char* kInstallKey = "SOFTWARE\\QRN\\Vesk\\Paths";

struct Options {
  std::string plugins = VESK_DEFAULT_PLUGIN_DIR;
  std::string install = VESK_DEFAULT_INSTALL_DIR;
  std::string script;
  std::optional<std::chrono::seconds> renderBudget;
  std::vector<std::string> commands;
};

// Bad usage: the reason, then where help is; exit status 2.
int Usage(const std::string& reason) {
  std::cerr << "vesk-host: " << reason << "\nTry \"vesk-host --help\".\n";
  return 2;
}

// The seconds of --render-budget's value, or nothing when it is not a whole number of them.
std::optional<std::chrono::seconds> RenderBudgetOf(const std::string& value) {
  std::uint32_t seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return std::chrono::seconds(seconds);
}

// 0 when the options are read, else the exit status.
int ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = arg == "--plugins"   ? &options.plugins
                          : arg == "--install" ? &options.install
                          : arg == "--script"  ? &options.script
                                               : nullptr;
    std::string registry, budget;
    if (arg == "--registry") target = &registry;
    if (arg == "--render-budget") target = &budget;
    if (target != nullptr) {
      if (i + 1 >= argc) return Usage("option " + arg + " needs a value");
      *target = argv[++i];
      if (arg == "--registry") setenv("VESK_REGISTRY", registry.c_str(), 1);
      if (arg == "--render-budget" && !(options.renderBudget = RenderBudgetOf(budget)))
        return Usage("option --render-budget needs a whole number of seconds");
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else {
      options.commands.push_back(arg);
    }
  }
  return 0;
}

// Stops at the first command that fails, and after a stop signal.
bool RunAll(HostScript& commands, const Options& options, std::istream& script) {
  for (const std::string& command : options.commands) {
    if (!commands.Run(command)) return false;
    if (commands.Stopped()) return true;
  }
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    if (!commands.Run(line, options.script + ":" + std::to_string(++number))) return false;
    if (commands.Stopped()) return true;
  }
  return commands.AllAnswersUsed();
}

// Unloads the plug-in, which writes its settings; false, with the reason on stderr, when they
// could not be written.
bool UnloadPlugIn(PlugInLoader& loader) {
  TakeRegistryWriteFailure();  // the plug-in writes every setting again as it unloads
  loader.Unload();
  if (const std::string failure = TakeRegistryWriteFailure(); !failure.empty()) {
    std::cerr << "vesk-host: the settings could not be saved: " << failure << "\n";
    return false;
  }
  return true;
}

// After a stop signal only the settings are written: the documents, the engine's fonts and the
// rest of the host's memory are left to the kernel, which takes them back at once, where tearing
// them down could take seconds. Every output was finished or removed, and every reply sent, as
// serving ended.
[[noreturn]] void EndAtStop(PlugInLoader& loader, bool done) {
  const bool saved = UnloadPlugIn(loader);
  std::cout.flush();
  std::cerr.flush();
  _exit(done && saved ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {  // nothing to do is bad usage, not a run that did nothing
    std::cerr << kUsage << "\"vesk-host --help\" lists the commands.\n";
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << kUsage << HostScript::Help();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << ProgramVersion("vesk-host") << "\n";
      return 0;
    }
  }
  Options options;
  if (const int status = ParseOptions(argc, argv, options)) return status;
  // A write past the file-size limit then fails as on a full disk, and the save or extraction is
  // refused, instead of the signal killing the host mid-write; so does a write into a FIFO whose
  // reader has gone.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  LetStderrDropWhenFull();  // a log nobody reads loses messages, never holds the host
  if (const std::string problem = TempFolderProblem(); !problem.empty()) {
    std::cerr << "vesk-host: " << problem << "\n";
    return 1;
  }
  if (const std::string problem = RegistryFileProblem(); !problem.empty()) {
    std::cerr << "vesk-host: " << problem << "\n";
    return 1;
  }
  if (!WriteRegistryValue(RegistryRoot::LocalMachine, kInstallKey, "Install",
                          RegistryString(options.install))) {
    std::cerr << "vesk-host: " << RegistryFilePath()
              << ": cannot record the install folder: " << TakeRegistryWriteFailure() << "\n";
    return 1;
  }
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::cerr << "vesk-host: " << options.script << ": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  Host host;
  if (options.renderBudget) host.Engine().SetRenderBudget(*options.renderBudget);
  PlugInLoader loader;
  const std::string path = options.plugins + "/Vesk.api";
  if (!loader.Load(path, host) || !loader.Start()) {
    std::cerr << "vesk-host: " << path << ": " << loader.error() << "\n";
    return 1;
  }
  HostScript commands(host, std::cout);
  const bool done = RunAll(commands, options, script);
  if (commands.Stopped()) EndAtStop(loader, done);
  // As a viewer quits: its documents close before its plug-ins unload.
  while (HostView* view = host.Views().Active()) host.Views().Close(*view);
  return UnloadPlugIn(loader) && done ? 0 : 1;
}
