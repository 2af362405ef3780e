// What a debug dump writes to a C stream, as a string: the dump runs on a stream into memory.
// Used by tests and by bench/, so it needs no test framework.
#pragma once

#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

inline std::string DumpToString(const std::function<void(std::FILE*)>& dump) {
  struct Memory {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    ~Memory() {
      if (stream != nullptr) std::fclose(stream);
      std::free(buffer);
    }
  } memory;
  if (memory.stream == nullptr) throw std::bad_alloc();  // its only failure
  dump(memory.stream);
  std::fflush(memory.stream);
  return std::string(memory.buffer, memory.size);
}
