// Values that cross the host boundary: the plug-in and the host compile against this one header.
#pragma once

#include <cstdint>

using HostBool = std::uint16_t;
using Atom = std::uint16_t;
using Fixed = std::int32_t;  // 16.16
using ErrorCode = std::int32_t;

constexpr Fixed kFixedOne = 0x10000;

struct FixedPoint {
  Fixed h;
  Fixed v;
};

// Page rectangles: top is not below bottom.
struct FixedRect {
  Fixed left;
  Fixed top;
  Fixed right;
  Fixed bottom;
};

// Row-vector convention: [x y 1] x [a b 0; c d 0; h v 1].
struct FixedMatrix {
  Fixed a;
  Fixed b;
  Fixed c;
  Fixed d;
  Fixed h;
  Fixed v;

  bool operator==(const FixedMatrix&) const = default;
};

struct DeviceRect {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};

// Codes every table may raise.
constexpr ErrorCode kErrMissingObject = 0x40000001;
constexpr ErrorCode kErrNoMemory = 0x40000002;
constexpr ErrorCode kErrBadArgument = 0x40000003;

constexpr Fixed FixedFromInt(int value) { return static_cast<Fixed>(value * kFixedOne); }
constexpr double FixedToDouble(Fixed value) { return value / 65536.0; }
