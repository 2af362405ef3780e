// vesk-reslib: packs files into a resource library.
//   vesk-reslib <library> <language> (<type> <name> <file>)...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/win/ResourceLibrary.h"

// Each triple after the language names a type, a name and a file. The file is read whole as bytes
// and added under that type and name, all with the one language. The library is then written in a
// single step.
int main(int argc, char** argv) {
  // A bare library and language (argc of 3) is accepted and writes a library with nothing in it.
  if (argc < 3 || (argc - 3) % 3 != 0) {
    std::fputs("usage: vesk-reslib <library> <language> (<type> <name> <file>)...\n", stderr);
    return 2;
  }
  // atoi yields 0 for text that is not a number, so a bad language argument becomes language 0
  // rather than a usage error.
  const auto language = static_cast<LanguageId>(std::atoi(argv[2]));
  CResourceModule module;
  for (int i = 3; i < argc; i += 3) {
    std::ifstream in(argv[i + 2], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "vesk-reslib: cannot read %s\n", argv[i + 2]);
      return 1;
    }
    module.Add(argv[i], argv[i + 1], language,
               ResourceBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  // Exit codes: 2 for usage, 1 for an unreadable input or unwritable library, 0 on success.
  if (!WriteResourceLibrary(argv[1], module)) {
    std::fprintf(stderr, "vesk-reslib: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
