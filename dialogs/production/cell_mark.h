// The hot cells of the production screens: a table of rectangles (both
// edges included), the one under the mouse inverted (its rectangle grown by
// one pixel right and down), the mark moved as the mouse moves and
// forgotten when the screen is redrawn from the clean picture.
#pragma once

#include <functional>
#include <vector>

#include "dlg_kit.h"

struct HotCell {
  int left, top, right, bottom;  // inclusive
  bool Contains(POINT p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  RECT Rect() const { return RECT{left, top, right + 1, bottom + 1}; }
};

class CellMark {
 public:
  // The first cell holding the point that `hot` lets react, -1 none.
  static int Hit(const std::vector<HotCell>& cells, POINT p, const std::function<bool(int)>& hot) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
      if (cells[static_cast<std::size_t>(i)].Contains(p) && (!hot || hot(i))) return i;
    return -1;
  }
  // Moves the mark to `cell` (-1 none), drawing on the work copy.
  void Move(ClsPictureDlg& dialog, const std::vector<HotCell>& cells, int cell) {
    if (cell == mark_) return;
    {
      DlgBackCanvas dc(dialog, false);
      if (mark_ >= 0 && mark_ < static_cast<int>(cells.size())) dlg_invert(dc, cells[static_cast<std::size_t>(mark_)].Rect());
      if (cell >= 0) dlg_invert(dc, cells[static_cast<std::size_t>(cell)].Rect());
    }
    mark_ = cell;
    dialog.Invalidate();
  }
  void Forget() { mark_ = -1; }
  int Mark() const { return mark_; }

 private:
  int mark_ = -1;
};
