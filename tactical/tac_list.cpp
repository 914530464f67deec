/*
 * Collects the live units of one side and kind and shows eight at a time as text rows beside a
 * hand-drawn scroll bar. SetFilter fills the list and resets the scroll range; mouse, wheel and
 * line moves then change only top_ and the thumb. Draw paints the list as last built and rebuilds
 * it afterwards for the next frame.
 */
#include "tac_list.h"

#include <algorithm>
#include <cstdio>

#include "dlg_back.h"
#include "kv_ddraw.h"
#include "tac_data.h"
#include "tac_unit.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr int kTrackTop = 46, kTrackBottom = 146;

bool counting_slot(const TAC_UNIT& u) {
  for (int j = 0; j < TAC_SUB_MAX; ++j)
    if (tac_slot_alive(u.slot[j])) return true;
  return false;
}

}  // namespace

TacListRow tac_list_row(const TAC_UNIT& u) {
  TacListRow r{};
  const int now = tac_strength_now(u), full = tac_strength_full(u);
  const bool air = u.kind() == TK_AIR;
  if (air) r.kind = u.crew == 0 ? "戦闘機" : "爆撃機";
  else if (u.kind() == TK_SUBM) r.kind = "潜水艦";
  else {
    const int group = u.type & 0xFF;
    r.kind = group <= 1 ? "戦闘艦" : group <= 3 ? "空母" : "商船";
  }
  // Room for any two ints: the compiler sees the whole range when it
  // inlines the strength functions.
  char b[24];
  std::snprintf(b, sizeof b, "%3d/%3d", now, full);
  r.strength = b;
  // Red holds for every word below except 正常, which turns white, and 小破, which turns cyan.
  r.status_colour = kRed;
  if (u.state & SB_GONE) r.status = "離脱";
  else if (now == 0) r.status = "破壊";
  else if (air) {
    if (now < full) r.status = "損傷";
    else r.status = "正常", r.status_colour = kWhite;
  } else {
    // A unit without strength at full counts as undamaged.
    const int m = full ? now * 1000 / full : 1000;
    // m is in thousandths, rounded down: 5 of 8 gives 625 and 中破, 3 of 4 gives 750 and 小破.
    if (m >= 1000) r.status = "正常", r.status_colour = kWhite;
    else if (m <= 624) r.status = "大破";
    else if (m >= 750) r.status = "小破", r.status_colour = kCyan;
    else r.status = "中破";
  }
  return r;
}

void TacUnitList::SetFilter(int filter) {
  filter_ = filter;
  top_ = 0;
  Rebuild();
  range_reset();
}

// Leaves top_ and max_ alone, so a caller that changes the count must call range_reset as well. A
// filter outside 0 to 3 gives an empty list.
void TacUnitList::Rebuild() {
  count_ = 0;
  if (filter_ < 0 || filter_ > 3) return;
  const int side = filter_ >= 2 ? 1 : 0;
  const bool air = filter_ == 0 || filter_ == 2;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT* u = tac_unit(i);
    if (!u->type || u->side() != side) continue;
    const bool kind_ok = air ? u->kind() == TK_AIR : (u->kind() == TK_SHIP || u->kind() == TK_SUBM);
    if (!kind_ok || !counting_slot(*u) || !tac_alive(*u)) continue;
    list_[count_++] = u;
  }
}

void TacUnitList::range_reset() {
  max_ = count_ > kRows ? count_ - kRows : 0;
  top_ = std::clamp(top_, 0, max_);
  thumb_calc();
}

void TacUnitList::thumb_calc() {
  // The 100 pixels of track stand for max_ + 8 rows, which is count_ once there is something to
  // scroll. With 20 units max_ is 12 and the thumb 800 / 20 = 40 high; at top_ 12 it starts at 46
  // + 2000 / 20 - 40 = 106 and so ends at 146, the end of the track.
  thumb_h_ = std::max(6, 800 / (max_ + 8));
  thumb_top_ = kTrackTop + (top_ * 100 + 800) / (max_ + 8) - thumb_h_;
  thumb_top_ = std::clamp(thumb_top_, kTrackTop, kTrackBottom - thumb_h_);
}

void TacUnitList::set_top(int t) {
  top_ = std::clamp(t, 0, max_);
  thumb_calc();
}

void TacUnitList::LineUp() { set_top(top_ - 1); }
void TacUnitList::LineDown() { set_top(top_ + 1); }

int TacUnitList::HitRow(int x, int y) const {
  if (x < 824 || x > 991) return -1;
  // Neighbouring rows share a pixel line: y 43 fits rows 0 and 1, and the upper row wins.
  for (int r = 0; r < kRows; ++r)
    if (y >= 26 + 17 * r && y <= 43 + 17 * r) return r;
  return -1;
}

TAC_UNIT* TacUnitList::UnitAt(int x, int y) const {
  const int r = HitRow(x, y);
  if (r < 0 || top_ + r >= count_) return nullptr;
  TAC_UNIT* u = list_[top_ + r];
  // The pointer dates from the last Rebuild; the unit may have died since, so it is tested again.
  return counting_slot(*u) && tac_alive(*u) ? u : nullptr;
}

void TacUnitList::MouseDown(int x, int y) {
  if (!bar_shown() || x < 994 || x > 1007 || y < kTrackTop || y > kTrackBottom - 1) return;
  if (y < thumb_top_) set_top(top_ - kRows);
  else if (y >= thumb_top_ + thumb_h_) set_top(top_ + kRows);
  else {
    drag_ = true;
    drag_y_ = y;
  }
}

void TacUnitList::MouseMove(int, int y) {
  if (!drag_) return;
  thumb_top_ = std::clamp(thumb_top_ + (y - drag_y_), kTrackTop, kTrackBottom - thumb_h_);
  drag_y_ = y;
  // The inverse of thumb_calc, taken from the thumb's lower edge: with max_ 12 and a thumb 40 high
  // at 76, 70 * 20 / 100 - 8 gives top_ 6. Calling thumb_calc here would snap the thumb to a row
  // and lose small mouse moves.
  top_ = std::clamp((thumb_top_ + thumb_h_ - kTrackTop) * (max_ + 8) / 100 - 8, 0, max_);
}

void TacUnitList::Wheel(int x, int y, int delta) {
  if (x < 824 || x > 993 || y < 26 || y > 162) return;
  if (delta <= 0) LineDown();
  else LineUp();
}

void TacUnitList::Draw() {
  if (!screen_) return;
  if (layout_) screen_->Blt(layout_, kvCRect(823, 3, 1011, 171), POINT{823, 3}, DDBLTFAST_WAIT);
  if (HDC h = screen_->GetDC()) {
    kvCDC dc;
    dc.Attach(h);
    dc.SetBkMode(TRANSPARENT);
    if (bar_shown()) {
      const int l = 993, t = thumb_top_, r = 993 + 14, b = thumb_top_ + thumb_h_ - 1;
      dc.FillBox(l, t, r, b, GetSysColor(COLOR_BTNFACE));
      dc.Line(l, t, r, t, kWhite, nullptr);
      dc.Line(l, t, l, b, kWhite, nullptr);
      dc.Line(l, b, r, b, RGB(0, 0, 0), nullptr);
      dc.Line(r, t, r, b, RGB(0, 0, 0), nullptr);
    }
    fonts_create();
    const HFONT font = font_14.GetFont();
    for (int r = 0; r < kRows && top_ + r < count_; ++r) {
      const TAC_UNIT& u = *list_[top_ + r];
      const TacListRow row = tac_list_row(u);
      const int y = 28 + 17 * r;
      dc.DrawString(828, y, row.kind.c_str(), kWhite, font);
      dc.DrawString(896, y, row.strength.c_str(), kWhite, font);
      dc.DrawString(956, y, row.status.c_str(), row.status_colour, font);
      if (u.state & SB_SELECTED) dc.InvertRect(kvCRect(824, 26 + 17 * r, 992, 44 + 17 * r));
    }
    dc.Detach();
    screen_->ReleaseDC(h);
  }
  // An equal count leaves range and thumb alone, so a drag in progress goes on undisturbed.
  const int before = count_;
  Rebuild();
  if (count_ != before) range_reset();
}
