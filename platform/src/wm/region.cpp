// Regions as lists of disjoint rectangles. Subtraction splits a rectangle
// into at most four pieces (a band above, a band below, and the parts left
// and right beside the hole); union adds only what is not yet covered, so
// the list stays disjoint. A merge pass joins neighbours that line up, which
// keeps the lists of the window manager's usual shapes (a window minus a few
// overlapping ones) short.

#include "platform/region.h"

#include <algorithm>

namespace platform {

Rect Rect::intersect(const Rect& o) const {
  Rect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
  return r.empty() ? Rect() : r;
}

Rect Rect::bound(const Rect& o) const {
  if (empty()) return o.empty() ? Rect() : o;
  if (o.empty()) return *this;
  return Rect(std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom));
}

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

// Joins pairs of rectangles that share a whole edge, until none is left.
void merge(std::vector<Rect>& rs) {
  bool changed = true;
  while (changed && rs.size() > 1) {
    changed = false;
    for (std::size_t i = 0; i < rs.size() && !changed; ++i) {
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        Rect& a = rs[i];
        const Rect& b = rs[j];
        bool joined = false;
        if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
          a.left = std::min(a.left, b.left);
          a.right = std::max(a.right, b.right);
          joined = true;
        } else if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
          a.top = std::min(a.top, b.top);
          a.bottom = std::max(a.bottom, b.bottom);
          joined = true;
        }
        if (joined) {
          rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
          break;
        }
      }
    }
  }
}

}  // namespace

void Region::set_rect(const Rect& r) {
  rects_.clear();
  if (!r.empty()) rects_.push_back(r);
}

Region& Region::unite(const Rect& r) {
  if (r.empty()) return *this;
  std::vector<Rect> pieces{r};
  for (const Rect& have : rects_) {
    std::vector<Rect> next;
    for (const Rect& p : pieces) {
      if (overlaps(p, have))
        split_outside(p, have, next);
      else
        next.push_back(p);
    }
    pieces.swap(next);
    if (pieces.empty()) return *this;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  merge(rects_);
  return *this;
}

Region& Region::unite(const Region& o) {
  for (const Rect& r : o.rects_) unite(r);
  return *this;
}

Region& Region::intersect(const Rect& r) {
  std::vector<Rect> out;
  for (const Rect& have : rects_) {
    Rect i = have.intersect(r);
    if (!i.empty()) out.push_back(i);
  }
  rects_.swap(out);
  return *this;
}

Region& Region::intersect(const Region& o) {
  std::vector<Rect> out;
  for (const Rect& a : rects_)
    for (const Rect& b : o.rects_) {
      Rect i = a.intersect(b);
      if (!i.empty()) out.push_back(i);
    }
  rects_.swap(out);
  merge(rects_);
  return *this;
}

Region& Region::subtract(const Rect& r) {
  if (r.empty() || rects_.empty()) return *this;
  std::vector<Rect> out;
  bool touched = false;
  for (const Rect& have : rects_) {
    if (overlaps(have, r)) {
      split_outside(have, r, out);
      touched = true;
    } else {
      out.push_back(have);
    }
  }
  rects_.swap(out);
  if (touched) merge(rects_);
  return *this;
}

Region& Region::subtract(const Region& o) {
  for (const Rect& r : o.rects_) subtract(r);
  return *this;
}

Region& Region::offset(int dx, int dy) {
  for (Rect& r : rects_) r = r.offset(dx, dy);
  return *this;
}

bool Region::contains(int x, int y) const {
  for (const Rect& r : rects_)
    if (r.contains(x, y)) return true;
  return false;
}

bool Region::intersects(const Rect& r) const {
  for (const Rect& have : rects_)
    if (overlaps(have, r)) return true;
  return false;
}

Rect Region::bounds() const {
  Rect b;
  for (const Rect& r : rects_) b = b.bound(r);
  return b;
}

long long Region::area() const {
  long long n = 0;
  for (const Rect& r : rects_) n += static_cast<long long>(r.width()) * r.height();
  return n;
}

bool Region::same_pixels(const Region& o) const {
  if (area() != o.area()) return false;
  Region rest = *this;
  rest.subtract(o);
  return rest.empty();
}

}  // namespace platform
