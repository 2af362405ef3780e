// The working record of one text object: what the host says about it and its strings decoded into
// UTF-16 with one glyph metrics record per unit.
#pragma once

#include <cstdint>
#include <vector>

#include "reader/ReaderRecords.h"

// What every run of one text object shares: the colour it is painted in and its rotation.
struct TextObjectLook {
  std::uint32_t color = 0;
  int rotation = 0;
  bool slanted = false;
};

struct TextObjectInfo {
  FixedRect box{};  // page space (the form's own space inside a form)
  GraphicsState graphics{};
  TextState text{};
  FontCacheEntry* font = nullptr;
  Fixed size = 0;  // effective font size in page units; the layout switches it for small capitals
  std::int32_t stringCount = 0;
  std::vector<std::vector<std::uint16_t>> texts;  // per string, 0-terminated
  std::vector<std::vector<std::uint16_t>>
      rawCodes;                                  // per string, 0-terminated, as long as its text
  std::vector<std::vector<CIDMetrics>> metrics;  // per string, one record per unit of its text
  std::vector<Fixed> deltas;                     // per string, em
  std::int16_t hasSpaces = 0;
  TextObjectLook look;  // read once by the layout, before its first run
};

// The length of a 0-terminated text.
std::size_t TextLength(const std::vector<std::uint16_t>& text);
