// A Japanese task force's stance and target in a fleet battle
// (IDD_SHIP_ATK, "艦船攻撃命令選択"). Opening writes the aggressive stance
// against enemy ships; only "決定" closes it.
#include <memory>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "game_main.h"
#include "kv_window.h"
#include "resource_ids.h"
#include "target_dialogs.h"

namespace {

// WindowShipAttack keeps this on its own stack and passes the address as lParam, so the pointer is
// good only while the modal call runs.
struct SHIP_ATK_PARAM {
  int unused;
  int tf;
};

// Null until WM_INITDIALOG and again after the dialog returns. WM_COMMAND checks it, so a command
// sent before initialisation is dropped.
SHIP_ATK_PARAM* g_param = nullptr;
std::unique_ptr<kvCWindowRef> g_ref;

void ship_attack_layout(HWND h) {
  const TargetFont f = target_font(h);
  const int m = f.cw;
  // Fourteen full-width characters of two cells each, plus three cells for the radio mark. With an
  // 8-pixel cell, col is 224 + 24 = 248, each box is 264 wide, the client is 552 wide and the
  // button starts at x 400.
  const int col = 14 * 2 * f.cw + 3 * f.cw;
  const int row = f.ch + 6;
  const int box_w = col + 2 * m;
  const int box_h = f.ch + 3 * row + m;
  target_place(h, IDC_ATK_GROUP1, m, m, box_w, box_h);
  target_place(h, IDC_ATK_GROUP2, 2 * m + box_w, m, box_w, box_h);
  for (int k = 0; k < 3; ++k) target_place(h, IDC_ATK_STANCE1 + k, 2 * m, m + f.ch + row * k, col, row - 2);
  for (int k = 0; k < 2; ++k) target_place(h, IDC_ATK_TARGET1 + k, 3 * m + box_w, m + f.ch + row * k, col, row - 2);
  const int w = 3 * m + 2 * box_w;
  const int y = 2 * m + box_h;
  g_ref = std::make_unique<kvCWindowRef>(h);
  dlg_bitmap_button(g_ref.get(), IDOK, "btn_decision02.bmp", w - m - 144, y, 144, 24);
  target_window_fit(h, w, y + 24 + m, 2);
}

}  // namespace

INT_PTR CALLBACK DlgShipAttack(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      if (lparam == 0) return dlg_param_missing(h, "DlgShipAttack():WM_INITDIALOG");
      g_param = reinterpret_cast<SHIP_ATK_PARAM*>(lparam);
      target_font_set(h);
      ship_attack_layout(h);
      CheckRadioButton(h, IDC_ATK_STANCE1, IDC_ATK_STANCE1 + 2, IDC_ATK_STANCE1);
      CheckRadioButton(h, IDC_ATK_TARGET1, IDC_ATK_TARGET1 + 1, IDC_ATK_TARGET1);
      TF_DATA& t = campaign().tf[0][g_param->tf];
      // Must agree with the radios checked just above: pressing the button without another click
      // leaves these values in the task force.
      t.stance = 6;
      t.target = 0;
      return TRUE;
    }
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND: {
      if (!g_param) return FALSE;
      const int id = LOWORD(wparam);
      TF_DATA& t = campaign().tf[0][g_param->tf];
      if (id >= IDC_ATK_STANCE1 && id <= IDC_ATK_STANCE1 + 2) {
        CheckRadioButton(h, IDC_ATK_STANCE1, IDC_ATK_STANCE1 + 2, id);
        // The control ids must be consecutive, since the offset from the first radio is the value:
        // the third radio stores 6 + 2 = 8.
        t.stance = static_cast<u8>(6 + id - IDC_ATK_STANCE1);
        return TRUE;
      }
      if (id >= IDC_ATK_TARGET1 && id <= IDC_ATK_TARGET1 + 1) {
        CheckRadioButton(h, IDC_ATK_TARGET1, IDC_ATK_TARGET1 + 1, id);
        t.target = static_cast<u8>(id - IDC_ATK_TARGET1);
        return TRUE;
      }
      if (id == IDOK) {
        EndDialog(h, 1);
        return TRUE;
      }
      return TRUE;  // no cancel: Esc and the close item do nothing
    }
    // Handled here because the default dialog procedure would turn WM_CLOSE into an IDCANCEL
    // command.
    case WM_CLOSE: return TRUE;
    case WM_DESTROY:
      // The window still exists at this point, so its place can be read. Slot 2 must match the one
      // given to target_window_fit.
      target_window_remember(h, 2);
      g_ref.reset();
      return FALSE;
    default: return FALSE;
  }
}

void WindowShipAttack(int tf) {
  // The dialog procedure indexes the task force array with tf unchecked, so the range is enforced
  // here.
  if (tf < 0 || tf >= TF_MAX) return;
  SHIP_ATK_PARAM p{0, tf};
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SHIP_ATK), game_main_window(), DlgShipAttack,
                  reinterpret_cast<LPARAM>(&p));
  g_param = nullptr;
}
