/*
 * Shows three news pages in text boxes, and beneath them the base counts and final-turn lines
 * painted on the background picture. WindowCOM06 passes pointers to the campaign's pages;
 * com06_init fills the boxes, replaces their window procedures and paints the figures once. From
 * then on DlgCOM06 repaints the stored picture and, on WM_DESTROY, gives the boxes their own
 * procedures back. The counts and turn lines are worked out by separate functions that read the
 * campaign and draw nothing.
 */
#include "dlg_situation_report.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "officer.h"
#include "resource_ids.h"

namespace {

constexpr int kLine = 60;

struct Com06State {
  JYOUSEI_PARAM* param = nullptr;
  ClsPictureDlg picture;
  // The boxes' former window procedures, in kBoxes order. box_proc forwards to them and WM_DESTROY
  // restores them.
  WNDPROC box_proc[3] = {};
  std::string third;
};
Com06State* g_st = nullptr;
DlgPlaceMemory g_place;
const int kBoxes[3] = {IDC_JYOUSEI_PAGE1, IDC_JYOUSEI_PAGE2, IDC_JYOUSEI_PAGE3};

// The text boxes keep the right button to themselves: a right click in a
// box does not close the report.
LRESULT CALLBACK box_proc(HWND box, UINT msg, WPARAM wparam, LPARAM lparam) {
  const int id = GetDlgCtrlID(box);
  WNDPROC prev = nullptr;
  // One procedure serves all three boxes, so the control id decides which saved procedure to call.
  // With none found, the message goes to DefWindowProcA.
  for (int i = 0; i < 3 && g_st; ++i)
    if (kBoxes[i] == id) prev = g_st->box_proc[i];
  if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) return 0;
  return prev ? CallWindowProcA(prev, box, msg, wparam, lparam) : DefWindowProcA(box, msg, wparam, lparam);
}

void paint_counts(Com06State& st) {
  {
    DlgBackCanvas dc(st.picture, true);
    if (!dc) return;
    const BASE_COUNTS c = situation_counts();
    for (int r = 0; r < 3; ++r) {
      dlg_num(dc, c.held[r], 3, 133, 319 + 18 * r);
      dlg_num(dc, c.other[r], 3, 189, 319 + 18 * r);
    }
    const std::vector<std::string> lines = situation_turn_lines();
    // With two lines the first, the victory limit, goes at y 395, beneath the final turn at y 377.
    // A single line takes the y 377 place. back() relies on situation_turn_lines returning at
    // least one line.
    if (lines.size() == 2) dlg_text(dc, lines[0].c_str(), static_cast<int>(lines[0].size()), 21, 395);
    const std::string& last = lines.back();
    dlg_text(dc, last.c_str(), static_cast<int>(last.size()), 21, 377);
  }
  st.picture.Invalidate();
}

BOOL com06_init(HWND h, Com06State& st) {
  g_place.Place(h, st.picture.Open(h, "GAI04.bmp"));
  // Pages 0 and 1 are set as they are, as NUL-terminated text; page 2 is stored as fixed 60-byte
  // lines and has to be broken up first.
  SetDlgItemTextA(h, IDC_JYOUSEI_PAGE1, st.param->page[0]);
  SetDlgItemTextA(h, IDC_JYOUSEI_PAGE2, st.param->page[1]);
  st.third = news_page_lines(st.param->page[2]);
  SetDlgItemTextA(h, IDC_JYOUSEI_PAGE3, st.third.c_str());
  for (int i = 0; i < 3; ++i) {
    HWND box = GetDlgItem(h, kBoxes[i]);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font_12.GetFont()), FALSE);
    // SetWindowLongPtrA returns the procedure it replaces, which is saved for forwarding and for
    // the restore.
    st.box_proc[i] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(box_proc)));
  }
  st.picture.Button(IDOK, "btn_close02.BMP", 252, 388, 144, 24);
  SetWindowTextA(h, "情勢");
  paint_counts(st);
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

}  // namespace

std::string news_page_lines(const char* page) {
  std::string out;
  for (int i = 0; i < 5; ++i) {
    out.append(page + kLine * i, kLine);
    out += "\r\n";
  }
  // A line shorter than its 60 bytes ends in NULs: the box shows up to the
  // first one, so they become blanks.
  for (char& ch : out)
    if (ch == '\0') ch = ' ';
  return out;
}

// Works out the two columns partly from a walk over the bases and partly from running totals in
// the campaign date record. With 30 major bases and allied_kind1 at 12, the second row is 18 held
// and 12 other.
BASE_COUNTS situation_counts() {
  int total = 0, major = 0, appearing = 0;
  for (int b = 0; b < 165 && b < BASE_MAX; ++b) {
    const BS_DATA& bs = bs_data_get(b);
    // Bases outside the scenario and those of kind 4 count in none of the totals.
    if (!base_in_scenario(b, -1) || bs.kind == 4) continue;
    ++total;
    major += bs.kind == 1;
    appearing += bs.kind == 2;
  }
  const GAME_DATE& d = campaign().date;
  return BASE_COUNTS{{d.japan_held, major - d.allied_kind1, d.japan_kind2},
                     {total - d.japan_held, d.allied_kind1, appearing - d.japan_kind2}};
}

std::vector<std::string> situation_turn_lines() {
  const GAME_DATE& d = campaign().date;
  char buf[64];
  std::vector<std::string> out;
  // For this scenario kind the turn shown is one less than the stored one (41 is shown as 40), and
  // there is no victory-limit line.
  if (d.scn_kind == 1) {
    std::snprintf(buf, sizeof buf, "最終ターン : %3d", d.last_turn - 1);
    out.push_back(buf);
    return out;
  }
  const int scn = scn_no_get();
  // Scenarios 2 to 5 get no victory limit. Where there is one it must be pushed first, because
  // paint_counts places the lines by their order.
  if (scn < 2 || scn > 5) {
    std::snprintf(buf, sizeof buf, "勝敗限界根拠地数 : %3d", d.hold_needed);
    out.push_back(buf);
  }
  std::snprintf(buf, sizeof buf, "最終ターン : %3d", d.last_turn);
  out.push_back(buf);
  return out;
}

INT_PTR CALLBACK DlgCOM06(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // Both the parameter block and the state are needed; if either is missing the dialog reports
    // it and does not initialise.
    if (lparam == 0 || !g_st) return dlg_param_missing(h, "DlgCOM06():WM_INITDIALOG");
    g_st->param = reinterpret_cast<JYOUSEI_PARAM*>(lparam);
    return com06_init(h, *g_st);
  }
  // Messages that arrive before WM_INITDIALOG has stored param are left to the default handling.
  if (!g_st || !g_st->param) return FALSE;
  Com06State& st = *g_st;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: st.picture.Paint(); return TRUE;
    case WM_RBUTTONUP: dlg_end_closed(h); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) EndDialog(h, IDOK);
      if (LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    // Windows sends WM_DESTROY to a dialog while its child windows still exist, so the boxes can
    // still be given their procedures back. Without this they would keep calling box_proc while
    // being destroyed.
    case WM_DESTROY:
      for (int i = 0; i < 3; ++i)
        if (st.box_proc[i])
          SetWindowLongPtrA(GetDlgItem(h, kBoxes[i]), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(st.box_proc[i]));
      st.picture.Close(&g_place);
      return TRUE;
    default: return FALSE;
  }
}

int WindowCOM06(HWND owner) {
  const NEWS_BLOCK& news = campaign().news;
  // Holds pointers into the campaign's news, not copies of the text.
  JYOUSEI_PARAM param{{news.page[0], news.page[1], news.page[2]}};
  Com06State st;
  const INT_PTR r = dlg_run_modal(g_st, st, IDD_JYOUSEI, owner, DlgCOM06, reinterpret_cast<LPARAM>(&param));
  return static_cast<int>(r);
}
