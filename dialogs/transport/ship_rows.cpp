/*
 * Draws a base's ship list into a dialog's back picture, reading the campaign tables at each call
 * and keeping no state of its own. ship_rows_paint drives a full redraw: it clears the picture,
 * draws the base, calls the caller's row function for the visible part of the list and then the
 * caller's closing function. ship_rows_draw supplies the text of one such row. The pixel positions
 * here and in ship_rows_layout must be changed together.
 */
#include "ship_rows.h"

#include <cstdio>

#include "campaign_state.h"
#include "names.h"
#include "resource_ids.h"

namespace {

// A name that fills its field has no terminator, so the scan also stops at `size`.
std::string text_of(const char* field, int size) {
  int n = 0;
  while (n < size && field[n] != '\0') ++n;
  return std::string(field, static_cast<std::size_t>(n));
}

}  // namespace

DlgRowLayout ship_rows_layout() { return DlgRowLayout{34, 70, 309, 18, 18, 8, IDC_TRANS_SCROLL}; }

void ship_rows_open(HWND dialog, DlgRowList& list, int count) {
  MoveWindow(GetDlgItem(dialog, IDC_TRANS_SCROLL), 18, 70, 15, 145, TRUE);
  list.SetCount(dialog, count);
}

void ship_rows_base(HDC dc, int base) {
  if (base < 0 || base >= BASE_MAX) return;
  const BS_DATA& b = bs_data_get(base);
  dlg_text(dc, text_of(b.name, sizeof b.name).c_str(), 16, 102, 28);
  if (campaign().level.supply == 1) {
    dlg_num(dc, b.stock[GOODS_HEAVY_OIL], 6, 78, 221);
    dlg_num(dc, b.stock[GOODS_GASOLINE], 6, 78, 238);
  }
}

void ship_rows_draw(HDC dc, int r, int ship, bool submarine, COLORREF colour) {
  if (ship < 0 || ship >= SHIP_MAX) return;
  const SHIP_DATA& s = ship_data_get(0, ship);
  const int cls = static_cast<int>(s.get_class());
  // One pixel below the row's top in the layout: row 0 is written at 71, row 7 at 197.
  const int y = 71 + 18 * r;
  std::string type = "潜水艦";
  std::string class_name;
  if (submarine) {
    if (cls < SUBM_CLASS_MAX) class_name = text_of(campaign().subm_doc[0][cls].name, sizeof(CLASS_DOC::name));
  } else {
    const int t = static_cast<int>(ship_class_get(0, cls).get_ship_type());
    type = t < 13 ? ship_type_names[t] : "";
    if (cls < SHIP_CLASS_MAX) class_name = text_of(campaign().ship_doc[0][cls].name, sizeof(CLASS_DOC::name));
  }
  dlg_text(dc, type.c_str(), 9, 38, y, colour);
  dlg_text(dc, class_name.c_str(), 12, 110, y, colour);
  dlg_text(dc, text_of(s.name, sizeof s.name).c_str(), 7, 214, y, colour);
  dlg_text(dc, ship_state_names[s.get_STATE()], 4, 270, y, colour);
}

std::string ship_rows_title(int base, const char* fleet_name, int name_size) {
  const std::string b = base >= 0 && base < BASE_MAX ? text_of(bs_data_get(base).name, sizeof(BS_DATA::name)) : "";
  char title[96];
  std::snprintf(title, sizeof title, "%s : %s 編成", b.c_str(), text_of(fleet_name, name_size).c_str());
  return title;
}

void ship_rows_paint(ClsPictureDlg& back, DlgRowList& rows, int base, int count,
                     const std::function<void(HDC dc, int r, int item)>& row, const std::function<void(HDC dc)>& more) {
  const SIZE size = back.PictureSize();
  dlg_panel_clear(back, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(back, false);
    if (!dc) return;
    ship_rows_base(dc, base);
    // Stops at the end of the list as well as at the last row: with 10 ships and First() at 5,
    // rows 0-4 show items 5-9.
    for (int r = 0; r < rows.Layout().rows && rows.First() + r < count; ++r) row(dc, r, rows.First() + r);
    more(dc);
  }
  rows.ForgetMark();
  back.Invalidate();
}
