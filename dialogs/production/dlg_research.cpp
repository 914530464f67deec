// The research screen: IDD_KAI02 (the template of the diplomacy grant) with
// its own procedure and the caption "科学技術開発". The switches of
// technologies 0-5 toggle within the research limit; with Shift, Ctrl and
// Alt held every level of both sides can be typed. "中止" puts back what
// the screen changed.

#include <cstdio>
#include <vector>

#include "campaign_state.h"
#include "cell_mark.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "number_input.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "screen_endings.h"

namespace {

struct ResearchDlg {
  int result = 0;
  // The state at opening, taken in WM_INITDIALOG. Toggles and typed levels go straight into the
  // campaign, so this copy is the only way back.
  ResearchSaved saved;
  ClsPictureDlg picture;
  CellMark mark;
  std::vector<HotCell> cells;
};
ResearchDlg* g_research = nullptr;
DlgPlaceMemory g_research_place;

// Rows 0-5 are 18 pixels apart from 50 to 140; row 6 stands apart at 168 instead of 158.
int tech_y(int t) { return t < 6 ? 50 + 18 * t : 168; }

// Cells 0-5 the switches, 6-12 the Japanese levels, 13-19 the Allied ones.
std::vector<HotCell> research_cells() {
  std::vector<HotCell> out;
  for (int t = 0; t < 6; ++t) out.push_back({15, tech_y(t) - 1, 113, tech_y(t) + 16});
  // The column loop is outside, so a level cell is 6 + 7 * side + technology. research_level_set
  // decodes the same numbers, so both must change together.
  for (const int x : {115, 154})
    for (int t = 0; t < 7; ++t) out.push_back({x, tech_y(t) - 1, x == 115 ? 152 : 192, tech_y(t) + 16});
  return out;
}

// Level cells react only while the three keys are held; the switches always do.
bool research_hot(int cell) { return cell < 6 || dlg_edit_keys_held(); }

void research_draw(ResearchDlg& d) {
  const TECH_LEVEL& tech = campaign().tech;
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    dlg_text(dc, "研究する技術を選択してください。", 32, 8, 8, kDlgWhite, 14);
    // The old count is painted over first, eight half-width characters of 8 pixels, so a shorter
    // number leaves no digits behind.
    RECT rest{23, 28, 23 + 8 * 8, 28 + 16};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    char left[24];
    std::snprintf(left, sizeof left, "残り:%d", research_left());
    dlg_text(dc, left, 8, 23, 28);
    for (int t = 0; t < 7; ++t) {
      const int y = tech_y(t);
      if (t < 6) dlg_num(dc, tech.research[0][t], 1, 102, y);
      dlg_num(dc, tech.level[0][t], 4, 118, y);
      dlg_num(dc, tech.level[1][t], 4, 158, y);
      char diff[16];
      // Japanese level minus Allied level: 300 against 450 shows -150.
      std::snprintf(diff, sizeof diff, "%4d", tech.level[0][t] - tech.level[1][t]);
      dlg_text(dc, diff, 4, 198, y);
    }
  }
  d.mark.Forget();
  d.picture.Invalidate();
}

void research_release(HWND h, ResearchDlg& d, POINT p) {
  const int cell = CellMark::Hit(d.cells, p, research_hot);
  if (cell < 0) return;
  if (cell < 6) {
    // The result is not needed: a refused toggle changes nothing, and the redraw shows the same
    // switches.
    research_toggle(cell);
  } else {
    ClsDlgSuujiInp number;
    int value = 0;
    if (WindowSuujiInp(&number, h, &value, 1500) == 1) research_level_set(cell, value);
  }
  research_draw(d);
}

INT_PTR CALLBACK DlgKAI02Research(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_research) return dlg_param_missing(h, "DlgKAI02():WM_INITDIALOG");
    ResearchDlg& d = *g_research;
    // This must come before any input can reach the campaign, or the snapshot would already hold
    // changes.
    d.saved = research_save();
    g_research_place.Place(h, d.picture.Open(h, "kai02.bmp"));
    SetWindowTextA(h, "科学技術開発");
    d.picture.Button(IDC_KAI02_DECIDE, "BTN_DECISION01.BMP", 24, 204, 96, 24);
    d.picture.Button(IDC_KAI02_STOP, "BTN_STOP01.BMP", 140, 204, 96, 24);
    d.cells = research_cells();
    research_draw(d);
    return TRUE;
  }
  if (!g_research) return FALSE;
  ResearchDlg& d = *g_research;
  // "中止" puts the switches back before the screen ends.
  if (msg == WM_COMMAND && LOWORD(wparam) == IDC_KAI02_STOP) research_restore(d.saved);
  // The shared handler comes after the restore because it may end the dialog. With
  // IDC_KAI02_DECIDE nothing is left to write, since each change was stored when it was made.
  if (production_screen_message(h, msg, wparam, lparam, d.picture, g_research_place,
                                {IDC_KAI02_STOP, IDC_KAI02_DECIDE, IDCANCEL}, &d.result, 0))
    return TRUE;
  switch (msg) {
    case WM_MOUSEMOVE: d.mark.Move(d.picture, d.cells, CellMark::Hit(d.cells, dlg_mouse_point(lparam), research_hot)); return TRUE;
    case WM_LBUTTONUP: research_release(h, d, dlg_mouse_point(lparam)); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void WindowKAI02(HWND owner) {
  ResearchDlg d;
  // The 1 carries no data; it only satisfies the check for a non-zero lparam in WM_INITDIALOG.
  dlg_run_modal(g_research, d, IDD_KAI02, owner, DlgKAI02Research, 1);
}
