// The tactical scenario selection on SCNSEL: the scenario maps found, as
// many as the progress unlocks, their three description lines, and "再開"
// for the suspended game.
#include <cstdlib>
#include <cstring>
#include <string>

#include "dlg_common.h"
#include "dlg_modal.h"
#include "resource_ids.h"
#include "scn_sel_kit.h"
#include "tac_battle.h"
#include "tac_files.h"
#include "tac_game.h"
#include "tac_session.h"
#include "window_message.h"

namespace {

struct TacScnSel {
  TAC_SCN_ENTRY* table = nullptr;
  int count = 0;   // entries found
  int shown = 0;   // entries offered
  int* scenario = nullptr;
  int* resume = nullptr;
  ScnSelKit kit;
};
TacScnSel* g_sel = nullptr;

void desc_draw(HWND dialog, int row) {
  TacScnSel& st = *g_sel;
  if (row < 0 || row >= st.shown) return;
  const char* text = st.table[row].text;
  const char* const lines[3] = {text, text + 52, text + 104};
  scn_sel_desc_draw(dialog, st.kit, lines);
  // The hidden edit keeps the three lines as one text.
  char all[sizeof st.table[0].text + 1] = {};
  std::memcpy(all, text, sizeof st.table[0].text);
  SetDlgItemTextA(dialog, IDC_SCN_DESC, all);
}

void row_draw(const DRAWITEMSTRUCT& di) {
  TacScnSel& st = *g_sel;
  if (static_cast<int>(di.itemID) >= st.shown) return;
  scn_sel_row_draw(st.kit, di, st.table[di.itemID].title, sizeof st.table[0].title);
}

void resume_update(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDC_SCN_RESUME), tac_suspend_exists() ? TRUE : FALSE);
}

int selected(HWND dialog) {
  const int row = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_SHELL_LIST), LB_GETCURSEL, 0, 0));
  return row >= 0 && row < g_sel->shown ? row : 0;
}

void end_with(HWND dialog, int mode) {
  TacScnSel& st = *g_sel;
  int scn = st.table[selected(dialog)].scn_no;
  if (mode == 1) {
    // The suspended battle resumes on its own scenario, whichever row is
    // selected.
    scn = tac_suspend_info_read();
    if (scn < 0) {
      const std::string text = "中断ファイルを読み込めません。\n" + tac_last_file_error();
      WindowMessage(text.c_str(), 1, 1, nullptr, dialog);
      resume_update(dialog);
      return;
    }
  }
  *st.scenario = scn;
  *st.resume = mode;
  EndDialog(dialog, IDOK);
}

void row_changed(HWND dialog, int) {
  desc_draw(dialog, selected(dialog));
  resume_update(dialog);
}

void row_chosen(HWND dialog) {
  if (g_sel->shown > 0) end_with(dialog, 0);
}

BOOL sel_init(HWND dialog) {
  TacScnSel& st = *g_sel;
  st.kit.row = row_draw;
  st.kit.changed = row_changed;
  st.kit.chosen = row_chosen;
  if (!scn_sel_setup(dialog, st.kit)) return FALSE;
  st.table = set_rs_st(&st.count);
  if (!st.table || st.count == 0) {
    MessageBoxA(dialog, "シナリオが見つかりません", "ERROR", MB_OK | MB_ICONWARNING);
    EndDialog(dialog, 0);
    return FALSE;
  }
  // The progress unlocks the scenarios one by one in number order.
  const bool have_progress = GetFileAttributesA("tactics/system.dat") != INVALID_FILE_ATTRIBUTES;
  int n = 1;
  if (have_progress && tac_system_load()) n = tac_program().progress + 1;
  st.shown = n < st.count ? n : st.count;
  scn_sel_fill(dialog, st.shown, sizeof st.table[0].title, [&st](int i) { return st.table[i].title; });
  desc_draw(dialog, 0);
  // "再開" sits between OK and Cancel in the tactical selection, drawn from
  // its strip as they are.
  if (HWND resume = GetDlgItem(dialog, IDC_SCN_RESUME)) {
    dlg_bitmap_button(st.kit.ref.get(), IDC_SCN_RESUME, "scinario_btn03.bmp", 226, 172, 40, 28);
    ShowWindow(resume, SW_SHOW);
  }
  resume_update(dialog);
  return FALSE;
}

INT_PTR CALLBACK DlgTacScnSel(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return sel_init(dialog);
  if (!g_sel) return FALSE;
  if (msg == WM_COMMAND && LOWORD(wparam) == IDC_SCN_RESUME) {
    if (g_sel->shown > 0 && tac_suspend_exists()) end_with(dialog, 1);
    return TRUE;
  }
  INT_PTR handled = FALSE;
  return scn_sel_message(dialog, g_sel->kit, msg, wparam, lparam, &handled) ? handled : FALSE;
}

}  // namespace

INT_PTR WindowTacScnSel(HWND owner, int* scenario, int* resume) {
  int scn_dummy = -1, resume_dummy = 0;
  TacScnSel st;
  st.scenario = scenario ? scenario : &scn_dummy;
  st.resume = resume ? resume : &resume_dummy;
  *st.scenario = -1;
  *st.resume = 0;
  const INT_PTR r = dlg_run_modal(g_sel, st, IDD_SCNSEL, owner, DlgTacScnSel);
  std::free(st.table);
  if (r != IDOK) {
    *st.scenario = -1;
    return 0;
  }
  return IDOK;
}
