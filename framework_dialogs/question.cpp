/*
 * Asks a yes/no question in a modal dialog and turns the button pressed into the caller's return
 * code. WindowUNION keeps the parameter record and the state on its stack, union_init lays out the
 * picture and buttons, and DlgUNION stores the answer and ends the dialog. The answer starts at 0,
 * which matches neither button, so a dialog that ends without one counts as no.
 */
#include "question.h"

#include <memory>

#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_modal.h"
#include "main_window.h"
#include "kv_control.h"
#include "resource_ids.h"

namespace {

constexpr RECT kTextRect{12, 12, 334, 60};

// The open question's picture and buttons; one question at a time.
struct UnionState {
  UNION_PARAM* param = nullptr;
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  SIZE size{0, 0};
};
UnionState* g_union = nullptr;

BOOL union_init(HWND dialog, UNION_PARAM* param) {
  if (!param || !g_union) return dlg_param_missing(dialog, "DlgUNION():WM_INITDIALOG");
  UnionState& st = *g_union;
  st.param = param;
  common_dialog_text_set(dialog, param->text);
  fonts_create();
  st.size = dlg_back_load(dialog, st.back, "bg_dialog.bmp");
  const int caption_h = GetSystemMetrics(SM_CYCAPTION);
  if (param->caption_flag == 0) {
    dlg_remove_caption(dialog);
    // Without its title bar the window is lower by that height, so this is taken off before
    // centring and before the button row is placed.
    st.size.cy -= caption_h;
  }
  dlg_centre(dialog, st.size.cx, st.size.cy);

  st.ref = std::make_unique<kvCWindowRef>(dialog);
  // Flags 0 and 1 put the buttons at the same client height. With 200 pixels and a 20-pixel
  // caption, both give 136: flag 0 has lost the 20 above, flag 1 loses them here.
  const int y = param->caption_flag == 1 ? st.size.cy - caption_h - 44 : st.size.cy - 44;
  kvCBitmapButton* yes = dlg_bitmap_button(st.ref.get(), IDC_UNION_YES, "btn_yes.bmp", 48, y, 104, 28);
  dlg_bitmap_button(st.ref.get(), IDC_UNION_NO, "btn_no.bmp", 192, y, 104, 28);
  SetWindowTextA(dialog, param->caption);
  if (yes) SetFocus(yes->GetHwnd());
  // FALSE keeps the focus on the yes button.
  return FALSE;
}

INT_PTR CALLBACK DlgUNION(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return union_init(dialog, reinterpret_cast<UNION_PARAM*>(lparam));
  if (!g_union || !g_union->param) return FALSE;
  UnionState& st = *g_union;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      dlg_paint_back_text(dialog, st.back, st.param->text, kTextRect);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        // Enter can arrive as IDOK and Escape as IDCANCEL, so both are paired with a button.
        case IDOK:
        case IDC_UNION_YES:
          st.param->answer = IDC_UNION_YES;
          EndDialog(dialog, IDC_UNION_YES);
          return TRUE;
        case IDCANCEL:
        case IDC_UNION_NO:
          st.param->answer = IDC_UNION_NO;
          EndDialog(dialog, IDC_UNION_NO);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Nothing of the place is kept: a question always opens centred.
      st.back.Free();
      common_dialog_text_set(dialog, nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WindowUNION(HWND owner, const char* text, const char* caption, int caption_flag) {
  // The record only borrows the two strings. That suffices because the modal run ends before this
  // function returns.
  UNION_PARAM param{0, text ? text : "", caption ? caption : "確認・選択",
                    static_cast<unsigned char>(caption_flag)};
  UnionState st;
  // A question asked while another is open keeps the outer one's state.
  dlg_run_modal(g_union, st, IDD_UNION, owner ? owner : game_main_window(), DlgUNION,
                reinterpret_cast<LPARAM>(&param));
  return param.answer == IDC_UNION_YES ? kUnionYes : kUnionNo;
}
