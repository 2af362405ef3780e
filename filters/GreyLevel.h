// The grey levels of a grey image's colour table, shared by the bitmap and RTF picture writers.
#pragma once

#include <cstdint>

// Level of entry index of count evenly spaced greys from black to white: 255 * index / (count - 1).
constexpr std::uint8_t GreyLevel(int index, int count) {
  return count < 2 ? 0 : static_cast<std::uint8_t>(255 * index / (count - 1));
}
