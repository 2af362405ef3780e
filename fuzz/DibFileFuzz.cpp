// A .bmp file for the splash and About pictures: the input is the file; a DIB read from it holds
// exactly its header, colour table and image, and a bitmap is made from it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "filters/DibFile.h"
#include "filters/PackedDib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      fmemopen(const_cast<std::uint8_t*>(data), size, "rb"), &std::fclose);
  if (file == nullptr) return 0;
  const GlobalHandle dib = ReadDibFile(file.get());
  if (dib == 0) return 0;
  BitmapInfoHeader header;
  std::memcpy(&header, LockGlobalBlock(dib), sizeof header);
  UnlockGlobalBlock(dib);
  if (header.size != sizeof header ||
      GlobalBlockSize(dib) != sizeof header + GetDibPaletteSize(&header) + header.sizeImage)
    std::abort();
  if (const GdiHandle bitmap = CreateBitmapFromDib(dib, nullptr)) DeleteGdiObject(bitmap);
  FreeDib(dib);
  return 0;
}
