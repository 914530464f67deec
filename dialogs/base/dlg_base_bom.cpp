// The bombing target of a Japanese formation over an enemy base
// (IDD_BASE_BOM, "爆撃目標選択"): airfield, factory, defences, troops or
// the ships in port, with a line on what the choice finds there.
#include <cstdio>
#include <cstring>
#include <memory>

#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "game_main.h"
#include "helpers.h"
#include "kv_window.h"
#include "resource_ids.h"
#include "target_dialogs.h"
#include "target_rules.h"
#include "window_message.h"

namespace {

// Asks what a formation is to bomb at a base and keeps the answer in the formation's base_target.
// WindowBaseBom holds the parameter block on its stack, and the dialog reaches it through g_param
// from WM_INITDIALOG until the box returns. The target is written at each radio choice, not at OK,
// so OK only reports success while cancel has to write 0 back.
struct BASE_BOM_PARAM {
  int result;
  int formation;
  int base;
};

BASE_BOM_PARAM* g_param = nullptr;
std::unique_ptr<kvCWindowRef> g_ref;

void base_bom_layout(HWND h) {
  const TargetColumn c = target_radio_column(h, BOM_RADIO_AIRFIELD, 5, 3);
  g_ref = std::make_unique<kvCWindowRef>(h);
  // Two buttons of 96 with a gap of 8, centred: at a width of 300 they span 50 to 146 and 154 to
  // 250.
  dlg_bitmap_button(g_ref.get(), IDOK, "btn_decision01.bmp", c.width / 2 - 100, c.bottom, 96, 24);
  dlg_bitmap_button(g_ref.get(), IDCANCEL, "btn_cancel01.bmp", c.width / 2 + 4, c.bottom, 96, 24);
  target_window_fit(h, c.width, c.bottom + 24 + c.margin, 0);
}

void base_bom_show(HWND h, int radio) {
  const BaseBomPick p = base_bom_pick(g_param->base, radio);
  SetDlgItemTextA(h, IDC_TGT_TEXT2, p.text.c_str());
  // With a negative target only the text changes and base_target keeps its value.
  if (p.target >= 0) af_data_get(0, g_param->formation).base_target = static_cast<u8>(p.target);
}

}  // namespace

INT_PTR CALLBACK DlgBaseBom(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      if (lparam == 0) return dlg_param_missing(h, "DlgBaseBom():WM_INITDIALOG");
      g_param = reinterpret_cast<BASE_BOM_PARAM*>(lparam);
      target_font_set(h);
      base_bom_layout(h);
      const BaseBomChoices c = base_bom_choices(g_param->base);
      // Only factory and ships can be switched off here; the airfield stays enabled, so it can
      // serve as the opening choice.
      EnableWindow(GetDlgItem(h, BOM_RADIO_FACTORY), c.factory);
      EnableWindow(GetDlgItem(h, BOM_RADIO_SHIPS), c.ships);
      const BS_DATA& b = bs_data_get(g_param->base);
      const std::string name = field_text(b.name);
      char text[160];
      std::snprintf(text, sizeof text, "第 %d 飛行隊 %s 爆撃目標選択", g_param->formation + 1, name.c_str());
      SetWindowTextA(h, text);
      std::snprintf(text, sizeof text, "%sを爆撃します！", name.c_str());
      SetDlgItemTextA(h, IDC_TGT_TEXT1, text);
      CheckRadioButton(h, BOM_RADIO_AIRFIELD, BOM_RADIO_SHIPS, BOM_RADIO_AIRFIELD);
      // CheckRadioButton sends no WM_COMMAND, so the text and the first target have to be set by
      // hand.
      base_bom_show(h, BOM_RADIO_AIRFIELD);
      return TRUE;
    }
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND: {
      if (!g_param) return FALSE;
      const int id = LOWORD(wparam);
      // Relies on the radio ids being consecutive from airfield to ships.
      if (id >= BOM_RADIO_AIRFIELD && id <= BOM_RADIO_SHIPS) {
        CheckRadioButton(h, BOM_RADIO_AIRFIELD, BOM_RADIO_SHIPS, id);
        base_bom_show(h, id);
        return TRUE;
      }
      if (id == IDOK) {
        g_param->result = 1;
        EndDialog(h, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        af_data_get(0, g_param->formation).base_target = 0;
        g_param->result = 0;
        EndDialog(h, kDlgClosed);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      target_window_remember(h, 0);
      g_ref.reset();
      return FALSE;
    default: return FALSE;
  }
}

int WindowBaseBom(int formation, int base) {
  if (formation < 0 || formation >= AF_MAX || base < 0 || base >= BASE_MAX) return 0;
  BASE_BOM_PARAM p{0, formation, base};
  const INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BASE_BOM), game_main_window(),
                                    DlgBaseBom, reinterpret_cast<LPARAM>(&p));
  g_param = nullptr;
  // DialogBoxParamA gives 0 or -1 when the box can't be opened; both count as no choice.
  return r <= 0 ? 0 : p.result;
}
