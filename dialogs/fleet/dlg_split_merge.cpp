// The fleet split (IDD_COM21) and the fleet merge (IDD_COM61).

#include <cstdio>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_ops.h"
#include "fleet_rules.h"
#include "game_main.h"
#include "helpers.h"
#include "names.h"
#include "resource_ids.h"
#include "window_message.h"

namespace {

struct COM21_ENTRY {
  int ship;
  int marked;
};
// Lives on WindowCOM21's stack and reaches the dialog through lparam. The procedure changes
// nothing here but the marks and the result, so the campaign records stay untouched until the
// dialog has ended.
struct COM21_PARAM {
  int result;
  int kind;
  int fleet;
  int new_fleet;
  std::vector<COM21_ENTRY> candidates;
};

// The row layout and com21_draw must agree: rows begin at y 133 with a pitch of 18, and the text
// is drawn one pixel lower, at 134 + 18 * j. Eight rows make the 144 pixels given to the scroll
// bar.
struct Com21State {
  COM21_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList list{DlgRowLayout{22, 133, 453, 18, 18, 8, IDC_FLEET_SCROLL}};
};
Com21State* g_com21 = nullptr;
DlgPlaceMemory g_com21_place;


// Serves both limits of a split: at least one ship must be marked to go, and at least one must
// stay unmarked.
int marked_count(const COM21_PARAM& p) {
  int n = 0;
  for (const COM21_ENTRY& e : p.candidates) n += e.marked ? 1 : 0;
  return n;
}

// Repaints the whole panel from the marks, so a change to them needs no more than a call of this.
// The inner block ends the canvas's life before Invalidate runs.
void com21_draw(Com21State& st) {
  const SIZE size = st.picture.PictureSize();
  dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    const COM21_PARAM& p = *st.param;
    dlg_text(dc, fleet_name(p.fleet, p.kind).c_str(), 16, 29, 9);
    dlg_text(dc, fleet_name(p.new_fleet, p.kind).c_str(), 16, 205, 9);
    std::vector<int> stay, moved;
    // Both columns are counted afresh from the marks on each redraw: the left one shows what would
    // stay, the right one what would go to the new fleet.
    for (const COM21_ENTRY& e : p.candidates) (e.marked ? moved : stay).push_back(e.ship);
    const SplitColumn cols[2] = {com21_column(stay), com21_column(moved)};
    for (int c = 0; c < 2; ++c) {
      // Each column of figures stands 88 pixels to the right of its fleet's name: 29 + 88 = 117
      // and 205 + 88 = 293.
      const int x = c == 0 ? 117 : 293;
      dlg_num(dc, cols[c].warships, 5, x, 31);
      dlg_num(dc, cols[c].carriers, 5, x, 46);
      dlg_num(dc, cols[c].merchants, 5, x, 61);
      dlg_num(dc, cols[c].submarines, 5, x, 76);
      dlg_num(dc, cols[c].size, 5, x, 91);
    }
    const int count = static_cast<int>(p.candidates.size());
    // Stops at eight rows or at the end of the list. With 10 candidates and First() at 4, items 4
    // to 9 fill six rows.
    for (int j = 0; j < 8 && st.list.First() + j < count; ++j) {
      const COM21_ENTRY& e = p.candidates[static_cast<std::size_t>(st.list.First() + j)];
      const SHIP_DATA& s = ship_data_get(0, e.ship);
      const COLORREF colour = e.marked ? kDlgRed : kDlgWhite;
      const int y = 134 + 18 * j;
      const int cls = static_cast<int>(s.get_class());
      // Submarines and surface ships number their classes in separate tables, so the ship type
      // decides which table cls may index, both for the type name and for the class document.
      const bool sub = s.get_ship_type() == KIND_SUBMARINE;
      const char* type = sub ? "潜水艦" : ship_type_names[ship_class_get(0, cls).get_ship_type() % 13];
      const CLASS_DOC& doc = sub ? campaign().subm_doc[0][cls % SUBM_CLASS_MAX] : campaign().ship_doc[0][cls % SHIP_CLASS_MAX];
      dlg_text(dc, type, 8, 29, y, colour);
      dlg_text(dc, field_text(doc.name).c_str(), 12, 101, y, colour);
      dlg_text(dc, field_text(s.name).c_str(), 6, 205, y, colour);
      dlg_text(dc, ship_state_names[s.get_STATE() & 7], 4, 261, y, colour);
      if (p.kind != FLEET_SF) {
        const int goods = s.cargo_goods();
        if (goods != GOODS_NONE) {
          dlg_text(dc, goods_names[goods], 6, 301, y, colour);
          dlg_num(dc, s.cargo, 6, 357, y, colour);
        }
      }
      dlg_num(dc, s.range, 5, 413, y, colour);
    }
    st.list.DrawMark(dc);
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgCOM21(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com21) return dlg_param_missing(h, "DlgCOM21():WM_INITDIALOG");
    Com21State& st = *g_com21;
    st.param = reinterpret_cast<COM21_PARAM*>(lparam);
    g_com21_place.Place(h, st.picture.Open(h, "com21.bmp"));
    fleet_buttons(st.picture, {{1105, "com21_btn01.bmp", 356, 18, 96, 24},
                               {1106, "btn_clear01.bmp", 356, 48, 96, 24},
                               {1107, "btn_cancel01.bmp", 356, 78, 96, 24}});
    MoveWindow(GetDlgItem(h, IDC_FLEET_SCROLL), 6, 133, 15, 144, TRUE);
    st.list.SetCount(h, static_cast<int>(st.param->candidates.size()));
    char title[96];
    std::snprintf(title, sizeof title, "%s : %s 編成", fleet_name(st.param->fleet, st.param->kind).c_str(),
                  fleet_name(st.param->new_fleet, st.param->kind).c_str());
    SetWindowTextA(h, title);
    com21_draw(st);
    return TRUE;
  }
  // Windows can send messages such as WM_SETFONT before WM_INITDIALOG, when param is still null;
  // those get the default handling.
  if (!g_com21 || !g_com21->param) return FALSE;
  Com21State& st = *g_com21;
  COM21_PARAM& p = *st.param;
  // The list sees each message first, and what it handles does not reach the switch below.
  if (dlg_list_message(h, msg, wparam, lparam, st.picture, st.list, [&] { com21_draw(st); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP: {
      const int i = st.list.HitItem(dlg_mouse_point(lparam));
      if (i < 0) return TRUE;
      COM21_ENTRY& e = p.candidates[static_cast<std::size_t>(i)];
      if (e.marked) {
        // Unmarking needs no check, while marking is refused when it would leave the old fleet
        // empty. With 4 candidates a third mark passes (3 >= 4 is false) and a fourth is refused;
        // a fleet of one ship cannot be marked at all.
        e.marked = 0;
      } else if (marked_count(p) + 1 >= static_cast<int>(p.candidates.size())) {
        WindowMessage("これ以上分割する艦船を選択することはできません。", 0, 1, nullptr, h);
        return TRUE;
      } else {
        e.marked = 1;
      }
      st.list.ForgetMark();
      com21_draw(st);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case 1105:
          // Just the lower limit is tested here, since the click handler has already kept one ship
          // unmarked. The dialog stays open after the message.
          if (marked_count(p) == 0) {
            WindowMessage("分割する艦船が1隻も選択されていません。", 0, 1, nullptr, h);
            return TRUE;
          }
          p.result = 1;
          EndDialog(h, 1);
          return TRUE;
        case 1106:
          for (COM21_ENTRY& e : p.candidates) e.marked = 0;
          st.list.ForgetMark();
          com21_draw(st);
          return TRUE;
        case 1107:
        // The Escape key arrives as IDCANCEL and ends the dialog like the cancel button.
        case IDCANCEL:
          p.result = 0;
          dlg_end_closed(h);
          return TRUE;
        default: return TRUE;
      }
    case WM_CLOSE:
      p.result = 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&g_com21_place); return TRUE;
    default: return FALSE;
  }
}

// The new fleet's number is fetched before the dialog opens, because the dialog shows its name.
// Its exists flag is set by com21_apply, so a cancelled split does not reach that step. No free
// number or no ships gives 0 without a dialog.
int WindowCOM21(HWND owner, int fleet, int kind) {
  const int new_fleet = fleet_new(owner, kind == FLEET_SF ? FLEET_NEW_SF : FLEET_NEW_TF);
  if (new_fleet < 0) return 0;
  COM21_PARAM param{0, kind, fleet, new_fleet, {}};
  for (int ship : com21_candidates(fleet, kind)) param.candidates.push_back({ship, 0});
  if (param.candidates.empty()) return 0;
  Com21State st;
  dlg_run_modal(g_com21, st, IDD_COM21, owner, DlgCOM21, reinterpret_cast<LPARAM>(&param));
  // The ships move after the dialog is gone, in candidate order, and just when button 1105 left
  // result at 1.
  if (param.result == 1) {
    std::vector<int> marked;
    for (const COM21_ENTRY& e : param.candidates)
      if (e.marked) marked.push_back(e.ship);
    com21_apply(fleet, new_fleet, kind, marked);
  }
  return param.result;
}

// ---- the merge -----------------------------------------------------------------------

// The merge dialog's object: the member fleet, its candidates and the
// selection, reached from the procedure through the instance pointer.
class ClsDlgCOM61 {
 public:
  HWND window = nullptr;
  // An index into candidates, not a fleet number. It starts at -1, so a dialog that fails to open
  // counts as cancelled.
  int result = -1;
  int fleet = -1;
  int count = 0;
  int candidates[15] = {};
  // List box row i stands for candidates[i], so the list box must keep the order of insertion.
  int selected = 0;

  // Merges the member fleet into the selected candidate; false when a ship
  // would not move.
  bool Confluence() { return com61_confluence(fleet, candidates[selected]); }

  static ClsDlgCOM61* instance;
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);
};
ClsDlgCOM61* ClsDlgCOM61::instance = nullptr;

namespace {
ClsPictureDlg* g_com61_picture = nullptr;
bool g_com61_merged = false;
}  // namespace

INT_PTR CALLBACK ClsDlgCOM61::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM61* self = instance;
  if (!self || !g_com61_picture) return FALSE;
  if (msg == WM_INITDIALOG) {
    const SIZE size = g_com61_picture->Open(h, "com61.bmp");
    dlg_centre(h, size.cx, size.cy);
    g_com61_picture->Button(IDOK, "btn_decision01.bmp", 30, 105, 96, 24);
    g_com61_picture->Button(IDCANCEL, "btn_cancel01.bmp", 156, 105, 96, 24);
    HWND list = GetDlgItem(h, IDC_COM61_LIST);
    // The temporary name lives until SendMessageA returns, which is long enough for the list box
    // to take the string.
    for (int i = 0; i < self->count; ++i)
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fleet_name(self->candidates[i], FLEET_TF).c_str()));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the first row is recorded by hand. Row 0 exists,
    // because WindowCOM61 opens no dialog for an empty list.
    self->selected = 0;
    return TRUE;
  }
  if (fleet_paint_message(h, msg, lparam, *g_com61_picture)) return TRUE;
  // Merges while the dialog is still open. The result is set whether or not the ships moved;
  // g_com61_merged carries the success separately, and WindowCOM61 needs both.
  auto merge = [&] {
    self->result = self->selected;
    g_com61_merged = self->Confluence();
    EndDialog(h, IDOK);
  };
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      if (id == IDC_COM61_LIST) {
        // LB_GETCURSEL gives LB_ERR, which is -1, without a selection; the range tests below then
        // leave selected as it was.
        const int sel = static_cast<int>(SendMessageA(GetDlgItem(h, IDC_COM61_LIST), LB_GETCURSEL, 0, 0));
        if (code == LBN_SELCHANGE && sel >= 0 && sel < self->count) self->selected = sel;
        if (code == LBN_DBLCLK && sel >= 0 && sel < self->count) {
          self->selected = sel;
          merge();
        }
      } else if (id == IDOK) {
        merge();
      } else if (id == IDCANCEL) {
        self->result = -1;
        dlg_end_closed(h);
      }
      return TRUE;
    }
    case WM_CLOSE:
      self->result = -1;
      dlg_end_closed(h);
      return TRUE;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: return static_cast<INT_PTR>(dlg_palette_message(h));
    case WM_DESTROY: g_com61_picture->Close(nullptr); return TRUE;
    default: return FALSE;
  }
}

// Returns the receiver's index in the order of com61_candidates. To learn the fleet number a
// caller has to look it up in that list, whose contents the merge itself can change.
int WindowCOM61(int fleet) {
  if (fleet < 0 || fleet >= TF_COMBAT_MAX) return -1;
  ClsDlgCOM61 dlg;
  dlg.window = game_main_window();
  dlg.fleet = fleet;
  for (int k : com61_candidates(fleet))
    if (dlg.count < 15) dlg.candidates[dlg.count++] = k;
  if (dlg.count == 0) return -1;
  ClsPictureDlg picture;
  // The outer pointers are saved and put back after the modal call, so a nested call leaves the
  // dialog around it with its own state.
  ClsDlgCOM61* outer = ClsDlgCOM61::instance;
  ClsPictureDlg* outer_picture = g_com61_picture;
  ClsDlgCOM61::instance = &dlg;
  g_com61_picture = &picture;
  g_com61_merged = false;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM61), dlg.window, ClsDlgCOM61::Proc, 0);
  ClsDlgCOM61::instance = outer;
  g_com61_picture = outer_picture;
  // A failed Confluence still leaves an index in result, hence the second test.
  if (dlg.result < 0 || !g_com61_merged) return -1;
  return dlg.result;
}
