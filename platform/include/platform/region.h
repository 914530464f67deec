// Pixel regions: what the window manager uses for update and visible areas
// and what the GDI uses for clipping and HRGN objects. A region is a set of
// non-overlapping rectangles (right and bottom exclusive); the operations
// keep that property, so a pixel is painted at most once per rectangle walk.
// The first few rectangles live inside the region itself: the window
// manager's regions (a window, its update area, its visible part) are one to
// a handful of rectangles, and copying or building them allocates nothing.
#pragma once

#include <cstdint>
#include <span>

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
  constexpr Rect intersect(const Rect& o) const {
    Rect r(left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
           bottom < o.bottom ? bottom : o.bottom);
    return r.empty() ? Rect() : r;
  }
  // The smallest rectangle holding both; an empty side is ignored.
  constexpr Rect bound(const Rect& o) const {
    if (empty()) return o.empty() ? Rect() : o;
    if (o.empty()) return *this;
    return Rect(left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                bottom > o.bottom ? bottom : o.bottom);
  }
  bool operator==(const Rect& o) const = default;
};

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) { set_rect(r); }
  Region(const Region& o) { assign(o.data_, o.size_); }
  Region(Region&& o) noexcept { take(o); }
  Region& operator=(const Region& o) {
    if (this != &o) assign(o.data_, o.size_);
    return *this;
  }
  Region& operator=(Region&& o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~Region() { release(); }

  void clear() { size_ = 0; }
  void set_rect(const Rect& r);
  bool empty() const { return size_ == 0; }
  std::span<const Rect> rects() const { return {data_, size_}; }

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
  static constexpr std::uint32_t kInline = 6;
  void assign(const Rect* rs, std::uint32_t n);
  void reserve(std::uint32_t n);
  void push(const Rect& r) {
    if (size_ == cap_) reserve(size_ * 2);
    data_[size_++] = r;
  }
  void release() {
    if (data_ != inline_) delete[] data_;
    data_ = inline_;
    cap_ = kInline;
    size_ = 0;
  }
  void take(Region& o) noexcept;
  // Cuts every rectangle to r; true when any had a part outside.
  bool clip_to(const Rect& r);
  // Joins rectangles that share a whole edge.
  void merge();

  Rect* data_ = inline_;
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = kInline;
  Rect inline_[kInline];
};

}  // namespace platform
