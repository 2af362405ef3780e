// vesk-host: the viewer stand-in's command line. Loads the plug-in, runs the commands given as
// arguments or in a script file, and unloads the plug-in at exit.
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/HostScript.h"
#include "platform/host/PlugInLoader.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* kUsage =
    "usage: vesk-host [--plugins DIR] [--install DIR] [--registry FILE] [--script FILE] [COMMAND]...\n"
    "The viewer stand-in: loads Vesk.api from the plug-in folder and runs each COMMAND (one argument\n"
    "each, such as \"open a.pdf\"), then the script's lines. Alerts and message boxes go to stderr.\n"
    "  --plugins DIR   the plug-in folder (default " VESK_DEFAULT_PLUGIN_DIR ")\n"
    "  --install DIR   record DIR as the product's install folder in the registry\n"
    "  --registry FILE the registry file\n"
    "Exit status: 0 done, 1 a command failed, 2 bad usage.\n";

// Where the product's set-up records its install folder.
constexpr const char* kInstallKey = "SOFTWARE\\QRN\\Vesk\\Paths";

struct Options {
  std::string plugins = VESK_DEFAULT_PLUGIN_DIR;
  std::string install;
  std::string script;
  std::vector<std::string> commands;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    std::string registry;
    if (arg == "--plugins") {
      if (!value(options.plugins)) return false;
    } else if (arg == "--install") {
      if (!value(options.install)) return false;
    } else if (arg == "--registry") {
      if (!value(registry)) return false;
      setenv("VESK_REGISTRY", registry.c_str(), 1);
    } else if (arg == "--script") {
      if (!value(options.script)) return false;
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      options.commands.push_back(arg);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage << HostScript::Help();
    return 0;
  }
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!options.install.empty() &&
      !WriteRegistryValue(RegistryRoot::LocalMachine, kInstallKey, "Install", RegistryString(options.install))) {
    std::cerr << RegistryFilePath() << ": cannot record the install folder\n";
    return 1;
  }
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::cerr << options.script << ": cannot read\n";
      return 2;
    }
  }
  Host host;
  PlugInLoader loader;
  const std::string path = options.plugins + "/Vesk.api";
  if (!loader.Load(path, host) || !loader.Start()) {
    std::cerr << path << ": " << loader.error() << "\n";
    return 1;
  }
  HostScript commands(host, std::cout);
  bool done = true;
  for (const std::string& command : options.commands) {
    if (done && !commands.Run(command)) done = false;
  }
  for (std::string line; done && std::getline(script, line);) {
    if (!commands.Run(line)) {
      std::cerr << options.script << ": failed at: " << line << "\n";
      done = false;
    }
  }
  // As a viewer quits: its documents close before its plug-ins unload.
  while (HostView* view = host.Views().Active()) host.Views().Close(*view);
  return done ? 0 : 1;
}
