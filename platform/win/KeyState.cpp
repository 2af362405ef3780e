/*
 * Keeps one down bit per key code 0 to 255; codes outside that range read as up and setting them
 * does nothing.
 */
#include "platform/win/KeyState.h"

#include <bitset>

namespace {

constexpr int kKeyCount = 256;
std::bitset<kKeyCount> gDown;

bool InRange(int key) { return key >= 0 && key < kKeyCount; }

}  // namespace

std::int16_t KeyState(int key) {
  return InRange(key) && gDown[key] ? kKeyDownBit : std::int16_t{0};
}

void SetKeyDown(int key, bool down) {
  if (InRange(key)) gDown[key] = down;
}
