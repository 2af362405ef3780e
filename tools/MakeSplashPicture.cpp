// Writes the splash picture "setup.bmp": a page of text lines with a dashed zone drawn over it, on
// a blue gradient, as a 24-bit bottom-up bitmap file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;

struct Rgb {
  std::uint8_t r, g, b;
};

// Gives the colour at (x, y), with y counted from the top. The zone's one-pixel border is tested
// first, dashed orange and white in runs of 4 along x + y. Inside the page come white and grey
// text lines, and everywhere else the gradient.
Rgb PixelAt(int x, int y) {
  const bool page = x >= 120 && x < 240 && y >= 30 && y < 210;
  const bool zone = x >= 130 && x < 230 && y >= 80 && y < 150;
  const bool zoneEdge = zone && (x == 130 || x == 229 || y == 80 || y == 149);
  if (zoneEdge) return ((x + y) / 4) % 2 == 0 ? Rgb{230, 120, 20} : Rgb{255, 255, 255};
  if (page) {
    // Lines are 4 pixels tall every 12, from y 40 to 199; every third line ((y − 40) / 12 % 3 ==
    // 2) stops 36 pixels short.
    const bool line = (y - 40) % 12 < 4 && y >= 40 && y < 200 && x >= 134 &&
                      x < 226 - ((y - 40) / 12 % 3 == 2 ? 36 : 0);
    return line ? Rgb{120, 120, 120} : Rgb{255, 255, 255};
  }
  // The shade rises from 60 at the top to 60 + 120 × 239 / 240 = 179 at the bottom; green is half
  // of it.
  const auto shade = static_cast<std::uint8_t>(60 + 120 * y / kHeight);
  return {20, static_cast<std::uint8_t>(shade / 2), shade};
}

// Writes the value least significant byte first, as the bitmap headers store it.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeSplashPicture OUTPUT.bmp\n");
    return 2;
  }
  // Rows are padded to a multiple of 4 bytes; 360 × 3 = 1080 already is one.
  const int stride = (kWidth * 3 + 3) & ~3;
  // A 14-byte file header plus a 40-byte info header; 24-bit pixels need no palette.
  const std::uint32_t bitsOffset = 14 + 40;
  std::vector<std::uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  Put(file, bitsOffset + stride * kHeight, 4);
  Put(file, 0, 4);
  Put(file, bitsOffset, 4);
  Put(file, 40, 4);
  Put(file, kWidth, 4);
  Put(file, kHeight, 4);  // positive: rows from the bottom up
  Put(file, 1, 2);
  Put(file, 24, 2);
  Put(file, 0, 4);
  Put(file, stride * kHeight, 4);
  for (int i = 0; i < 4; ++i) Put(file, 0, 4);
  // Bottom-up order, so the first row written is the image's last, y = 239.
  for (int y = kHeight - 1; y >= 0; --y) {
    const std::size_t start = file.size();
    for (int x = 0; x < kWidth; ++x) {
      const Rgb pixel = PixelAt(x, y);
      // Bitmap pixels are stored blue, green, red.
      file.insert(file.end(), {pixel.b, pixel.g, pixel.r});
    }
    file.resize(start + stride, 0);
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}
