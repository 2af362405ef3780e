/*
 * Implements the rectangle operations that take more than one line. These are normalising, union
 * and intersection written into this rectangle, the overlap and coverage tests, and rotation about
 * the origin with snapped sine and cosine.
 */
#include "model/FloatRect.h"

#include <algorithm>

void CFloatRect::NormalizeRect() {
  auto [l, r] = std::minmax(left, right);
  auto [b, t] = std::minmax(bottom, top);
  SetRect(l, t, r, b);
}

// The arguments may alias this rectangle, so every side is read before any is written.
bool CFloatRect::UnionRect(const CFloatRect& a, const CFloatRect& b) {
  SetRect(std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom));
  // A zero width or height gives false. Two empty rectangles at different places can still give a
  // non-empty union.
  return !IsRectEmpty();
}

bool CFloatRect::IntersectRect(const CFloatRect& a, const CFloatRect& b) {
  SetRect(std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
          std::max(a.bottom, b.bottom));
  // Disjoint inputs give crossed sides, and those are zeroed. Horizontally, [0,10] and [20,30]
  // give left 20 and right 10, so the result is the all-zero rectangle and false.
  if (left > right || top < bottom) SetRectEmpty();
  return !IsRectEmpty();
}

bool CFloatRect::OverlapsHorizontally(const CFloatRect& other) const {
  // The sides are used as stored, which suits normal rectangles. Touching edges give 0, which is
  // not an overlap.
  return std::min(right, other.right) - std::max(left, other.left) > 0;
}

bool CFloatRect::OverlapsVertically(const CFloatRect& other) const {
  return std::min(top, other.top) - std::max(bottom, other.bottom) > 0;
}

bool CFloatRect::CoversFraction(const CFloatRect& other, float fraction) const {
  CFloatRect common;
  common.IntersectRect(*this, other);
  // A zero-area other would divide by zero, so it is never covered.
  if (other.Area() == 0) return false;
  return common.Area() / other.Area() > fraction;
}

namespace {

float Snap(float value) {
  // Pulls values within 0.001 of 0, -1 or 1 onto them, so a right angle yields exact corners
  // instead of tiny residues.
  if (value > -0.001f && value < 0.001f) return 0;
  if (value > -1.001f && value < -0.999f) return -1;
  if (value > 0.999f && value < 1.001f) return 1;
  return value;
}

}  // namespace

void CFloatRect::RotateRect(float angle) {
  // Degrees to radians, since 0.0055555557 is 1/180. For 90 degrees the result is about 1.5708,
  // cos snaps to 0 and sin to 1, so x1 becomes -top and y1 becomes left.
  float radians = angle * 3.14159f * 0.0055555557f;
  float c = Snap(std::cos(radians));
  float s = Snap(std::sin(radians));
  float x1 = left * c - top * s, y1 = left * s + top * c;
  float x2 = right * c - bottom * s, y2 = right * s + bottom * c;
  SetRect(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2));
}
