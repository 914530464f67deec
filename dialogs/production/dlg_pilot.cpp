// The aircrew screens: IDD_PIL02 from the turn start and IDD_PILOT from the
// main screen. One screen in two layouts (IDD_PILOT 30 pixels lower, with
// the mode tabs): up to five aircrew bases with their level-1 crews (new
// crews placed) or level-4 crews (instructors set), the pools beside them.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "cell_mark.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "number_input.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "screen_endings.h"
#include "window_message.h"

namespace {

struct PilotParam {
  int result = 0;
  int mode = 0;
  int count = 0;
  int bases[13] = {};
};

struct PilotDlg {
  PilotParam* param = nullptr;
  int template_id = IDD_PIL02;
  // Zero-initialised state that pilot_run fills before the screen opens. Only the first `count`
  // entries of `bases` mean anything.
  int shift = 0;  // 0 IDD_PIL02, 30 IDD_PILOT
  ClsPictureDlg picture;
  // Both tab pointers stay null in IDD_PIL02, which has no tabs, so pilot_tabs tests them before
  // use.
  kvCBitmapButton* tab_new = nullptr;
  kvCBitmapButton* tab_instructor = nullptr;
  DlgRowList list;
  CellMark mark;
  std::vector<HotCell> cells;  // 0-4 fighter cells, 5-9 bomber cells
};
PilotDlg* g_pilot = nullptr;
// One place memory for each layout: entry 1 for IDD_PILOT, entry 0 for IDD_PIL02.
DlgPlaceMemory g_pilot_place[2];

// The outer loop runs over the columns, so `cell % 5` is the visible row and `cell >= 5` means
// bombers. With shift 30, cell 7 is the bomber cell of row 2, its top at 49 + 30 + 36 = 115. The
// two columns must keep this order.
std::vector<HotCell> pilot_cells(int shift) {
  std::vector<HotCell> out;
  for (const int x : {162, 202})
    for (int r = 0; r < 5; ++r) out.push_back({x, 49 + shift + 18 * r, x + 38, 66 + shift + 18 * r});
  return out;
}

// A row past the last base is dead: with three bases and no scrolling, cells 3, 4, 8 and 9 do not
// react.
bool pilot_hot(const PilotDlg& d, int cell) { return d.list.First() + cell % 5 < d.list.Count(); }

void pilot_draw(PilotDlg& d) {
  CampaignState& c = campaign();
  const int mode = d.param->mode;
  const int s = d.shift;
  // This caps the stored instructor pools themselves, not just the numbers shown, and does so even
  // when no canvas can be had.
  for (int k = 0; k < 2; ++k) c.crew_pool[k] = std::min(+c.crew_pool[k], CREW_CAP);
  {
    // The canvas lives in its own block, so it is gone before the picture is invalidated below.
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    dlg_text(dc, mode == kCrewNew ? "新卒者" : "教官数", 6, 261, 12 + s);
    for (int k = 0; k < 2; ++k) {
      // New crews wait in pool entries 4 and 5, free instructors in 0 and 1, fighters first in
      // each pair. The red figures are entries 2 and 3, which crew_apply refreshes on turns
      // divisible by 60.
      dlg_num(dc, c.crew_pool[(mode == kCrewNew ? 4 : 0) + k], 4, 253 + 40 * k, 50 + s);
      if (mode == kCrewInstructor) dlg_num(dc, c.crew_pool[2 + k], 4, 253 + 40 * k, 69 + s, kDlgRed);
    }
    for (int r = 0; r < 5 && d.list.First() + r < d.list.Count(); ++r) {
      const BS_DATA& b = bs_data_get(d.param->bases[d.list.First() + r]);
      const int y = 50 + s + 18 * r;
      dlg_text(dc, field_text(b.name).c_str(), 16, 29, y);
      // The crew arrays count levels from 0, so index 0 is level 1 and index 3 is level 4.
      const int level = mode == kCrewNew ? 0 : 3;
      dlg_num(dc, b.fighter_crew[level], 4, 165, y);
      dlg_num(dc, b.bomber_crew[level], 4, 205, y);
    }
  }
  d.mark.Forget();
  d.picture.Invalidate();
}

void pilot_release(HWND h, PilotDlg& d, POINT p) {
  const int cell = CellMark::Hit(d.cells, p, [&](int k) { return pilot_hot(d, k); });
  if (cell < 0) return;
  const int base = d.param->bases[d.list.First() + cell % 5];
  const bool bomber = cell >= 5;
  ClsDlgSuujiInp number;
  int value = 0;
  // crew_maximum returns no negative number, so the cast to unsigned below cannot turn into a huge
  // limit.
  const int maximum = crew_maximum(d.param->mode, base, bomber);
  if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(maximum)) != 1) return;
  // The number typed is an addition for new crews but the new total for instructors; crew_maximum
  // and crew_apply both follow that split.
  crew_apply(d.param->mode, base, bomber, std::clamp(value, 0, maximum));
  pilot_draw(d);
}

// Call this only where the tab controls exist: InvalidateRect with a null window handle would
// redraw every window on the desktop.
void pilot_tabs(HWND h, PilotDlg& d) {
  if (d.tab_new) d.tab_new->SetPressed(d.param->mode == kCrewNew ? 1 : 0);
  if (d.tab_instructor) d.tab_instructor->SetPressed(d.param->mode == kCrewInstructor ? 1 : 0);
  InvalidateRect(GetDlgItem(h, IDC_PIL_TAB_NEW), nullptr, FALSE);
  InvalidateRect(GetDlgItem(h, IDC_PIL_TAB_INSTRUCTOR), nullptr, FALSE);
}

INT_PTR CALLBACK DlgPilotProc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_pilot) {
      const bool pilot = g_pilot && g_pilot->template_id == IDD_PILOT;
      return dlg_param_missing(h, pilot ? "DlgPilot():WM_INITDIALOG" : "DlgPIL02():WM_INITDIALOG");
    }
    PilotDlg& d = *g_pilot;
    d.param = reinterpret_cast<PilotParam*>(lparam);
    const bool pilot = d.template_id == IDD_PILOT;
    g_pilot_place[pilot ? 1 : 0].Place(h, d.picture.Open(h, pilot ? "Pilot.bmp" : "PIL02N.bmp"));
    if (pilot)
      SetWindowTextA(h, "搭乗員");
    else
      SetWindowTextA(h, d.param->mode == kCrewInstructor ? "教官数設定" : "搭乗員配置");
    d.picture.Button(IDC_PIL_CLOSE, "pilot_close.bmp", 252, 118 + d.shift, 80, 24);
    if (pilot) {
      d.tab_new = d.picture.Button(IDC_PIL_TAB_NEW, "pilot_btn01.bmp", 20, 8, 144, 24);
      d.tab_instructor = d.picture.Button(IDC_PIL_TAB_INSTRUCTOR, "pilot_btn02.bmp", 172, 8, 144, 24);
      pilot_tabs(h, d);
    }
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 49 + d.shift, 15, 90, TRUE);
    // The layout and the count must be set before the first pilot_draw, which takes its rows from
    // the list. Five rows of 18 pixels match the 90-pixel scroll bar.
    d.list.SetLayout(DlgRowLayout{22, 49 + d.shift, 240, 18, 18, 5, IDC_LIST_SCROLL});
    d.list.SetCount(h, d.param->count);
    d.cells = pilot_cells(d.shift);
    pilot_draw(d);
    return TRUE;
  }
  // A dialog gets messages such as WM_SETFONT before WM_INITDIALOG, when `param` is still null.
  if (!g_pilot || !g_pilot->param) return FALSE;
  PilotDlg& d = *g_pilot;
  if (production_screen_message(h, msg, wparam, lparam, d.picture, g_pilot_place[d.template_id == IDD_PILOT ? 1 : 0],
                                {IDC_PIL_CLOSE, IDCANCEL}, &d.param->result, 1))
    return TRUE;
  switch (msg) {
    case WM_MOUSEMOVE:
      d.mark.Move(d.picture, d.cells, CellMark::Hit(d.cells, dlg_mouse_point(lparam), [&](int k) { return pilot_hot(d, k); }));
      return TRUE;
    case WM_VSCROLL:
      if (d.list.OnVScroll(h, wparam)) pilot_draw(d);
      return TRUE;
    case WM_MOUSEWHEEL:
      if (d.list.OnWheel(h, wparam, lparam)) pilot_draw(d);
      return TRUE;
    case WM_LBUTTONUP: pilot_release(h, d, dlg_mouse_point(lparam)); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_PIL_TAB_NEW:
        case IDC_PIL_TAB_INSTRUCTOR:
          // In IDD_PIL02 the caller fixes the mode, so tab commands are turned away.
          if (d.template_id != IDD_PILOT) return FALSE;
          d.param->mode = LOWORD(wparam) == IDC_PIL_TAB_NEW ? kCrewNew : kCrewInstructor;
          pilot_tabs(h, d);
          pilot_draw(d);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void pilot_run(HWND owner, int template_id, int mode) {
  if (campaign().level.aircrew != 1) return;
  const std::vector<int> bases = crew_bases();
  if (bases.empty()) {
    WindowMessage("搭乗員配置可能な日本軍根拠地がありません。", 0, 1, nullptr, owner);
    return;
  }
  PilotParam param;
  param.mode = mode;
  // The cap is the size of PilotParam::bases. crew_bases can list 13 bases at present; a longer
  // list there needs a larger array here.
  param.count = static_cast<int>(std::min<std::size_t>(bases.size(), 13));
  for (int i = 0; i < param.count; ++i) param.bases[i] = bases[static_cast<std::size_t>(i)];
  // `param` and `d` live on this stack frame and the window procedure works on them through
  // pointers, so the dialog has to be modal.
  PilotDlg d;
  d.template_id = template_id;
  d.shift = template_id == IDD_PILOT ? 30 : 0;
  dlg_run_modal(g_pilot, d, template_id, owner, DlgPilotProc, reinterpret_cast<LPARAM>(&param));
}

}  // namespace

// Any mode other than kCrewInstructor opens the new-crew screen.
void WindowPIL02(HWND owner, int mode) { pilot_run(owner, IDD_PIL02, mode == kCrewInstructor ? kCrewInstructor : kCrewNew); }
void WindowPilot(HWND owner) { pilot_run(owner, IDD_PILOT, kCrewNew); }
