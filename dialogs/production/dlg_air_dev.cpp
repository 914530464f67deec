// The aircraft-development screen IDD_AIR_DEV: a frame with two tabs over
// two pages, the navy table (IDD_AIR_DEV_NAVY, DlgKAI03) and the army table
// (IDD_AIR_DEV_ARMY, DlgKAI04), each a modeless child of the frame. One
// page procedure serves both; the pages differ in table, makers and
// positions only.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "cell_mark.h"
#include "dlg_common.h"
#include "dlg_aircraft_data.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "number_input.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "res_path.h"
#include "resource_ids.h"

namespace {

// What the two pages differ in.
struct DevPage {
  // Index r in text_y and bands is row r of the page's table, and index k in maker_x is the k-th
  // maker from dev_page_makers. page_draw indexes text_y and maker_x unchecked, so these lists
  // must be at least as long as the table and the maker list.
  int template_id;
  const char* picture;
  int close_y;
  std::vector<int> maker_x;
  std::vector<int> text_y;
  std::vector<std::pair<int, int>> bands;  // rows' y ranges, both included
};

// Page 1 is the army and every other number falls to the navy. The two layouts are built on the
// first call and live until the program ends, so callers may keep the reference.
const DevPage& dev_page(int page) {
  static const DevPage navy{IDD_AIR_DEV_NAVY, "kai03.bmp", 416, {54, 118, 182, 246, 310, 390},
                            {78, 96, 114, 133, 151, 169, 187, 206, 224, 242, 260, 278, 297, 315, 334, 352, 371, 389},
                            {{77, 95}, {95, 113}, {113, 131}, {131, 149}, {150, 168}, {168, 186}, {186, 204}, {205, 223},
                             {223, 241}, {241, 259}, {259, 277}, {277, 295}, {296, 314}, {314, 332}, {333, 351},
                             {351, 369}, {370, 388}, {388, 406}}};
  static const DevPage army{IDD_AIR_DEV_ARMY, "kai04.bmp", 288, {54, 118, 182, 246, 326},
                            {78, 96, 114, 133, 152, 170, 188, 206, 225, 243, 262},
                            {{77, 95}, {95, 113}, {113, 131}, {132, 150}, {151, 169}, {169, 187}, {187, 205}, {205, 223},
                             {224, 242}, {242, 260}, {261, 279}}};
  return page == 1 ? army : navy;
}

struct PageState {
  int page = 0;
  int result = 0;
  HWND hwnd = nullptr;
  ClsPictureDlg picture;
  CellMark mark;
  std::vector<HotCell> cells;  // rows x 3: bonus, type, progress
};

struct AirDevDlg {
  int result = 0;
  int shown = 0;
  ClsPictureDlg frame;
  kvCBitmapButton* tabs[2] = {nullptr, nullptr};
  PageState pages[2];
};
// Points at the state in WindowAirDev's stack frame while the screen runs. The window procedures
// reach their data through it and do nothing useful when it is null.
AirDevDlg* g_dev = nullptr;
DlgPlaceMemory g_dev_place;

// Cells are laid out column after column, so cell = column * rows + row. With 18 navy rows, cell
// 20 is column 20 / 18 = 1, row 20 % 18 = 2. page_cell_hot and page_release undo this with
// dev_page_rows, which therefore has to equal the number of bands.
std::vector<HotCell> page_cells(int page) {
  const DevPage& p = dev_page(page);
  std::vector<HotCell> out;
  const int columns[3][2] = {{194, 232}, {272, 376}, {378, 414}};
  for (const auto& col : columns)
    for (const auto& band : p.bands) out.push_back({col[0], band.first, col[1], band.second});
  return out;
}

bool page_cell_hot(int page, int cell) {
  const int rows = dev_page_rows(page);
  const int column = cell / rows;
  // Type 255 marks a line whose development has ended; none of its three cells reacts.
  if (dev_page_row(page, cell % rows).type == 255) return false;
  // The bonus and type cells react to a plain mouse, the progress cell only while the edit keys
  // are held.
  return column < 2 || dlg_edit_keys_held();
}

void page_draw(PageState& s) {
  const DevPage& p = dev_page(s.page);
  {
    // The inner block ends the canvas's life before the mark is reset and the window invalidated.
    DlgBackCanvas dc(s.picture, true);
    if (!dc) return;
    const std::vector<int>& makers = dev_page_makers(s.page);
    for (std::size_t k = 0; k < makers.size(); ++k) dlg_num(dc, dev_maker_capacity(s.page, makers[k]), 2, p.maker_x[k], 23);
    for (int r = 0; r < dev_page_rows(s.page); ++r) {
      const DEV_ROW& row = dev_page_row(s.page, r);
      const int y = p.text_y[static_cast<std::size_t>(r)];
      if (row.type == 255) {
        dlg_text(dc, "開発終了", 8, 278, y);
        dlg_text(dc, " ", 1, 174, y);
        continue;
      }
      dlg_num(dc, row.rate, 1, 174, y);
      dlg_num(dc, row.bonus_cap, 1, 214, y);
      dlg_num(dc, row.bonus, 1, 254, y);
      dlg_text(dc, field_text(row.name).c_str(), 12, 278, y);
      dlg_num(dc, row.progress, 4, 382, y);
      dlg_num(dc, row.work, 4, 422, y);
      // The bar is four pixels high and starts at x 462: a width of 10 inverts 462 up to, but not
      // including, 472. Zero width draws nothing.
      if (const int w = dev_bar_width(row.progress, row.work); w > 0) dlg_invert(dc, RECT{462, y + 11, 462 + w, y + 15});
    }
  }
  s.mark.Forget();
  s.picture.Invalidate();
}

// Acts on the cell under the released button. The row is a reference into the table, so an edit
// takes effect there at once, and page_draw then shows it.
void page_release(HWND h, PageState& s, POINT pt) {
  const int cell = CellMark::Hit(s.cells, pt, [&](int c) { return page_cell_hot(s.page, c); });
  if (cell < 0) return;
  const int rows = dev_page_rows(s.page);
  DEV_ROW& row = dev_page_row(s.page, cell % rows);
  ClsDlgSuujiInp number;
  switch (cell / rows) {
    case 0: {
      // Entry starts from 0 rather than from the present cap. The clamp keeps the stored value in
      // 0..3 whatever the input window returns, and the capacities are recomputed even when the
      // entry was cancelled.
      int value = 0;
      if (WindowSuujiInp(&number, h, &value, 3) == 1) row.bonus_cap = static_cast<i8>(std::clamp(value, 0, 3));
      dev_capacity_recompute(s.page);
      break;
    }
    // The data window changes nothing on the page, so this case returns without the redraw.
    case 1: WindowDAT03(h, 0, row.type, 0); return;
    default: {
      int value = row.progress;
      // The unary plus widens the field to int so that std::max gets two equal types. Raising the
      // limit to at least 0 also keeps clamp's bounds in order: work of -5 gives the range 0..0.
      if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(std::max(+row.work, 0))) == 1)
        row.progress = static_cast<i16>(std::clamp(value, 0, std::max(+row.work, 0)));
      break;
    }
  }
  page_draw(s);
}

// Finds the page by its window handle. The result is null for messages that arrive before
// WM_INITDIALOG has stored the handle or after WM_DESTROY has cleared it, and page_proc leaves
// those unhandled.
PageState* page_of(HWND h) {
  if (!g_dev) return nullptr;
  for (PageState& s : g_dev->pages)
    if (s.hwnd == h) return &s;
  return nullptr;
}

INT_PTR page_proc(int page, HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (!g_dev) return FALSE;
    PageState& s = g_dev->pages[page];
    s.page = page;
    // Stored before the picture and buttons are made, so messages sent to the page during the rest
    // of the setup already find their state.
    s.hwnd = h;
    dev_capacity_recompute(page);
    const SIZE size = s.picture.Open(h, dev_page(page).picture);
    if (s.picture.Back().IsEmpty()) return TRUE;
    // The page sits 40 pixels down, below the tab strip that frame_show repaints.
    SetWindowPos(h, nullptr, 0, 40, size.cx, size.cy, SWP_NOZORDER);
    s.picture.Button(IDC_DEV_CLOSE, "btn_close02.BMP", 208, dev_page(page).close_y, 144, 24);
    s.cells = page_cells(page);
    page_draw(s);
    return TRUE;
  }
  PageState* s = page_of(h);
  if (!s) return FALSE;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: s->picture.Paint(); return TRUE;
    case WM_MOUSEMOVE:
      s->mark.Move(s->picture, s->cells,
                   CellMark::Hit(s->cells, dlg_mouse_point(lparam), [&](int c) { return page_cell_hot(s->page, c); }));
      return TRUE;
    case WM_LBUTTONUP: page_release(h, *s, dlg_mouse_point(lparam)); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) != IDC_DEV_CLOSE) return FALSE;
      s->result = 1;
      // Posted, not sent: the frame closes after this handler has returned, instead of tearing the
      // page down in the middle of it.
      PostMessageA(GetParent(h), WM_CLOSE, 0, 0);
      return TRUE;
    case WM_DESTROY:
      s->picture.Close(nullptr);
      // Clearing the handle also keeps WindowAirDev from destroying the page a second time.
      s->hwnd = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK DlgKAI03(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) { return page_proc(0, h, msg, wparam, lparam); }
INT_PTR CALLBACK DlgKAI04(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) { return page_proc(1, h, msg, wparam, lparam); }

void frame_show(HWND h, AirDevDlg& d, int page) {
  d.shown = page;
  for (int k = 0; k < 2; ++k) {
    if (d.tabs[k]) d.tabs[k]->SetPressed(k == page ? 1 : 0);
    // The tab ids must be consecutive, navy first, because the army tab is reached as
    // IDC_DEV_TAB_NAVY + 1.
    InvalidateRect(GetDlgItem(h, IDC_DEV_TAB_NAVY + k), nullptr, FALSE);
    if (d.pages[k].hwnd) ShowWindow(d.pages[k].hwnd, k == page ? SW_SHOW : SW_HIDE);
  }
  // The new background has to be loaded before PictureSize is read, since the frame is resized to
  // fit it.
  d.frame.Back().Load(ClsResPath(ClsResPath::kBack, page == 1 ? "KAI04_sub.bmp" : "KAI03_sub.bmp"));
  const SIZE pic = d.frame.PictureSize();
  const SIZE extra = dlg_frame_extra(h);
  SetWindowPos(h, nullptr, 0, 0, pic.cx + extra.cx, pic.cy + extra.cy, SWP_NOMOVE | SWP_NOZORDER);
  RECT strip{0, 0, pic.cx, 40};
  InvalidateRect(h, &strip, FALSE);
}

INT_PTR CALLBACK DlgAirDev(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dev) return dlg_param_missing(h, "DlgAirDev():WM_INITDIALOG");
    AirDevDlg& d = *g_dev;
    g_dev_place.Place(h, d.frame.Open(h, "KAI03_sub.bmp"));
    d.tabs[0] = d.frame.Button(IDC_DEV_TAB_NAVY, "KAI03_BTN01.BMP", 12, 12, 96, 24);
    d.tabs[1] = d.frame.Button(IDC_DEV_TAB_ARMY, "KAI03_BTN02.BMP", 124, 12, 96, 24);
    // CreateDialogParam runs the page's WM_INITDIALOG before it returns, so both handles are set
    // by the time frame_show shows one page and hides the other.
    CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_AIR_DEV_NAVY), h, DlgKAI03, 1);
    CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_AIR_DEV_ARMY), h, DlgKAI04, 1);
    frame_show(h, d, 0);
    return TRUE;
  }
  if (!g_dev) return FALSE;
  AirDevDlg& d = *g_dev;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: d.frame.Paint(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_DEV_TAB_NAVY: frame_show(h, d, 0); return TRUE;
        case IDC_DEV_TAB_ARMY: frame_show(h, d, 1); return TRUE;
        case IDCANCEL: dlg_end_closed(h); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      d.result = 1;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: d.frame.Close(&g_dev_place); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void WindowAirDev(HWND owner) {
  AirDevDlg d;
  AirDevDlg* outer = g_dev;
  g_dev = &d;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_AIR_DEV), owner, DlgAirDev, 1);
  // Pages still open are destroyed while g_dev points at this state, because their WM_DESTROY
  // looks it up through page_of. Only then is the outer screen's pointer put back.
  for (PageState& s : d.pages)
    if (s.hwnd) DestroyWindow(s.hwnd);
  g_dev = outer;
}

// Null when the screen is not running or the page has no window; any number but 1 means the navy
// page.
HWND air_dev_page(int page) { return g_dev ? g_dev->pages[page == 1 ? 1 : 0].hwnd : nullptr; }
