// Pixel regions: what the window manager uses for update and visible areas
// and what the GDI uses for clipping and HRGN objects. A region is a set of
// non-overlapping rectangles (right and bottom exclusive); the operations
// keep that property, so a pixel is painted at most once per rectangle walk.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace platform {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  static constexpr Rect from(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }
  static constexpr Rect sized(int x, int y, int w, int h) { return Rect(x, y, x + w, y + h); }
  RECT to_win() const { return RECT{left, top, right, bottom}; }

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr Rect offset(int dx, int dy) const { return Rect(left + dx, top + dy, right + dx, bottom + dy); }
  // Empty results are normalised to (0, 0, 0, 0).
  Rect intersect(const Rect& o) const;
  // The smallest rectangle holding both; an empty side is ignored.
  Rect bound(const Rect& o) const;
  bool operator==(const Rect& o) const = default;
};

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) { set_rect(r); }

  void clear() { rects_.clear(); }
  void set_rect(const Rect& r);
  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }

  Region& unite(const Rect& r);
  Region& unite(const Region& o);
  Region& intersect(const Rect& r);
  Region& intersect(const Region& o);
  Region& subtract(const Rect& r);
  Region& subtract(const Region& o);
  Region& offset(int dx, int dy);

  bool contains(int x, int y) const;
  bool intersects(const Rect& r) const;
  Rect bounds() const;
  // The number of pixels covered.
  long long area() const;
  // Same set of pixels, whatever the split into rectangles.
  bool same_pixels(const Region& o) const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace platform
