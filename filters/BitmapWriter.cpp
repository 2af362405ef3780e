/*
 * Builds a .bmp file image from an image content item. PackImageAsDib supplies the information
 * header, colour table and pixels. FileHeader puts the BM file header in front of them, deriving
 * its total size and pixel offset from the packed sizes.
 */
#include "filters/BitmapWriter.h"

#include <cstdint>
#include <optional>
#include <string>

#include "filters/ImageDib.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string FileHeader(const ImageDib& dib) {
  const std::uint32_t headersSize = kFileHeaderSize + kDibHeaderSize;
  std::string out = "BM";
  PutLe(out, headersSize + dib.paletteBytes + dib.pixelBytes, 4);
  PutLe(out, 0, 4);
  // Offset of the pixel rows: both headers plus the colour table, which lies between them and the
  // pixels.
  PutLe(out, headersSize + dib.paletteBytes, 4);
  return out;
}

}  // namespace

void WriteZoneAsBitmap(const CContentElement* item, COutputStream* stream) {
  if (item == nullptr || stream == nullptr || item->GetKind() != CONTENT_IMAGE) return;
  WriteImageAsBmp(static_cast<const CContentImage*>(item), stream);
}

void WriteImageAsBmp(const CContentImage* item, COutputStream* stream) {
  const std::optional<ImageDib> dib = PackImageAsDib(item->Image);
  if (!dib) return;
  stream->Write(FileHeader(*dib));
  stream->Write(dib->bytes.data(), dib->bytes.size());
}
