// Land-transport goods IDD_COM29 ("輸送物資設定"): one transport record, a
// one-shot order, a regular route or a transport under way. The player
// sets the quantities at the origin, sets or stops the transport, or asks
// for its road. The record is a working copy until the dialog ends; the
// command that ended it is applied then.
#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "number_input.h"
#include "land_trans.h"
#include "names.h"
#include "resource_ids.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"
#include "question.h"

namespace {

// Tests the number against both the bases in play and the table size; Execute and Draw call it
// before base data is read.
bool base_in_use(int base) { return base >= 0 && base < campaign().base_count && base < BASE_MAX; }


// Cells: 48 x 15 at x 131.
constexpr int kCellX = 131;
// The hit test takes the left and top edges and leaves out the right and bottom ones: x 131 to 178
// hits, 179 does not.
constexpr int kCellW = 48;
constexpr int kCellH = 15;

// x of each column by group (units, goods, crews).
constexpr int kOriginX[3] = {99, 75, 91};
// The starts differ so that the figures end at one right edge. At 8 pixels a digit, 155 + 3 * 8,
// 131 + 6 * 8 and 147 + 4 * 8 all give 179.
constexpr int kRouteX[3] = {155, 131, 147};
constexpr int kAfterX[3] = {299, 275, 291};
constexpr int kDigits[3] = {3, 6, 4};

// Groups from 2 upwards share the third entry of the tables above, so group 3 also gives index 2.
int column(int group) { return group >= 2 ? 2 : group; }

}  // namespace

// Execute loads record_, the cell clicks change it, and a button stores its choice in command_
// before ending the dialog. WM_DESTROY then passes both to com29_apply, whose answer becomes the
// result.
class ClsDlgCOM29 {
 public:
  ClsDlgCOM29() { instance_ = nullptr; }
  ~ClsDlgCOM29() { instance_ = nullptr; }
  ClsDlgCOM29(const ClsDlgCOM29&) = delete;
  ClsDlgCOM29& operator=(const ClsDlgCOM29&) = delete;

  int Execute(HWND owner, int base, int target, int key, int kind);
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  int HitCell(POINT p) const;
  void EditCell(int cell);
  bool HasCargo() const { return trans_has_cargo(&record_) == 1; }
  void Draw();
  void InvertCell(int cell);
  void Command(int id);

  static ClsDlgCOM29* instance_;
  static DlgPlaceMemory place_;

  HWND hwnd_ = nullptr;
  // Stays COM29_NONE until a command ends the dialog; this is the value WM_DESTROY applies.
  int command_ = COM29_NONE;
  int hover_ = -1;
  int result_ = 0;
  int base_ = 0;
  int target_ = 0;
  // Handed to com29_apply by address, so the number may be changed there.
  int key_ = -1;
  int kind_ = 0;
  ClsPictureDlg back_;
  TRANS_ROUTE record_{};
};

ClsDlgCOM29* ClsDlgCOM29::instance_ = nullptr;
DlgPlaceMemory ClsDlgCOM29::place_;

// Returns the cell under the point, or -1 outside the column, between rows, or on a cell that does
// not answer for this kind and record. The same test serves clicks and the hover highlight.
int ClsDlgCOM29::HitCell(POINT p) const {
  if (p.x < kCellX || p.x >= kCellX + kCellW) return -1;
  for (int c = 0; c < COM29_CELLS; ++c) {
    const Com29Cell cell = com29_cell(c);
    if (p.y >= cell.y && p.y < cell.y + kCellH) return com29_cell_answers(c, kind_, record_, base_) ? c : -1;
  }
  return -1;
}

void ClsDlgCOM29::EditCell(int cell) {
  if (!com29_cell_editable(cell, kind_, record_, base_)) return;
  // The input gets the origin's whole holding as its value and as its last argument, not the
  // quantity already in the record.
  const int holding = com29_holding(base_, cell);
  int value = holding;
  ClsDlgSuujiInp number;
  // Any answer but 1 leaves the record and the picture as they were.
  if (WindowSuujiInp(&number, hwnd_, &value, static_cast<unsigned>(holding)) != 1) return;
  com29_quantity_set(record_, cell, value);
  Draw();
}

// Inverting the same cell twice restores it, so the caller must know which cell is inverted at the
// moment; hover_ keeps that. A negative cell is ignored, which lets Proc pass -1 for none.
void ClsDlgCOM29::InvertCell(int cell) {
  if (cell < 0) return;
  const Com29Cell c = com29_cell(cell);
  {
    DlgBackCanvas dc(back_, false);
    if (!dc) return;
    dlg_invert(dc, RECT{kCellX, c.y, kCellX + kCellW, c.y + kCellH});
  }
  back_.Invalidate();
}

// The figures (WindowCOM29sub): the origin's holdings, the record's
// quantities and the destination after arrival, and the two bases.
void ClsDlgCOM29::Draw() {
  const int origin = record_.from;
  // Both numbers index base tables further down, so a bad one is reported and the old picture
  // stays.
  if (!base_in_use(target_) || !base_in_use(origin)) {
    char text[48];
    std::snprintf(text, sizeof text, !base_in_use(target_) ? "target_base_val = %d" : "base_val = %d",
                  !base_in_use(target_) ? target_ : origin);
    MessageBoxA(hwnd_, text, "WindowCOM29sub():ERROR", MB_OK | MB_ICONWARNING);
    return;
  }
  const SIZE size = back_.PictureSize();
  dlg_panel_clear(back_, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(back_, false);
    if (!dc) return;
    for (int cell = 0; cell < COM29_CELLS; ++cell) {
      const Com29Cell c = com29_cell(cell);
      const int col = column(c.group);
      const int y = c.y;
      const bool crews = c.group >= 2;
      // With the aircrew rule off, the crew rows show dashes in the three columns and their
      // figures are not computed.
      if (crews && !aircrew_on()) {
        dlg_text(dc, "----", 4, kOriginX[col], y);
        dlg_text(dc, "----", 4, kRouteX[col], y);
        dlg_text(dc, "----", 4, kAfterX[col], y);
        continue;
      }
      const bool goods = c.group == 1;
      // The figures are in the 14-pixel number font: six places of a stock
      // stand inside their 48-pixel column and the rows 15 apart clear of
      // each other.
      const auto figure = [&](int value, int x) {
        draw_num_small(dc, value, kDigits[col], x, y, kDlgWhite, 0, TRANSPARENT);
      };
      // With the supply rule off, goods are shown as 0 here and in the arrival column, whatever
      // the bases hold.
      figure(goods && !supply_on() ? 0 : com29_holding(origin, cell), kOriginX[col]);
      // A regular route shows quantities for goods alone; units and crews get dashes as wide as
      // their figures.
      if (kind_ == ROUTE_REGULAR && !goods) {
        dlg_text(dc, crews ? "----" : "---", kDigits[col], kRouteX[col], y);
      } else {
        figure(com29_quantity(record_, cell), kRouteX[col]);
      }
      figure(goods && !supply_on() ? 0 : com29_after_arrival(target_, cell, record_), kAfterX[col]);
    }
    const BS_DATA& from = bs_data_get(origin);
    const BS_DATA& to = bs_data_get(target_);
    dlg_text(dc, base_name(origin).c_str(), 16, 344, 28);
    dlg_text(dc, base_name(target_).c_str(), 16, 344, 132);
    const int raw = from.raw_goods;
    // The range test comes first, so goods_names is never indexed with GOODS_NONE or above.
    dlg_text(dc, raw == GOODS_NONE || raw > GOODS_NONE ? "なし" : goods_names[raw], 8, 400, 52);
    if (raw < GOODS_NONE) {
      char amount[16];
      std::snprintf(amount, sizeof amount, "%d", static_cast<int>(from.raw_output));
      dlg_text(dc, amount, 8, 400, 72);
    }
    const int factory = to.factory;
    // Values from 9 up have no name in the table and draw as empty text.
    dlg_text(dc, factory < 9 ? factory_names[factory] : "", 8, 400, 156);
    if (factory != 0 && factory != 7) {
      char cap[16];
      std::snprintf(cap, sizeof cap, "%4d", static_cast<int>(to.factory_cap));
      // Red marks a capacity below its maximum, for example 80 of 100.
      dlg_text(dc, cap, 4, 400, 176, to.factory_cap < to.factory_cap_max ? kDlgRed : kDlgWhite);
      std::snprintf(cap, sizeof cap, "/%4d", static_cast<int>(to.factory_cap_max));
      dlg_text(dc, cap, 5, 432, 176);
    }
  }
  // The repaint has wiped any inverted cell. Keeping the old index would make the next mouse move
  // invert a cell that is no longer highlighted.
  hover_ = -1;
  back_.Invalidate();
}

// Ending commands store themselves in command_ and pass 1 to EndDialog, because Execute reads 0 as
// a dialog that failed to run. Nothing is applied yet.
void ClsDlgCOM29::Command(int id) {
  switch (id) {
    case COM29_SET:
      if (HasCargo()) {
        command_ = COM29_SET;
        EndDialog(hwnd_, 1);
      } else {
        WindowMessage("輸送データが設定されていません。", 0, 1, nullptr, hwnd_);
      }
      return;
    case COM29_STOP:
      // At the transport's origin the stop needs no question; anywhere else the player must
      // confirm it first.
      if (base_ == record_.from ||
          WindowUNION(hwnd_, "物資・部隊は現在の根拠地に加算されます。\nよろしいですか？", nullptr, 1) == kUnionYes) {
        command_ = COM29_STOP;
        EndDialog(hwnd_, 1);
      }
      return;
    case COM29_CANCEL:
      command_ = COM29_CANCEL;
      EndDialog(hwnd_, 1);
      return;
    // This id doubles as the road button: it shows the path text, if there is one, and leaves the
    // dialog open.
    case COM29_NONE: {
      const std::string path = com29_path_text(base_, target_);
      if (!path.empty()) WindowMessage(path.c_str(), 1, 1, nullptr, hwnd_);
      return;
    }
    default: return;
  }
}

INT_PTR CALLBACK ClsDlgCOM29::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM29* self = instance_;
  if (!self) return FALSE;
  switch (msg) {
    case WM_INITDIALOG: {
      self->hwnd_ = h;
      place_.Place(h, self->back_.Open(h, "com29.bmp"));
      HWND set = GetDlgItem(h, COM29_SET);
      if (self->kind_ == ROUTE_REGULAR) SetWindowTextA(set, "定期設定");
      else SetWindowTextA(set, "輸送実行");
      EnableWindow(set, com29_set_enabled(self->base_, self->key_, self->kind_, self->record_) ? TRUE : FALSE);
      EnableWindow(GetDlgItem(h, COM29_STOP), com29_stop_enabled(self->key_) ? TRUE : FALSE);
      self->back_.Button(COM29_SET, "COM29_BTN01.BMP", 354, 208, 96, 24);
      self->back_.Button(COM29_STOP, "COM29_BTN02.BMP", 354, 240, 96, 24);
      self->back_.Button(COM29_CANCEL, "btn_cancel01.BMP", 354, 272, 96, 24);
      self->back_.Button(COM29_NONE, "COM29_BTN03.BMP", 354, 304, 96, 24);
      self->Draw();
      return TRUE;
    }
    case WM_DRAWITEM: dlg_draw_item(h, lparam); return TRUE;
    case WM_PAINT: self->back_.Paint(); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) {
        self->Command(COM29_CANCEL);
      } else {
        self->Command(LOWORD(wparam));
      }
      return TRUE;
    case WM_CLOSE: self->Command(COM29_CANCEL); return TRUE;
    case WM_LBUTTONUP: {
      const int cell = self->HitCell(dlg_mouse_point(lparam));
      if (cell >= 0) self->EditCell(cell);
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      const int cell = self->HitCell(dlg_mouse_point(lparam));
      // Works only on a change of cell: the old one is inverted back, then the new one. Without
      // the test, movement inside a cell would make it flicker.
      if (cell != self->hover_) {
        self->InvertCell(self->hover_);
        self->InvertCell(cell);
        self->hover_ = cell;
      }
      return TRUE;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: return static_cast<INT_PTR>(dlg_palette_message(h));
    case WM_DESTROY:
      // The command is applied while the window is being destroyed, so result_ is ready once the
      // modal run returns. The record must be complete before EndDialog is called.
      self->result_ = com29_apply(self->command_, self->base_, &self->key_, self->kind_, self->record_);
      self->back_.Close(&place_);
      return TRUE;
    default: return FALSE;
  }
}

int ClsDlgCOM29::Execute(HWND owner, int base, int target, int key, int kind) {
  base_ = base;
  target_ = target;
  key_ = key;
  kind_ = kind;
  result_ = 0;
  command_ = COM29_NONE;
  // Bad base numbers are reported before anything is loaded, and the caller gets its own kind
  // back.
  if (!base_in_use(base) || !base_in_use(target)) {
    char text[96];
    std::snprintf(text, sizeof text, "base_val= %d\n target_base_val= %d\n land_lane_val= %d", base, target, key);
    MessageBoxA(owner, text, "WindowCOM29()", MB_OK);
    return kind;
  }
  // An order number outside the table: told, and the dialog ends with
  // nothing read or written.
  if (!com29_load(base, target, key, kind, &record_,
                  [owner](const char* text) { WindowMessage(text, 0, 1, nullptr, owner); }))
    return kind;
  const INT_PTR ran = dlg_run_modal(instance_, *this, IDD_COM29, owner, Proc);
  // The ending commands give 1, so 0 is treated as a dialog that could not be shown.
  if (ran == 0) {
    MessageBoxA(owner, "DialogBox(COM29) == FALSE", "ClsDlgCOM29::Execute()", MB_OK);
    return 0;
  }
  return result_;
}

int RunDlgCOM29(HWND owner, int base, int target, int key, int kind) {
  ClsDlgCOM29 dialog;
  return dialog.Execute(owner, base, target, key, kind);
}
