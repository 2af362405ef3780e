// vesk-extract-cmaps: the installer's call of the CMap extractor, by name from the loaded library.
//   vesk-extract-cmaps <veskdll> <resource library> <folder>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: vesk-extract-cmaps <veskdll> <resource library> <folder>\n", stderr);
    return 2;
  }
  void* dll = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (dll == nullptr) {
    std::fprintf(stderr, "vesk-extract-cmaps: %s\n", dlerror());
    return 1;
  }
  using Extract = std::int32_t (*)(const char*, const char*);
  auto extract = reinterpret_cast<Extract>(dlsym(dll, "dllExtractCMapFiles"));
  if (extract == nullptr) {
    std::fprintf(stderr, "vesk-extract-cmaps: %s has no dllExtractCMapFiles\n", argv[1]);
    dlclose(dll);
    return 1;
  }
  extract(argv[2], argv[3]);
  dlclose(dll);
  return 0;
}
