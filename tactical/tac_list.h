// The unit list at the top right of the tactical screen: eight rows of the
// live units of one filter (own air groups, own ships, enemy air groups,
// enemy ships) with kind, strength and a status word; a small scroll bar,
// the wheel and two bar buttons scroll it; a click on a row shows that unit.
#pragma once

#include <string>

#include "platform/win32.h"
#include "tac_records.h"

class kvCScreen;
class kvCSurface;

// The words and colour of one row.
struct TacListRow {
  std::string kind, strength, status;
  COLORREF status_colour;
};
TacListRow tac_list_row(const TAC_UNIT& u);

class TacUnitList {
 public:
  static constexpr int kRows = 8;

  void Attach(HWND owner, kvCScreen* screen, kvCSurface* layout) {
    owner_ = owner;
    screen_ = screen;
    layout_ = layout;
  }
  // -1 none, 0 own air groups, 1 own ships, 2 enemy air groups, 3 enemy ships.
  void SetFilter(int filter);
  int filter() const { return filter_; }
  void Rebuild();
  // The panel redrawn on the back buffer from the list as it stands, then
  // the list rebuilt (a change of count resets the scroll range).
  void Draw();
  int HitRow(int x, int y) const;
  TAC_UNIT* UnitAt(int x, int y) const;
  void LineUp();
  void LineDown();
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp() { drag_ = false; }
  void Wheel(int x, int y, int delta);

  int count() const { return count_; }
  TAC_UNIT* unit(int i) const { return list_[i]; }
  int top() const { return top_; }
  int max() const { return max_; }
  bool bar_shown() const { return max_ > 0; }
  int thumb_top() const { return thumb_top_; }
  int thumb_height() const { return thumb_h_; }
  bool dragging() const { return drag_; }
  void set_top(int t);

 private:
  void range_reset();
  void thumb_calc();
  HWND owner_ = nullptr;
  kvCScreen* screen_ = nullptr;
  kvCSurface* layout_ = nullptr;
  int filter_ = -1;
  TAC_UNIT* list_[TAC_UNIT_PLAY] = {};
  int count_ = 0;
  int top_ = 0, max_ = 0;
  int thumb_top_ = 46, thumb_h_ = 100;
  bool drag_ = false;
  int drag_y_ = 0;
};
