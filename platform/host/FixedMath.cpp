/*
 * 16.16 fixed-point arithmetic for matrices, points and rectangles. Products are taken at 32.32 in
 * 64 or 128 bits and summed with offsets shifted to that scale. The sum is then rounded half up
 * back to 16.16 and saturated to Fixed's range instead of wrapping. Inversion goes through double,
 * and a rectangle transform returns the bounding box of the transformed corners.
 */
#include "platform/host/FixedMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Sums of two 32.32 products and a shifted offset need more than 64 bits.
using Wide = __int128;

// Out-of-range results pin to the extremes.
Fixed Saturate(Wide value) {
  return static_cast<Fixed>(std::clamp<Wide>(value, std::numeric_limits<Fixed>::min(),
                                             std::numeric_limits<Fixed>::max()));
}

// A sum of 32.32 products rounded back to 16.16.
Fixed RoundProducts(Wide sum) { return Saturate((sum + 0x8000) >> 16); }

Wide Product(Fixed a, Fixed b) { return static_cast<Wide>(a) * b; }
// Shifting by 16 puts a 16.16 value on the 32.32 scale: 1.0 (0x10000) becomes 0x100000000.
Wide Offset(Fixed value) { return static_cast<Wide>(value) << 16; }

// p + q + offset (32.32 products and a 16.16 offset), rounded: in 64 bits when the sum fits there,
// which is nearly always, else wide. Inline: the boxes and points of every glyph pass through here.
inline Fixed RoundSum(std::int64_t p, std::int64_t q, Fixed offset) {
  std::int64_t sum = 0;
  // Each addition is checked; an overflow falls back to the 128-bit path. For p = q = 0 and offset
  // 1.0: 65536 * 65536 + 0x8000, shifted right 16, gives 65536, which is 1.0.
  if (!__builtin_add_overflow(p, q, &sum) &&
      !__builtin_add_overflow(sum, std::int64_t{offset} * 0x10000 + 0x8000, &sum)) {
    return static_cast<Fixed>(std::clamp<std::int64_t>(sum >> 16, std::numeric_limits<Fixed>::min(),
                                                       std::numeric_limits<Fixed>::max()));
  }
  return RoundProducts(Wide{p} + q + Offset(offset));
}

std::int64_t Product64(Fixed a, Fixed b) { return std::int64_t{a} * b; }

}  // namespace

// 1.5 (0x18000) times 2.0 (0x20000) is 0x300000000; adding 0x8000 and shifting right 16 gives
// 0x30000, which is 3.0.
Fixed FixedMul(Fixed a, Fixed b) { return RoundProducts(Product(a, b)); }

Fixed FixedFromDouble(double value) {
  // NaN maps to 0; infinities saturate through the comparisons below.
  if (std::isnan(value)) return 0;
  const double scaled = std::round(value * 65536.0);
  // Comparing before the cast keeps out-of-range doubles from being converted.
  if (scaled >= static_cast<double>(std::numeric_limits<Fixed>::max()))
    return std::numeric_limits<Fixed>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<Fixed>::min()))
    return std::numeric_limits<Fixed>::min();
  return static_cast<Fixed>(scaled);
}

FixedMatrix ConcatFixedMatrix(const FixedMatrix& first, const FixedMatrix& second) {
  const FixedMatrix& s = second;
  const FixedMatrix& f = first;
  // Maps a point through second, then through first. Each entry's products are summed wide and
  // rounded once.
  return FixedMatrix{
      RoundProducts(Product(s.a, f.a) + Product(s.b, f.c)),
      RoundProducts(Product(s.a, f.b) + Product(s.b, f.d)),
      RoundProducts(Product(s.c, f.a) + Product(s.d, f.c)),
      RoundProducts(Product(s.c, f.b) + Product(s.d, f.d)),
      RoundProducts(Product(s.h, f.a) + Product(s.v, f.c) + Offset(f.h)),
      RoundProducts(Product(s.h, f.b) + Product(s.v, f.d) + Offset(f.v)),
  };
}

bool InvertFixedMatrix(const FixedMatrix& in, FixedMatrix& out) {
  const double a = FixedToDouble(in.a), b = FixedToDouble(in.b), c = FixedToDouble(in.c);
  const double d = FixedToDouble(in.d), h = FixedToDouble(in.h), v = FixedToDouble(in.v);
  const double det = a * d - b * c;
  // A singular or non-finite determinant returns false and leaves out untouched.
  if (det == 0.0 || !std::isfinite(det)) return false;
  // Example: a = d = 2, h = 10, b = c = v = 0 gives det 4, a = d = 0.5 and h = (0 - 2 * 10) / 4 =
  // -5.
  out = FixedMatrix{
      FixedFromDouble(d / det),
      FixedFromDouble(-b / det),
      FixedFromDouble(-c / det),
      FixedFromDouble(a / det),
      FixedFromDouble((c * v - d * h) / det),
      FixedFromDouble((b * h - a * v) / det),
  };
  return true;
}

FixedPoint TransformFixedPoint(const FixedMatrix& m, FixedPoint p) {
  // x' = x * a + y * c + h and y' = x * b + y * d + v.
  return FixedPoint{RoundSum(Product64(p.h, m.a), Product64(p.v, m.c), m.h),
                    RoundSum(Product64(p.h, m.b), Product64(p.v, m.d), m.v)};
}

FixedRect TransformFixedRect(const FixedMatrix& m, const FixedRect& r) {
  if (m.b == 0 && m.c == 0) {  // as nearly always: each edge goes through on its own
    const Fixed x0 = RoundSum(Product64(r.left, m.a), 0, m.h),
                x1 = RoundSum(Product64(r.right, m.a), 0, m.h);
    const Fixed y0 = RoundSum(0, Product64(r.bottom, m.d), m.v),
                y1 = RoundSum(0, Product64(r.top, m.d), m.v);
    // A negative scale swaps the edges, hence min and max; top is the larger y.
    return FixedRect{std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
  }
  // The corners share their products: each edge's is taken once.
  const std::int64_t la = Product64(r.left, m.a), ra = Product64(r.right, m.a);
  const std::int64_t lb = Product64(r.left, m.b), rb = Product64(r.right, m.b);
  const std::int64_t tc = Product64(r.top, m.c), bc = Product64(r.bottom, m.c);
  const std::int64_t td = Product64(r.top, m.d), bd = Product64(r.bottom, m.d);
  // Corners in order: left-top, right-top, left-bottom, right-bottom.
  const Fixed h[4] = {RoundSum(la, tc, m.h), RoundSum(ra, tc, m.h), RoundSum(la, bc, m.h),
                      RoundSum(ra, bc, m.h)};
  const Fixed v[4] = {RoundSum(lb, td, m.v), RoundSum(rb, td, m.v), RoundSum(lb, bd, m.v),
                      RoundSum(rb, bd, m.v)};
  const auto [left, right] = std::minmax({h[0], h[1], h[2], h[3]});
  const auto [bottom, top] = std::minmax({v[0], v[1], v[2], v[3]});
  return FixedRect{left, top, right, bottom};
}
