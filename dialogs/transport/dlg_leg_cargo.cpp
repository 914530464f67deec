// Leg cargo IDD_COM31: the planned cargo of one leg for the ships of a
// transport fleet. A click on a ship opens the cargo dialog in its leg mode;
// the choice becomes the ship's leg and the ship keeps what it carries. The
// ship records change at once; the turn engine loads the legs later.
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "resource_ids.h"
#include "ship_rows.h"
#include "fleet_dialogs.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"

// Lives on the stack of RunDlgCOM31 for one modal run. Execute gathers the ships before the window
// opens, and a row's item number is the index into that list.
class ClsDlgCOM31 {
 public:
  ClsDlgCOM31() { instance_ = nullptr; }
  ~ClsDlgCOM31() { instance_ = nullptr; }
  ClsDlgCOM31(const ClsDlgCOM31&) = delete;
  ClsDlgCOM31& operator=(const ClsDlgCOM31&) = delete;

  int Execute(HWND owner, int fleet, int kind, int base, int leg);
  // The buttons' and the frame's way out, and a right click, all end here with result 1. There is
  // no cancel, as the choices are already in the ship records.
  void EndOk();
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  void RowClick(POINT p);
  void SumLeg();
  void Draw();

  static ClsDlgCOM31* instance_;
  // Static, so the window's place outlasts the dialog object, which is new at each call.
  static DlgPlaceMemory place_;

  ClsPictureDlg back_;
  HWND owner_ = nullptr;
  HWND hwnd_ = nullptr;
  int result_ = 0;
  DlgRowList rows_{ship_rows_layout()};
  int fleet_ = 0;
  int kind_ = 2;
  int base_ = 0;
  int leg_ = 0;
  std::vector<COM31_ENTRY> ships_;
  // Both arrays are indexed by goods number, not by table row, and are summed anew at each
  // drawing.
  int holding_[GOODS_NONE] = {};
  int total_[GOODS_NONE] = {};
};

ClsDlgCOM31* ClsDlgCOM31::instance_ = nullptr;
DlgPlaceMemory ClsDlgCOM31::place_;

void ClsDlgCOM31::EndOk() {
  result_ = 1;
  EndDialog(hwnd_, 1);
}

// A click beside the rows does nothing. On a row, com31_row_click gets the two cargo dialogs and
// the message box as callbacks, so the rule code itself opens no window.
void ClsDlgCOM31::RowClick(POINT p) {
  const int i = rows_.HitItem(p);
  if (i < 0) return;
  COM31_ENTRY& e = ships_[static_cast<std::size_t>(i)];
  HWND h = hwnd_;
  // The handle is captured by value and becomes the owner of the dialogs; the final 1 selects
  // their leg mode.
  const Com28Cargo cargo{[h](int ship, int base) { return WindowCOM27(h, ship, base, 1); },
                         [h](int ship, int base) { return WindowCOM30(h, ship, base, 1); }};
  const int set = com31_row_click(e.ship, base_, leg_, cargo,
                                  [h](const char* text) { WindowMessage(text, 0, 1, nullptr, h); });
  // A negative answer leaves the row's mark and the picture as they were; otherwise the answer
  // becomes the mark that draws the ship grey.
  if (set < 0) return;
  e.set = set;
  Draw();
}

void ClsDlgCOM31::SumLeg() { com31_sum_leg(base_, ships_, leg_, holding_, total_); }

void ClsDlgCOM31::Draw() {
  // The first callback draws one ship row, the second the goods table. The sums are made inside
  // the second, so the table follows a changed leg at the next drawing.
  ship_rows_paint(
      back_, rows_, base_, static_cast<int>(ships_.size()),
      [this](HDC dc, int r, int item) {
        const COM31_ENTRY& e = ships_[static_cast<std::size_t>(item)];
        ship_rows_draw(dc, r, e.ship, false, e.set ? kDlgGrey : kDlgWhite);
      },
      [this](HDC dc) {
        SumLeg();
        dlg_text(dc, "根拠地", 6, 422, 33);
        dlg_text(dc, " 設定 ", 6, 480, 33);
        for (int r = 0; r < GOODS_NONE; ++r) {
          // Turns the table row into the goods number; row 2 is drawn at y = 53 + 30 = 83.
          const int k = kTransGoodsRows[r];
          // The 14-pixel number font, as the order's panel: six places
          // stand clear of the table's frame.
          draw_num_small(dc, holding_[k], 6, 422, 53 + 15 * r, kDlgWhite, 0, TRANSPARENT);
          draw_num_small(dc, total_[k], 6, 480, 53 + 15 * r, kDlgWhite, 0, TRANSPARENT);
        }
      });
}

INT_PTR CALLBACK ClsDlgCOM31::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM31* self = instance_;
  if (!self) return FALSE;
  if (msg == WM_INITDIALOG) {
    // Set first, since RowClick and EndOk work on this handle. The picture is opened before the
    // rows are prepared and drawn on it.
    self->hwnd_ = h;
    place_.Place(h, self->back_.Open(h, "com31.bmp"));
    ship_rows_open(h, self->rows_, static_cast<int>(self->ships_.size()));
    self->Draw();
    SetWindowTextA(h,
                   ship_rows_title(self->base_, campaign().tf[0][self->fleet_].name, sizeof(TF_DATA::name)).c_str());
    self->back_.Button(IDC_TRANS_B1, "BTN_DECISION01.BMP", 8, 264, 96, 24);
    self->back_.Button(IDC_TRANS_B2, "BTN_CLEAR01.BMP", 116, 264, 96, 24);
    return TRUE;
  }
  if (msg == WM_RBUTTONUP) {
    self->EndOk();
    return TRUE;
  }
  // The row list gets the messages before the switch; what it handles goes no further, and it
  // redraws through the callback.
  if (dlg_list_message(h, msg, wparam, lparam, self->back_, self->rows_, [self] { self->Draw(); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP: self->RowClick(dlg_mouse_point(lparam)); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_TRANS_B1:
        case IDCANCEL: self->EndOk(); return TRUE;
        case IDC_TRANS_B2:
          // Takes the whole ship list, so the button acts on the fleet's leg and not on one row.
          com31_clear(self->ships_, self->leg_);
          self->Draw();
          return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE: self->EndOk(); return TRUE;
    case WM_DESTROY: self->back_.Close(&place_); return TRUE;
    default: return FALSE;
  }
}

// Returns 0 without opening a window if the fleet has no ships, else the result that EndOk set.
int ClsDlgCOM31::Execute(HWND owner, int fleet, int kind, int base, int leg) {
  owner_ = owner;
  fleet_ = fleet;
  kind_ = kind;
  base_ = base;
  leg_ = leg;
  result_ = 0;
  ships_ = com31_ships(fleet);
  if (ships_.empty()) return 0;
  // Passes instance_ along with this object, because Proc answers FALSE until instance_ is set.
  dlg_run_modal(instance_, *this, IDD_COM31, owner, Proc);
  ships_.clear();
  return result_;
}

int RunDlgCOM31(HWND owner, int fleet, int kind, int base, int leg) {
  // Fleet 14 is refused and 15 is the first to pass; a kind other than 2 opens nothing.
  if (fleet <= 14 || fleet >= TF_MAX || kind != 2) return 0;
  ClsDlgCOM31 dialog;
  return dialog.Execute(owner, fleet, 2, base, leg);
}
