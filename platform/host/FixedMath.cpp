#include "platform/host/FixedMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Sums of two 32.32 products and a shifted offset need more than 64 bits.
using Wide = __int128;

Fixed Saturate(Wide value) {
  return static_cast<Fixed>(std::clamp<Wide>(value, std::numeric_limits<Fixed>::min(), std::numeric_limits<Fixed>::max()));
}

// A sum of 32.32 products rounded back to 16.16.
Fixed RoundProducts(Wide sum) { return Saturate((sum + 0x8000) >> 16); }

Wide Product(Fixed a, Fixed b) { return static_cast<Wide>(a) * b; }
Wide Offset(Fixed value) { return static_cast<Wide>(value) << 16; }

// x * a + y * c + offset, rounded: in 64 bits when the sum fits there, which is nearly always, else wide.
Fixed TransformCoordinate(Fixed x, Fixed a, Fixed y, Fixed c, Fixed offset) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(std::int64_t{x} * a, std::int64_t{y} * c, &sum) &&
      !__builtin_add_overflow(sum, std::int64_t{offset} * 0x10000 + 0x8000, &sum)) {
    return static_cast<Fixed>(std::clamp<std::int64_t>(sum >> 16, std::numeric_limits<Fixed>::min(),
                                                       std::numeric_limits<Fixed>::max()));
  }
  return RoundProducts(Product(x, a) + Product(y, c) + Offset(offset));
}

}  // namespace

Fixed FixedMul(Fixed a, Fixed b) { return RoundProducts(Product(a, b)); }

Fixed FixedFromDouble(double value) {
  if (std::isnan(value)) return 0;
  const double scaled = std::round(value * 65536.0);
  if (scaled >= static_cast<double>(std::numeric_limits<Fixed>::max())) return std::numeric_limits<Fixed>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<Fixed>::min())) return std::numeric_limits<Fixed>::min();
  return static_cast<Fixed>(scaled);
}

FixedMatrix ConcatFixedMatrix(const FixedMatrix& first, const FixedMatrix& second) {
  const FixedMatrix& s = second;
  const FixedMatrix& f = first;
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
  if (det == 0.0 || !std::isfinite(det)) return false;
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
  return FixedPoint{TransformCoordinate(p.h, m.a, p.v, m.c, m.h),
                    TransformCoordinate(p.h, m.b, p.v, m.d, m.v)};
}

FixedRect TransformFixedRect(const FixedMatrix& m, const FixedRect& r) {
  const FixedPoint corners[4] = {
      TransformFixedPoint(m, {r.left, r.top}),
      TransformFixedPoint(m, {r.right, r.top}),
      TransformFixedPoint(m, {r.left, r.bottom}),
      TransformFixedPoint(m, {r.right, r.bottom}),
  };
  FixedRect out{corners[0].h, corners[0].v, corners[0].h, corners[0].v};
  for (const FixedPoint& p : corners) {
    out.left = std::min(out.left, p.h);
    out.right = std::max(out.right, p.h);
    out.bottom = std::min(out.bottom, p.v);
    out.top = std::max(out.top, p.v);
  }
  return out;
}
