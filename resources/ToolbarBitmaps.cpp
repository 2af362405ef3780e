// The pictures of the three toolbar buttons (bitmaps 141, 144 and 147): 16 by 16 pixels.
#include "resources/PackedPicture.h"

namespace {

// The zoning tool: a dotted zone frame with a cross-hair.
ResourceBytes ZoneToolPicture() {
  return PackedPicture({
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
  });
}
// Extract a zone to the clipboard: a clipboard holding a page of text lines.
ResourceBytes CopyZonePicture() {
  return PackedPicture({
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
  });
}
// Extract a zone to a file: a page with an arrow going down into it.
ResourceBytes ExtractZonePicture() {
  return PackedPicture({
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
  });
}

}  // namespace

void AddToolbarBitmaps(CResourceModule& module) {
  const std::pair<unsigned, ResourceBytes> bitmaps[] = {
      {141, ZoneToolPicture()}, {144, CopyZonePicture()}, {147, ExtractZonePicture()}};
  for (const auto& [id, picture] : bitmaps) {
    for (LanguageId language : {kLangEnglish, kLangJapanese})
      module.Add(kResBitmap, ResourceId(id), language, picture);
  }
}
