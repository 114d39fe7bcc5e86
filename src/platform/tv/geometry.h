// Points and rectangles of the text screen. A rectangle holds its top-left corner `a` and
// the corner `b` just past its bottom-right cell: the right column and bottom row lie
// outside it, so its width is b.x - a.x. Coordinates are 32-bit.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tv {

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;

  TPoint& operator+=(const TPoint& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  friend TPoint operator+(TPoint l, const TPoint& r) { return l += r; }
  friend TPoint operator-(TPoint l, const TPoint& r) { return l -= r; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int32_t ax, int32_t ay, int32_t bx, int32_t by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  int32_t Width() const { return b.x - a.x; }
  int32_t Height() const { return b.y - a.y; }
  TRect& Move(int32_t dx, int32_t dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  TRect& Grow(int32_t dx, int32_t dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // The common part of both; empty (IsEmpty) when they do not meet.
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
  // The smallest rectangle that holds both.
  TRect& Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool Contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace tv
