/*
 * Parses a .bmp file byte by byte with fgetc and counts every byte read in count_, so SkipTo can
 * discard bytes up to the declared pixel offset without seeking. ReadBmp runs header, palette,
 * skip and rows in that order and stops at the first step that fails; that step's Fail call leaves
 * the reason in status_. Rows are turned from bottom-up to top-down and expanded through the
 * palette to 3 bytes per pixel. The file pointer and palette are cleared after every read, while
 * the header stays in the object.
 */
#include "filters/BmpReader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// Cap on the expanded image at 3 bytes per pixel, checked in the header before anything is
// allocated.
constexpr std::uint64_t kMaxPixelBytes = 0x7FFFFFFF;

}  // namespace

bool CBmpReader::Fail(const char* status) {
  status_ = status;
  return false;
}

bool CBmpReader::ReadByte(std::uint8_t* byte) {
  const int c = std::fgetc(file_);
  if (c == EOF) return false;
  ++count_;
  *byte = static_cast<std::uint8_t>(c);
  return true;
}

// Little-endian: byte i goes to bits 8i, so the bytes 0x36 0x00 0x00 0x00 give 54.
bool CBmpReader::ReadValue(std::uint32_t* value, int bytes) {
  *value = 0;
  for (int i = 0; i < bytes; ++i) {
    std::uint8_t byte;
    if (!ReadByte(&byte)) return false;
    *value |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  return true;
}

bool CBmpReader::ReadHeader() {
  std::uint8_t b = 0, m = 0;
  if (!ReadByte(&b) || !ReadByte(&m) || b != 'B' || m != 'M') return Fail("Not a valid BMP File");
  auto& h = header_;
  // Fields in file order: the 12 bytes of the file header after "BM", then the 40 bytes of the
  // information header. A longer information header is passed over later by SkipTo.
  const std::pair<std::uint32_t*, int> fields[] = {
      {&h.fileSize, 4},    {&h.reserved1, 2},   {&h.reserved2, 2},      {&h.bitsOffset, 4},
      {&h.headerSize, 4},  {&h.width, 4},       {&h.height, 4},         {&h.planes, 2},
      {&h.bits, 2},        {&h.compression, 4}, {&h.imageSize, 4},      {&h.xResolution, 4},
      {&h.yResolution, 4}, {&h.colorsUsed, 4},  {&h.colorsImportant, 4}};
  for (const auto& [field, bytes] : fields)
    if (!ReadValue(field, bytes)) return Fail("Read Error!");
  if (h.compression != 0) return Fail("This is a compressed file.");
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24)
    return Fail("Unsupported bit depth");
  const auto width = static_cast<std::int32_t>(h.width),
             height = static_cast<std::int32_t>(h.height);
  // Height is reinterpreted as signed; a negative (top-down) height is refused, not flipped.
  if (height < 0) return Fail("Top-down BMP not supported");
  // The product is taken in 64 bits: 20000 x 20000 x 3 = 1.2e9 passes, while 30000 x 30000 x 3 =
  // 2.7e9 exceeds the cap.
  if (width < 0 || std::uint64_t(width) * std::uint64_t(height) * 3 > kMaxPixelBytes)
    return Fail("Image too large");
  return true;
}

bool CBmpReader::ReadPalette() {
  if (header_.bits > 8) return true;
  const std::uint32_t most = 1u << header_.bits;
  // A colorsUsed of 0, or one above the depth's maximum, means the full table: at 4 bits with
  // colorsUsed 0, 16 entries of 4 bytes are read.
  const std::uint32_t entries =
      header_.colorsUsed == 0 || header_.colorsUsed > most ? most : header_.colorsUsed;
  palette_.clear();
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::uint8_t blue, green, red, reserved;
    if (!ReadByte(&blue) || !ReadByte(&green) || !ReadByte(&red) || !ReadByte(&reserved))
      return Fail("Read Error!");
    // The file stores blue, green, red, reserved; the entry is kept as red, green, blue.
    palette_.insert(palette_.end(), {red, green, blue});
  }
  return true;
}

bool CBmpReader::SkipTo(std::uint64_t offset) {
  // Being already past the pixel offset means the palette ran into the pixels.
  if (count_ > offset) return Fail("Corrupt palette");
  std::uint8_t byte;
  while (count_ < offset)
    if (!ReadByte(&byte)) return Fail("Read Error");
  return true;
}

// One row of palette indices, high bits first, as red, green, blue.
bool CBmpReader::ReadPackedRow(std::uint8_t* row) {
  const int bits = static_cast<int>(header_.bits);
  std::uint8_t byte = 0;
  int left = 0;  // bits of byte not used yet
  for (std::uint32_t x = 0; x < header_.width; ++x) {
    if (left == 0) {
      if (!ReadByte(&byte)) return Fail("Read Error");
      left = 8;
    }
    // Takes pixels from the high bits down: at 4 bits the first pixel is byte >> 4 and the second
    // byte >> 0; at 1 bit the shifts run 7 down to 0.
    left -= bits;
    const std::size_t index = (byte >> left) & ((1u << bits) - 1);
    // An index past the entries read fails rather than reading beyond the palette; e.g. colorsUsed
    // 2 at 8 bits with index 5.
    if (3 * index >= palette_.size()) return Fail("Palette index out of range");
    std::copy_n(&palette_[3 * index], 3, row + 3 * x);
  }
  return true;
}

// Whether the rows the header declares can be in what is left of the file, so a short file is
// refused before its pixels are allocated. A file whose length cannot be told is read until it
// ends.
bool CBmpReader::RowsFitInFile() const {
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return true;
  const long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  // File rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const std::uint64_t fileRow = (std::uint64_t{header_.width} * header_.bits + 31) / 32 * 4;
  // When the end position reads as less than the current one, the length is unknown and the check
  // passes.
  return end < here || fileRow * header_.height <= static_cast<std::uint64_t>(end - here);
}

bool CBmpReader::ReadRows(std::vector<std::uint8_t>& pixels) {
  // Returns before allocating; ReadBmp still reports the header's width and height.
  if (header_.width == 0) return true;  // no pixels, whatever the height says
  if (!RowsFitInFile()) return Fail("Read Error");
  const std::size_t rowBytes = static_cast<std::size_t>(header_.width) * 3;
  try {
    pixels.assign(rowBytes * header_.height, 0);
  } catch (const std::bad_alloc&) {
    return Fail("Memory alloc Failed");
  }
  for (std::uint32_t y = 0; y < header_.height; ++y) {
    // The file stores the bottom row first, so file row y lands at row height - 1 - y from the
    // top.
    std::uint8_t* row = pixels.data() + (header_.height - 1 - y) * rowBytes;
    if (header_.bits == 24) {
      for (std::uint32_t x = 0; x < header_.width; ++x) {
        std::uint8_t blue, green, red;
        if (!ReadByte(&blue) || !ReadByte(&green) || !ReadByte(&red)) return Fail("Read Error");
        row[3 * x] = red, row[3 * x + 1] = green, row[3 * x + 2] = blue;
      }
    } else if (!ReadPackedRow(row)) {
      return false;
    }
    std::uint8_t byte;
    // Padding is counted from bitsOffset, where SkipTo left count_; width 5 at 24 bits reads 15
    // bytes, then 1 padding byte.
    while ((count_ - header_.bitsOffset) % 4 != 0)
      if (!ReadByte(&byte)) return Fail("Read Error");
  }
  return true;
}

std::vector<std::uint8_t> CBmpReader::ReadBmp(std::FILE* file, int* width, int* height) {
  *width = 0, *height = 0;
  status_ = "OK";
  count_ = 0;
  file_ = file;
  std::vector<std::uint8_t> pixels;
  // Short-circuits, so each step runs only after every earlier one succeeded.
  const bool read = ReadHeader() && ReadPalette() && SkipTo(header_.bitsOffset) && ReadRows(pixels);
  file_ = nullptr;
  palette_.clear();
  // On failure width and height keep the 0 set at the start.
  if (!read) return {};
  *width = static_cast<int>(header_.width), *height = static_cast<int>(header_.height);
  return pixels;
}

std::vector<std::uint8_t> CBmpReader::ReadBmpFile(const std::string& path, int* width,
                                                  int* height) {
  *width = 0, *height = 0;
  count_ = 0;
  // The file is closed on every return, after ReadBmp has cleared its own pointer to it.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (file == nullptr) {
    status_ = "Can't open file for reading :\n" + path;
    return {};
  }
  return ReadBmp(file.get(), width, height);
}
