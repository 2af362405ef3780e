// The pictures of the three toolbar buttons (bitmaps 141, 144 and 147): 16 by 16 pixels, kept as
// packed device-independent bitmaps (a 40-byte header, then 24-bit rows from the bottom up).
#include <cstdint>
#include <cstring>

#include "resources/VeskResources.h"

namespace {

constexpr int kSize = 16;
using Picture = const char* [kSize];

// The zoning tool: a dotted zone frame with a cross-hair.
constexpr Picture kZoneTool = {
    "................",
    ".#.#.#.#.#.#....",
    "................",
    ".#.........#....",
    "................",
    ".#.........#....",
    "................",
    ".#.........#....",
    "................",
    ".#.........#b...",
    "............b...",
    ".#.#.#.#.#.#b...",
    ".........bbbbbbb",
    "............b...",
    "............b...",
    "............b...",
};
// Extract a zone to the clipboard: a clipboard holding a page of text lines.
constexpr Picture kCopyZone = {
    "................",
    ".....####.......",
    "..###wwww###....",
    "..#gg####gg#....",
    "..#gwwwwwwg#....",
    "..#gw####wg#....",
    "..#gwwwwwwg#....",
    "..#gw####wg#....",
    "..#gwwwwwwg#....",
    "..#gw###wwg#....",
    "..#gwwwwwwg#....",
    "..#gggggggg#....",
    "..##########....",
    "................",
    "................",
    "................",
};
// Extract a zone to a file: a page with an arrow going down into it.
constexpr Picture kExtractZone = {
    "......bb........",
    "......bb........",
    "......bb........",
    "....bbbbbb......",
    ".....bbbb.......",
    "..#####bb####...",
    "..#wwwwwwwww##..",
    "..#w######www#..",
    "..#wwwwwwwwwww#.",
    "..#w########w#..",
    "..#wwwwwwwwwww#.",
    "..#w######www#..",
    "..#wwwwwwwwwww#.",
    "..#############.",
    "................",
    "................",
};

std::uint32_t Colour(char c) {  // 0xRRGGBB
  switch (c) {
    case '#': return 0x000000;
    case 'w': return 0xFFFFFF;
    case 'g': return 0x808080;
    case 'b': return 0x000080;
    default: return 0xC0C0C0;  // the button face, shown as the background
  }
}

void Put(ResourceBytes& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

ResourceBytes PackedBitmap(const Picture& picture) {
  const int stride = (kSize * 3 + 3) & ~3;
  ResourceBytes dib;
  Put(dib, 40, 4);
  Put(dib, kSize, 4);
  Put(dib, kSize, 4);  // positive height: rows from the bottom up
  Put(dib, 1, 2);
  Put(dib, 24, 2);
  Put(dib, 0, 4);
  Put(dib, stride * kSize, 4);
  for (int i = 0; i < 4; ++i) Put(dib, 0, 4);
  for (int row = kSize - 1; row >= 0; --row) {
    const std::size_t start = dib.size();
    for (int x = 0; x < kSize; ++x) Put(dib, Colour(picture[row][x]), 3);  // blue, green, red
    dib.resize(start + stride, 0);
  }
  return dib;
}

}  // namespace

void AddToolbarBitmaps(CResourceModule& module) {
  const std::pair<unsigned, const Picture*> bitmaps[] = {
      {141, &kZoneTool}, {144, &kCopyZone}, {147, &kExtractZone}};
  for (const auto& [id, picture] : bitmaps) {
    for (LanguageId language : {kLangEnglish, kLangJapanese}) {
      module.Add(kResBitmap, ResourceId(id), language, PackedBitmap(*picture));
    }
  }
}
