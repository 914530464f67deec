// The ship target of a formation or submarine fleet (IDD_SHIP_BOM,
// "攻撃命令選択") among an enemy task force's ships or the ships lying in
// a base. There is no cancel button; Esc cancels.
#include <memory>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "game_main.h"
#include "kv_window.h"
#include "resource_ids.h"
#include "target_dialogs.h"
#include "target_rules.h"
#include "window_message.h"

namespace {

// Shared by the opener and the dialog procedure. result is -1 until the dialog initialises, then
// the last accepted code, and -1 again after Esc.
struct SHIP_BOM_PARAM {
  int result;
  int index;
  int fleet;
  int submarine;
};

SHIP_BOM_PARAM* g_param = nullptr;
// Taken once on opening; the greyed radios, the note and the check on each click all use this same
// snapshot.
ShipTargetCounts g_counts;
std::unique_ptr<kvCWindowRef> g_ref;

void ship_bom_layout(HWND h) {
  const TargetColumn c = target_radio_column(h, IDC_TGT_RADIO1, kShipTargetCodes, 2);
  // Esc still arrives as IDCANCEL without the button, because the dialog manager sends that
  // command itself.
  if (HWND cancel = GetDlgItem(h, IDCANCEL)) DestroyWindow(cancel);
  g_ref = std::make_unique<kvCWindowRef>(h);
  dlg_bitmap_button(g_ref.get(), IDOK, "btn_decision02.bmp", (c.width - 144) / 2, c.bottom, 144, 24);
  target_window_fit(h, c.width, c.bottom + 24 + c.margin, 1);
}

}  // namespace

INT_PTR CALLBACK DlgShipbom(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      if (lparam == 0) return dlg_param_missing(h, "DlgShipbom():WM_INITDIALOG");
      g_param = reinterpret_cast<SHIP_BOM_PARAM*>(lparam);
      target_font_set(h);
      ship_bom_layout(h);
      g_counts = ship_target_counts(g_param->index, g_param->fleet);
      // Code 0 is left out because ship_target_refusal has no case against it, so one choice is
      // open even when every count is zero.
      for (int code = 1; code < kShipTargetCodes; ++code)
        EnableWindow(GetDlgItem(h, IDC_TGT_RADIO1 + code), ship_target_refusal(code, g_counts).empty());
      SetDlgItemTextA(h, IDC_TGT_TEXT1, ship_target_title(g_param->index, g_param->fleet, g_param->submarine).c_str());
      SetDlgItemTextA(h, IDC_TGT_TEXT2, ship_target_counts_text(g_counts).c_str());
      CheckRadioButton(h, IDC_TGT_RADIO1, IDC_TGT_RADIO1 + kShipTargetCodes - 1, IDC_TGT_RADIO1);
      g_param->result = 0;
      return TRUE;
    }
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND: {
      if (!g_param) return FALSE;
      const int id = LOWORD(wparam);
      if (id >= IDC_TGT_RADIO1 && id < IDC_TGT_RADIO1 + kShipTargetCodes) {
        const int code = id - IDC_TGT_RADIO1;
        const std::string refusal = ship_target_refusal(code, g_counts);
        if (!refusal.empty()) {
          WindowMessage(refusal.c_str(), 0, 1, nullptr, h);
          // The mark goes back to the last accepted code, keeping the radios and result in step
          // after a refusal.
          CheckRadioButton(h, IDC_TGT_RADIO1, IDC_TGT_RADIO1 + kShipTargetCodes - 1, IDC_TGT_RADIO1 + g_param->result);
          return TRUE;
        }
        CheckRadioButton(h, IDC_TGT_RADIO1, IDC_TGT_RADIO1 + kShipTargetCodes - 1, id);
        g_param->result = code;
        return TRUE;
      }
      if (id == IDOK) {
        // Shifted by one so that code 0 ends the dialog with 1. DialogBoxParamA itself gives 0 or
        // -1 on failure, and WindowShipbom reads anything up to 0 as no choice.
        EndDialog(h, g_param->result + 1);
        return TRUE;
      }
      // result is set to -1 as well, so the opener returns -1 whichever way it judges the dialog's
      // return value.
      if (id == IDCANCEL) {
        g_param->result = -1;
        EndDialog(h, kDlgClosed);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      target_window_remember(h, 1);
      g_ref.reset();
      return FALSE;
    default: return FALSE;
  }
}

// Starting result at -1 covers a dialog that fails before WM_INITDIALOG. On success the code comes
// from p.result, not from the shifted return value.
int WindowShipbom(int index, int fleet, int submarine) {
  SHIP_BOM_PARAM p{-1, index, fleet, submarine};
  const INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SHIP_BOM), game_main_window(),
                                    DlgShipbom, reinterpret_cast<LPARAM>(&p));
  g_param = nullptr;
  return r <= 0 ? -1 : p.result;
}
