// A rectangle of four floats in PDF points (y grows upwards); normal when left <= right and
// top >= bottom. Extents are absolute differences, so rectangles that are not normal still measure.
#pragma once

#include <cmath>

class CFloatRect {
 public:
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  CFloatRect() = default;
  CFloatRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

  void CopyRect(const CFloatRect& other) { *this = other; }
  void SetRect(float l, float t, float r, float b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void NormalizeRect();

  float Width() const { return std::fabs(right - left); }
  float Height() const { return std::fabs(bottom - top); }
  float Area() const { return std::fabs(Width() * Height()); }
  bool IsRectEmpty() const { return Width() == 0 || Height() == 0; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

  void InflateRect(float dx, float dy) { left -= dx, right += dx, top += dy, bottom -= dy; }
  void OffsetRect(float dx, float dy) { left += dx, right += dx, top += dy, bottom += dy; }

  bool UnionRect(const CFloatRect& a, const CFloatRect& b);
  bool Union(const CFloatRect& other) { return UnionRect(*this, other); }
  CFloatRect& operator|=(const CFloatRect& other) {
    UnionRect(*this, other);
    return *this;
  }
  bool IntersectRect(const CFloatRect& a, const CFloatRect& b);
  bool Intersect(const CFloatRect& other) { return IntersectRect(*this, other); }
  CFloatRect& operator&=(const CFloatRect& other) {
    IntersectRect(*this, other);
    return *this;
  }

  bool EqualRect(const CFloatRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool OverlapsHorizontally(const CFloatRect& other) const;
  bool OverlapsVertically(const CFloatRect& other) const;

  // Whether more than the fraction of other's area lies inside this rectangle.
  bool CoversFraction(const CFloatRect& other, float fraction) const;

  // Turns the rectangle about the origin. Exact for multiples of 90 degrees; for other angles the
  // result is the box of the turned top-left and bottom-right corners only.
  void RotateRect(float angle);
};
