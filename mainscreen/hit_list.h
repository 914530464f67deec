// The bounded hit list of the cursor information line: which base or fleet
// lies under the mouse as it moves over the map. Its boxes are those of the
// clicks with the right and bottom edges left out, so that two neighbouring
// boxes never both hold a point.
#pragma once

#include <cstdint>

class ClsHitList {
 public:
  // Room for `capacity` entries, at least one.
  explicit ClsHitList(int capacity);
  ~ClsHitList();
  ClsHitList(const ClsHitList&) = delete;
  ClsHitList& operator=(const ClsHitList&) = delete;

  // Every map base of the scenario under screen point (x, y): entry (its
  // holding nation, base).
  void Bases(int x, int y);
  // Fleets 0-29 under the point: flags bit 0 own fleets at sea, entry (0,
  // fleet); bit 1 Allied fleets that are sighted (or all, fog of war off),
  // entry (1, fleet).
  void Fleets(int x, int y, int flags);
  // Own submarine fleets at sea (flags bit 0): entry (0, fleet).
  void Subs(int x, int y, int flags);

  int Length() const { return length_; }
  int Capacity() const { return capacity_; }
  bool Full() const { return length_ >= capacity_; }
  // Entry i: two bytes, side (a base: its nation) and index. No bounds
  // check: callers stay below the length.
  const std::uint8_t* Item(int i) const { return items_ + 2 * i; }
  void Clear() { length_ = 0; }

 private:
  void Add(int side, int index);

  int length_ = 0;
  int capacity_;
  std::uint8_t* items_;
};

// Half-open hit boxes of the list, for one unit drawn at map-view pixel
// (sx, sy) of the current view: bases of half size hx x hy around
// (sx + 32, sy + 208), fleets the 16 x 16 sprite from (sx + 24, sy + 200).
bool hit_list_base_box(int x, int y, int sx, int sy, int hx, int hy);
bool hit_list_fleet_box(int x, int y, int sx, int sy);
