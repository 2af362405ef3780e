// A .bmp file for the JPEG writer: the input is the file; a good read gives exactly width × height
// pixels of three bytes.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "filters/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      fmemopen(const_cast<std::uint8_t*>(data), size, "rb"), &std::fclose);
  if (file == nullptr) return 0;
  CBmpReader reader;
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = reader.ReadBmp(file.get(), &width, &height);
  if (reader.Status() != "OK") {
    if (!pixels.empty()) std::abort();
    return 0;
  }
  if (width < 0 || height < 0 || pixels.size() != std::size_t(width) * std::size_t(height) * 3)
    std::abort();
  return 0;
}
