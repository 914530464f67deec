// The scenario list SCNSEL and the start of a new campaign.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "events.h"
#include "game_reset.h"
#include "kv_control.h"
#include "kv_error.h"
#include "map_view.h"
#include "officer.h"
#include "res_path.h"
#include "resource_ids.h"
#include "save_game.h"
#include "scn_load.h"
#include "scn_sel_kit.h"
#include "scn_select.h"
#include "shell_dialogs.h"
#include "startup.h"
#include "window_message.h"

namespace {

// Row 0 pairs with the default file below. The row outlives the dialog, because new_game_start
// uses it as the scenario number after the list has closed.
int g_chosen_row = 0;
char g_chosen_file[SCN_NAME_LEN] = "SC_00.DAT";

struct ScnDialog {
  std::vector<SCN_LIST_ENTRY> rows;
  ScnSelKit kit;
};
ScnDialog* g_scn = nullptr;

void desc_draw(HWND dialog, int row) {
  ScnDialog& st = *g_scn;
  // A row outside the list draws nothing; that covers -1 and the time before scn_init has filled
  // the rows.
  if (row < 0 || row >= static_cast<int>(st.rows.size())) return;
  const SCN_LIST_ENTRY& e = st.rows[static_cast<std::size_t>(row)];
  const char* const lines[3] = {e.desc[0], e.desc[1], e.desc[2]};
  scn_sel_desc_draw(dialog, st.kit, lines);
}

void row_draw(const DRAWITEMSTRUCT& di) {
  ScnDialog& st = *g_scn;
  // itemID is unsigned, so the -1 Windows sends for an empty list becomes a huge number and fails
  // this test as well.
  if (di.itemID >= st.rows.size()) return;
  scn_sel_row_draw(st.kit, di, st.rows[di.itemID].title, sizeof st.rows[0].title);
}

void row_changed(HWND dialog, int row) {
  g_chosen_row = row;
  if (g_chosen_row >= 0 && g_chosen_row < SCN_LIST_ROWS) desc_draw(dialog, g_chosen_row);
}

void row_chosen(HWND dialog) { EndDialog(dialog, IDOK); }

BOOL scn_init(HWND dialog) {
  ScnDialog& st = *g_scn;
  st.kit.row = row_draw;
  st.kit.changed = row_changed;
  st.kit.chosen = row_chosen;
  if (!scn_sel_setup(dialog, st.kit)) return FALSE;
  g_chosen_row = 0;
  // The rows must exist before the list is filled, since row_draw and desc_draw look them up by
  // index. The sizeof reads only the type, not row 0.
  st.rows = scn_list_make();
  scn_sel_fill(dialog, static_cast<int>(st.rows.size()), sizeof st.rows[0].title,
               [&st](int i) { return st.rows[static_cast<std::size_t>(i)].title; });
  desc_draw(dialog, 0);
  return FALSE;
}

INT_PTR CALLBACK DlgScnSel(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return scn_init(dialog);
  if (!g_scn) return FALSE;
  INT_PTR handled = FALSE;
  return scn_sel_message(dialog, g_scn->kit, msg, wparam, lparam, &handled) ? handled : FALSE;
}

}  // namespace

INT_PTR WindowScnSel(HWND owner) {
  ScnDialog st;
  const INT_PTR r = dlg_run_modal(g_scn, st, IDD_SCNSEL, owner, DlgScnSel);
  // After Cancel the last row looked at still counts, and an index outside the rows falls back to
  // row 0 for the file name.
  const int row = g_chosen_row >= 0 && g_chosen_row < static_cast<int>(st.rows.size()) ? g_chosen_row : 0;
  if (!st.rows.empty()) {
    std::memset(g_chosen_file, 0, sizeof g_chosen_file);
    std::memcpy(g_chosen_file, st.rows[static_cast<std::size_t>(row)].file, sizeof g_chosen_file - 1);
  }
  return r == IDOK ? IDOK : 0;
}

const char* scn_chosen_file() { return g_chosen_file; }
int scn_chosen_row() { return g_chosen_row; }

bool new_game_start(HWND owner) {
  // For row 3 the path is "scenario/SC_03.DAT"; the text before its first dot plus "_O.CTF" gives
  // "scenario/SC_03_O.CTF". The folder name must hold no dot for this to work.
  const std::string path = std::string("scenario/") + g_chosen_file;
  const std::size_t dot = path.find('.');
  if (dot == std::string::npos) return false;
  const std::string opening = path.substr(0, dot) + "_O.CTF";

  // A new campaign starts from the state of a program start; the options
  // chosen next are part of it.
  game_state_reset();
  ending_file_set("SCENARIO/SC_00_E.CTF");
  if (WindowLvSel(owner, &campaign().level, 0) != IDOK) return false;
  // The loader reads the scenario number, so it is set first; a refused
  // load leaves every table as it was, the number included.
  const int scn_before = scn_no_get();
  scn_no_set(g_chosen_row);
  if (!scn_load(path.c_str(), 2)) {
    scn_no_set(scn_before);
    WindowMessage("シナリオファイルを読み込めませんでした。", 0, 1, nullptr, owner);
    return false;
  }
  officer_data_load(g_chosen_row);
  // Cancelling here leaves the loaded scenario in the tables; the next start goes through
  // game_state_reset again.
  if (WindowSystem(owner, 0) != 1) return false;
  map_weather_shown_set(0);
  event_count_clear();
  try {
    event_files_load();
  } catch (kvCError* e) {
    // The error is thrown as a pointer, so the catcher deletes it once it has been reported.
    e->Report(owner, nullptr);
    delete e;
    return false;
  }
  // With the bitmap gone title_bmp_paint draws black only, and UpdateWindow forces the repaint
  // before the opening begins.
  title_bmp_free();
  InvalidateRect(owner, nullptr, TRUE);
  UpdateWindow(owner);
  if (WindowScnOpen(owner, opening.c_str()) == -1) {
    MessageBoxA(owner, "SCN_OPEN", "ERROR", MB_OK);
    return false;
  }
  return true;
}
