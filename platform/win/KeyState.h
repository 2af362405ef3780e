// The state of keys and mouse buttons as the input system keeps it: bit 15 of a key's state is set
// while the key or button is down. Nothing presses keys here; the drag loop, tests and vesk-host's
// script set them.
#pragma once

#include <cstdint>

constexpr int kKeyLeftButton = 0x01;
constexpr std::int16_t kKeyDownBit = static_cast<std::int16_t>(0x8000);

// 0 for a key that is up or out of range.
std::int16_t KeyState(int key);
void SetKeyDown(int key, bool down);
