// Regions as lists of disjoint rectangles. Subtraction splits a rectangle
// into at most four pieces (a band above, a band below, and the parts left
// and right beside the hole); union adds only what is not yet covered, so
// the list stays disjoint. A merge pass joins neighbours that line up, which
// keeps the lists of the window manager's usual shapes (a window minus a few
// overlapping ones) short.

#include "platform/region.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Appends the parts of `a` outside `b` (which overlaps it).
void split_outside(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  if (b.top > a.top) out.emplace_back(a.left, a.top, a.right, b.top);
  if (b.bottom < a.bottom) out.emplace_back(a.left, b.bottom, a.right, a.bottom);
  int top = std::max(a.top, b.top);
  int bottom = std::min(a.bottom, b.bottom);
  if (b.left > a.left) out.emplace_back(a.left, top, b.left, bottom);
  if (b.right < a.right) out.emplace_back(b.right, top, a.right, bottom);
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Joins b into a when the two share a whole edge.
bool try_join(Rect& a, const Rect& b) {
  if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
    a.left = std::min(a.left, b.left);
    a.right = std::max(a.right, b.right);
    return true;
  }
  if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
    a.top = std::min(a.top, b.top);
    a.bottom = std::max(a.bottom, b.bottom);
    return true;
  }
  return false;
}

bool covers(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Where operations build their result before it is copied back: kept
// between calls, so that a region operation allocates only when a region
// outgrows its own storage.
std::vector<Rect>& scratch(int which) {
  thread_local std::vector<Rect> s[2];
  s[which].clear();
  return s[which];
}

}  // namespace

void Region::reserve(std::uint32_t n) {
  if (n <= cap_) return;
  n = std::max(n, kInline * 2);
  Rect* grown = new Rect[n];
  std::copy(data_, data_ + size_, grown);
  if (data_ != inline_) delete[] data_;
  data_ = grown;
  cap_ = n;
}

void Region::assign(const Rect* rs, std::uint32_t n) {
  size_ = 0;
  reserve(n);
  std::copy(rs, rs + n, data_);
  size_ = n;
}

void Region::take(Region& o) noexcept {
  if (o.data_ == o.inline_) {
    std::copy(o.inline_, o.inline_ + o.size_, inline_);
    data_ = inline_;
    cap_ = kInline;
  } else {
    data_ = o.data_;
    cap_ = o.cap_;
    o.data_ = o.inline_;
    o.cap_ = kInline;
  }
  size_ = o.size_;
  o.size_ = 0;
}

// Joins pairs of rectangles that share a whole edge, until none is left:
// the first pair in list order each time, the later one joining the earlier.
void Region::merge() {
  bool changed = true;
  while (changed && size_ > 1) {
    changed = false;
    for (std::uint32_t i = 0; i < size_ && !changed; ++i) {
      for (std::uint32_t j = i + 1; j < size_; ++j) {
        if (try_join(data_[i], data_[j])) {
          std::copy(data_ + j + 1, data_ + size_, data_ + j);
          --size_;
          changed = true;
          break;
        }
      }
    }
  }
}

void Region::set_rect(const Rect& r) {
  size_ = 0;
  if (!r.empty()) push(r);
}

Region& Region::unite(const Rect& rect) {
  const Rect r = rect;  // it may be one of ours
  if (r.empty()) return *this;
  bool all_inside = true;
  for (const Rect& have : rects()) {
    if (covers(have, r)) return *this;
    all_inside = all_inside && covers(r, have);
  }
  if (all_inside) {
    set_rect(r);
    return *this;
  }
  std::vector<Rect>* pieces = &scratch(0);
  std::vector<Rect>* next = &scratch(1);
  pieces->push_back(r);
  for (const Rect& have : rects()) {
    next->clear();
    for (const Rect& p : *pieces) {
      if (overlaps(p, have))
        split_outside(p, have, *next);
      else
        next->push_back(p);
    }
    std::swap(pieces, next);
    if (pieces->empty()) return *this;
  }
  reserve(size_ + static_cast<std::uint32_t>(pieces->size()));
  for (const Rect& p : *pieces) push(p);
  merge();
  return *this;
}

Region& Region::unite(const Region& o) {
  if (&o == this) return *this;
  if (empty()) return *this = o;
  for (const Rect& r : o.rects()) unite(r);
  return *this;
}

bool Region::clip_to(const Rect& rect) {
  const Rect r = rect;  // it may be one of ours
  std::uint32_t n = 0;
  bool cut = false;
  for (std::uint32_t i = 0; i < size_; ++i) {
    if (covers(r, data_[i])) {
      data_[n++] = data_[i];
      continue;
    }
    cut = true;
    Rect in = data_[i].intersect(r);
    if (!in.empty()) data_[n++] = in;
  }
  size_ = n;
  return cut;
}

Region& Region::intersect(const Rect& r) {
  clip_to(r);
  return *this;
}

Region& Region::intersect(const Region& o) {
  if (&o == this) return *this;
  // The same rectangles (a window's update area that is all of its visible
  // region, clipped to that region again): nothing to cut.
  if (o.size_ == size_ && std::equal(data_, data_ + size_, o.data_)) return *this;
  if (o.size_ == 1) {
    if (clip_to(o.data_[0])) merge();
    return *this;
  }
  std::vector<Rect>& out = scratch(0);
  for (const Rect& a : rects())
    for (const Rect& b : o.rects()) {
      Rect i = a.intersect(b);
      if (!i.empty()) out.push_back(i);
    }
  assign(out.data(), static_cast<std::uint32_t>(out.size()));
  merge();
  return *this;
}

Region& Region::subtract(const Rect& rect) {
  const Rect r = rect;
  if (r.empty() || empty()) return *this;
  std::uint32_t first = 0;
  while (first < size_ && !overlaps(data_[first], r)) ++first;
  if (first == size_) return *this;
  std::vector<Rect>& out = scratch(0);
  out.assign(data_, data_ + first);
  for (std::uint32_t i = first; i < size_; ++i) {
    if (overlaps(data_[i], r))
      split_outside(data_[i], r, out);
    else
      out.push_back(data_[i]);
  }
  assign(out.data(), static_cast<std::uint32_t>(out.size()));
  merge();
  return *this;
}

Region& Region::subtract(const Region& o) {
  if (&o == this) {
    clear();
    return *this;
  }
  for (const Rect& r : o.rects()) subtract(r);
  return *this;
}

Region& Region::offset(int dx, int dy) {
  for (std::uint32_t i = 0; i < size_; ++i) data_[i] = data_[i].offset(dx, dy);
  return *this;
}

bool Region::contains(int x, int y) const {
  for (const Rect& r : rects())
    if (r.contains(x, y)) return true;
  return false;
}

bool Region::intersects(const Rect& r) const {
  for (const Rect& have : rects())
    if (overlaps(have, r)) return true;
  return false;
}

Rect Region::bounds() const {
  Rect b;
  for (const Rect& r : rects()) b = b.bound(r);
  return b;
}

long long Region::area() const {
  long long n = 0;
  for (const Rect& r : rects()) n += static_cast<long long>(r.width()) * r.height();
  return n;
}

bool Region::same_pixels(const Region& o) const {
  if (area() != o.area()) return false;
  Region rest = *this;
  rest.subtract(o);
  return rest.empty();
}

}  // namespace platform
