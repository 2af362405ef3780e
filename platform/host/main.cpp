// vesk-host: the viewer stand-in's command line.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "usage: vesk-host [--help]\n"
    "The viewer stand-in that loads the Vesk plug-in.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
