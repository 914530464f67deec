/*
 * Shows the twelve search sectors around a base or task force in a modeless window and, for a
 * searching sector, a modal list of its formation. WindowSearchEnemy creates the status window,
 * and g_search holds its record, handle and picture until WM_DESTROY clears them. A sector button
 * leads through on_sector either to the composition dialog or to the list, whose answer 0 disbands
 * the formation; the labels and the map are then redrawn. The list serves bases and fleets with
 * one class, reached by its procedure through g_list.
 */
#include "dlg_enemy_search.h"

#include <cstdio>

#include "ac_stack.h"
#include "af_equip_rules.h"
#include "af_form_rules.h"
#include "campaign_state.h"
#include "dlg_search_sector.h"
#include "dlg_fleet_search_sector.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_picture.h"
#include "game_main.h"
#include "map_render.h"
#include "resource_ids.h"
#include "scout.h"
#include "scout_form_rules.h"
#include "startup.h"
#include "question.h"

// ---- the status of the twelve sectors ----------------------------------------------

namespace {

// Lives on the stack of WindowSearchEnemy, so it is valid only while the window is being created;
// on_init copies rs into g_search for later messages.
struct SEARCH_PARAM {
  int result;
  rute_set_st* rs;
};

// Top-left corners of the sector buttons, clockwise from the upper right. Entries 0-5 are on the
// right and 6-11 on the left, which draw_labels relies on to choose the side of a label.
constexpr POINT kButtons[SCOUT_SLOT_MAX] = {{206, 5},   {241, 33},  {276, 61}, {276, 106},
                                            {241, 134}, {206, 162}, {142, 162}, {107, 134},
                                            {72, 106},  {72, 61},   {107, 33},  {142, 5}};

// State of the one status window. A non-null hwnd means it is open and blocks a second one.
struct SearchState {
  rute_set_st* rs = nullptr;
  HWND hwnd = nullptr;
  ClsPictureDlg picture;
};
SearchState g_search;
DlgPlaceMemory g_search_place;

const char* unit_name(const rute_set_st* rs) {
  return rs->organize_kind == 0 ? bs_data_get(rs->origin).name : campaign().tf[0][rs->origin].name;
}

// Redraws the back picture with a label beside each sector that has text.
void draw_labels() {
  {
    DlgBackCanvas dc(g_search.picture, true);
    if (!dc) return;
    for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
      const SCOUT_SLOT* slot = scout_slot_of(g_search.rs, n);
      if (slot == nullptr) continue;
      const bool left = n >= 6;
      const SCOUT_LABEL l = scout_label(*slot, left);
      if (l.text[0] == '\0') continue;
      const POINT b = kButtons[n];
      // A cell is 8 pixels wide, so a left label ends 2 pixels before its button: 5 cells at
      // sector index 8 start at 72 - 2 - 40 = 30. A right label starts 6 pixels after the 32-pixel
      // button, at 206 + 38 = 244 for index 0.
      const int x = left ? b.x - 2 - 8 * l.cells : b.x + 38;
      dlg_text(dc, l.text, l.cells, x, b.y + 5, l.colour, 16);
    }
  }
  g_search.picture.Invalidate();
}

// State -1 opens the composition for the unit's kind, and state 1 with aircraft opens the list.
// Other states ignore the click.
void on_sector(HWND dialog, int n) {
  rute_set_st* rs = g_search.rs;
  SCOUT_SLOT* slot = scout_slot_of(rs, n);
  if (slot == nullptr) return;
  const bool base = rs->organize_kind == 0;
  if (slot->state == -1) {
    if (base)
      WindowCOM03S(dialog, rs, n);
    else
      WindowCOM46S(dialog, rs, n);
  } else if (slot->state == 1 && slot->count > 0) {
    const int keep = base ? WindowSearchListB(dialog, rs->origin, n) : WindowSearchListF(dialog, rs->origin, n);
    // The list only reports the choice; the disbanding is done here, after it has closed.
    if (keep == 0) {
      if (base)
        search_disband_base(rs->origin, n);
      else
        search_disband_fleet(rs->origin, n);
    }
  }
}

// Fills g_search before anything is drawn, then registers the window with the record and as the
// current modeless dialog. WM_DESTROY undoes both.
BOOL on_init(HWND dialog, SEARCH_PARAM* param) {
  g_search.hwnd = dialog;
  g_search.rs = param->rs;
  const SIZE size = g_search.picture.Open(dialog, "search_enemy.bmp");
  g_search_place.Place(dialog, size);
  // The two buttons are hidden, but their ids are still answered in WM_COMMAND as a request to
  // close.
  ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
  for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
    char strip[32];
    // File numbers start at 1 while sectors start at 0, so sector 0 uses search_btn01.bmp.
    std::snprintf(strip, sizeof strip, "search_btn%02d.bmp", n + 1);
    g_search.picture.Button(IDC_SEARCH_SECTOR0 + n, strip, kButtons[n].x, kButtons[n].y, 32, 26);
  }
  char title[64];
  std::snprintf(title, sizeof title, "%s:索敵状況", unit_name(param->rs));
  SetWindowTextA(dialog, title);
  param->rs->hWndInput = dialog;
  modeless_dialog_set(dialog);
  ShowWindow(dialog, SW_SHOW);
  if (HWND main = game_main_window()) SendMessageA(main, BTMM_DISP_RECONNOIT_START, 0, 0);
  draw_labels();
  map_redraw(0);
  // Tells WindowSearchEnemy that the setup was completed; a 0 there makes it destroy the window.
  param->result = 1;
  SetFocus(GetDlgItem(dialog, IDC_SEARCH_FOCUS));
  // FALSE keeps the focus just set; TRUE would let the dialog manager move it to the first
  // control.
  return FALSE;
}

INT_PTR CALLBACK DlgSearchEnemy(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* param = reinterpret_cast<SEARCH_PARAM*>(lparam);
    // Leaves result at 0 and g_search untouched, so the caller sees the failure and removes the
    // window.
    if (param == nullptr || param->rs == nullptr || scout_slot_of(param->rs, 0) == nullptr) {
      MessageBoxA(dialog, "lParam == NULL!!", "DlgSearchEnemy():WM_INITDIALOG", MB_OK);
      return TRUE;
    }
    return on_init(dialog, param);
  }
  // Messages that arrive before on_init has stored the handle get the default handling.
  if (g_search.hwnd != dialog) return FALSE;
  switch (msg) {
    case WM_PAINT:
      g_search.picture.Paint();
      // Takes the focus off a sector button after it was pressed; mouse movement does the same.
      SetFocus(GetDlgItem(dialog, IDC_SEARCH_FOCUS));
      return TRUE;
    case WM_MOUSEMOVE:
      SetFocus(GetDlgItem(dialog, IDC_SEARCH_FOCUS));
      return TRUE;
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDOK || id == IDCANCEL) {
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        return TRUE;
      }
      if (id < IDC_SEARCH_SECTOR0 || id >= IDC_SEARCH_SECTOR0 + SCOUT_SLOT_MAX) return FALSE;
      on_sector(dialog, id - IDC_SEARCH_SECTOR0);
      // WM_DESTROY clears the handle, so this skips the drawing if the status window went away
      // while a sector's dialog was open.
      if (g_search.hwnd == dialog) draw_labels();
      map_redraw(0);
      return TRUE;
    }
    case WM_CLOSE:
      if (HWND main = game_main_window()) PostMessageA(main, BTMM_DISP_RECONNOIT_END, 0, 0);
      // A modeless dialog is ended with DestroyWindow, not EndDialog; WM_DESTROY is handled inside
      // this call.
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      g_search.picture.Close(&g_search_place);
      // The record and the modeless slot are cleared only if they still name this window, so that
      // another window's entry survives.
      if (g_search.rs && g_search.rs->hWndInput == dialog) g_search.rs->hWndInput = nullptr;
      if (modeless_dialog_get() == dialog) modeless_dialog_set(nullptr);
      g_search.rs = nullptr;
      g_search.hwnd = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Returns 0 without touching the record when one status window is already open. Otherwise the
// record's mission becomes MIS_SEARCH, which the fleet's sector dialog checks before it accepts a
// click.
int WindowSearchEnemy(HWND owner, rute_set_st* rs) {
  (void)owner;
  if (rs == nullptr || g_search.hwnd != nullptr) return 0;
  rs->mission = MIS_SEARCH;
  SEARCH_PARAM param{0, rs};
  HWND made = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_SEARCH_ENEMY), game_main_window(), DlgSearchEnemy,
                                 reinterpret_cast<LPARAM>(&param));
  // WM_INITDIALOG runs inside CreateDialogParamA, so param.result is final here.
  if (param.result == 0) {
    MessageBoxA(game_main_window(), "CreateDialogParam(IDD_SEARCH_ENEMY) == FALSE", "WindowSearchEnemy", MB_OK);
    if (made && IsWindow(made)) DestroyWindow(made);
    return 0;
  }
  if (made != rs->hWndInput)
    MessageBoxA(game_main_window(), "hDlg != rute_set_st->imp_hWnd", "WindowSearchEnemy", MB_OK);
  return param.result;
}

HWND search_enemy_window() { return g_search.hwnd; }

// ---- a sector's formation list -------------------------------------------------------

namespace {

// The fleet list's rows of entries (x 6-372).
constexpr int kListTop[3] = {47, 66, 85};

// One dialog for both kinds of unit: fleet_ selects the data, picture, buttons and title. The slot
// is looked up again at each use, so no pointer into the campaign data is kept. The caller must
// have checked unit and sector, since Slot does not.
class ClsDlgSearchList {
 public:
  ClsDlgSearchList(bool fleet, int unit, int sector) : fleet_(fleet), unit_(unit), sector_(sector) {}
  int Run(HWND owner);

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
  BOOL OnInit(HWND dialog);
  void Draw();
  void DrawBase(HDC dc);
  void DrawFleet(HDC dc);
  const SCOUT_SLOT& Slot() const {
    return fleet_ ? campaign().tf[0][unit_].scout[sector_] : bs_data_get(unit_).scout[sector_];
  }

  bool fleet_;
  int unit_;
  int sector_;
  // 1 keeps the formation; it becomes 0 only when the disband question is answered with yes.
  int result_ = 1;
  int selected_ = 0;
  HWND hwnd_ = nullptr;
  ClsPictureDlg picture_;
  // Static, so the window place outlives a single list and is shared by the base and fleet forms.
  static DlgPlaceMemory place_;
};
DlgPlaceMemory ClsDlgSearchList::place_;

long long entry_gas(const AF_MEMBER& m) { return equ_entry_gas(m); }
// Gives 0 for an invalid type or an equipment index outside 0-4, which would otherwise read past
// the type's table.
int entry_range(const AF_MEMBER& m) {
  return af_valid_type(m.type) && m.equip_val >= 0 && m.equip_val < 5 ? ac_type_get(0, m.type).eqd[m.equip_val].range
                                                                        : 0;
}

// Shows only the first entry of the slot, followed by the figures of the base. An empty slot
// leaves the upper part blank.
void ClsDlgSearchList::DrawBase(HDC dc) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(Slot(), &n);
  if (n > 0) {
    dlg_text(dc, ac_name(m[0].type), 12, 8, 48);
    dlg_num(dc, entry_range(m[0]), 5, 113, 48);
    for (int c = 0; c < 4; ++c) dlg_num(dc, m[0].by_class[c], 4, 161 + 40 * c, 48);
    dlg_num(dc, m[0].total, 4, 321, 48);
    dlg_num(dc, entry_gas(m[0]), 4, 361, 48);
    // With one entry listed, the total line repeats that entry's fuel.
    dlg_num(dc, entry_gas(m[0]), 4, 112, 69);
  }
  const BS_DATA& b = bs_data_get(unit_);
  dlg_text(dc, b.name, 16, 104, 94);
  dlg_num(dc, b.af_cap, 4, 24, 136);
  dlg_num(dc, b.af_cap_full, 4, 64, 136);
  if (supply_on())
    dlg_num(dc, b.stock[GOODS_GASOLINE], 6, 104, 136);
  else
    dlg_text(dc, "------", 6, 104, 136);
  dlg_num(dc, bs_repair_budget_get(unit_), 6, 160, 136);
  // Adds up the first count of each used stack; type 255 marks an empty one.
  long long ready = 0;
  for (const AC_STACK& s : b.ac)
    if (s.type != 255) ready += s.count[0];
  dlg_num(dc, ready, 5, 216, 136);
  dlg_num(dc, ac_stack_total(b.ac), 5, 264, 136);
}

// Lists up to three entries and, below them, details of the ship that supplies the selected one.
void ClsDlgSearchList::DrawFleet(HDC dc) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(Slot(), &n);
  long long gas = 0;
  for (int i = 0; i < n && i < 3; ++i) {
    // Text lies one pixel below the row tops in kListTop: 48, 67 and 86 against 47, 66 and 85.
    const int y = 48 + 19 * i;
    const int ship = m[i].belong_ship_val;
    dlg_text(dc, ac_name(m[i].type), 12, 8, y);
    if (ship >= 0 && ship < SHIP_MAX) dlg_text(dc, ship_data_get(0, ship).name, 16, 112, y);
    dlg_num(dc, entry_range(m[i]), 5, 248, y);
    dlg_num(dc, m[i].total, 4, 296, y);
    dlg_num(dc, entry_gas(m[i]), 4, 336, y);
  }
  // The sum runs over all entries, including those beyond the three rows.
  for (int i = 0; i < n; ++i) gas += entry_gas(m[i]);
  dlg_num(dc, gas, 4, 112, 107);
  const bool supply = supply_on();
  // With an empty list selected_ is still 0, so the test against n keeps m[0] from being read and
  // -1 skips the ship details.
  const int ship = selected_ < n ? m[selected_].belong_ship_val : -1;
  if (ship >= 0 && ship < SHIP_MAX) {
    const SHIP_DATA& sh = ship_data_get(0, ship);
    dlg_text(dc, sh.name, 20, 104, 132);
    const int cls = static_cast<int>(sh.get_class());
    const bool boat = sh.get_ship_type() == KIND_SUBMARINE;
    // For a submarine or a class index beyond the table only the ship's name is drawn.
    if (!boat && cls < SHIP_CLASS_MAX) {
      const SHIP_CLASS& c = ship_class_get(0, cls);
      dlg_text(dc, campaign().ship_doc[0][cls].name, 20, 8, 174);
      dlg_num(dc, sh.get_NOW_STEP(), 3, 176, 174);
      dlg_num(dc, c.size, 3, 208, 174);
      if (supply) {
        dlg_num(dc, sh.get_gasoline(), 4, 240, 174);
        dlg_num(dc, c.gas_capacity, 4, 280, 174);
      } else {
        dlg_text(dc, "----", 4, 240, 174);
        dlg_text(dc, "----", 4, 280, 174);
      }
      dlg_num(dc, c.repair_capacity, 4, 320, 174);
    }
  }
  if (supply) {
    long long cargo = 0;
    // Follows the linked list of ships from the force's third list head until an index leaves the
    // valid range, adding cargo only where it is gasoline.
    for (int s = campaign().tf[0][unit_].list_head[2]; s >= 0 && s < SHIP_MAX; s = ship_link_get(0, s).next)
      if (ship_data_get(0, s).cargo_goods() == GOODS_GASOLINE) cargo += ship_data_get(0, s).cargo;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", cargo);
    dlg_text(dc, text, 10, 200, 194);
  } else {
    dlg_text(dc, "----", 4, 200, 196);
  }
  if (selected_ < n) dlg_invert(dc, RECT{6, kListTop[selected_], 373, kListTop[selected_] + 18});
}

void ClsDlgSearchList::Draw() {
  {
    DlgBackCanvas dc(picture_, true);
    if (!dc) return;
    if (fleet_)
      DrawFleet(dc);
    else
      DrawBase(dc);
  }
  picture_.Invalidate();
}

BOOL ClsDlgSearchList::OnInit(HWND dialog) {
  hwnd_ = dialog;
  SetDlgItemTextA(dialog, IDC_SLIST_DISBAND, "編隊解散");
  const SIZE size = picture_.Open(dialog, fleet_ ? "com13f.bmp" : "com13b.bmp");
  place_.Place(dialog, size);
  if (fleet_) {
    picture_.Button(IDC_SLIST_CLOSE, "BTN_CLOSE02.BMP", 28, 224, 144, 24);
    picture_.Button(IDC_SLIST_DISBAND, "COM13F_BTN01.BMP", 216, 224, 144, 24);
  } else {
    picture_.Button(IDC_SLIST_CLOSE, "BTN_CLOSE01.BMP", 188, 184, 96, 24);
    picture_.Button(IDC_SLIST_DISBAND, "COM13B_BTN01.BMP", 300, 184, 96, 24);
  }
  char title[64];
  if (fleet_)
    std::snprintf(title, sizeof title, "%s 第%d索敵編隊", campaign().tf[0][unit_].name, sector_ + 1);
  else
    std::snprintf(title, sizeof title, "%s 第%2d索敵編隊", bs_data_get(unit_).name, sector_ + 1);
  SetWindowTextA(dialog, title);
  Draw();
  return TRUE;
}

// The object behind the open list. Run passes this pointer to dlg_run_modal, because Proc is
// static and has no object of its own.
ClsDlgSearchList* g_list = nullptr;

INT_PTR CALLBACK ClsDlgSearchList::Proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return g_list ? g_list->OnInit(dialog) : dlg_param_missing(dialog, "DlgSearchList():WM_INITDIALOG");
  ClsDlgSearchList* self = g_list;
  // hwnd_ is set in OnInit, so earlier messages and those for another window are left alone.
  if (self == nullptr || self->hwnd_ != dialog) return FALSE;
  if (dlg_picture_message(dialog, msg, lparam, self->picture_, &place_)) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP: {
      // The base form shows a single entry, so there is nothing to select.
      if (!self->fleet_) return TRUE;
      const POINT p = dlg_mouse_point(lparam);
      int n = 0;
      scout_entries(self->Slot(), &n);
      // A row is 18 pixels high with one free pixel below it: y = 70 lies in 66-83 and selects row
      // 1, provided there are at least two entries.
      for (int r = 0; r < 3; ++r)
        if (p.x >= 6 && p.x <= 372 && p.y >= kListTop[r] && p.y <= kListTop[r] + 17 && r < n) {
          self->selected_ = r;
          self->Draw();
        }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SLIST_CLOSE:
          self->result_ = 1;
          EndDialog(dialog, 1);
          return TRUE;
        case IDC_SLIST_DISBAND:
          // Any answer other than yes leaves the list open with result_ unchanged.
          if (WindowUNION(dialog, "編隊を解散します。よろしいですか？", nullptr, 1) == kUnionYes) {
            self->result_ = 0;
            EndDialog(dialog, 1);
          }
          return TRUE;
        case IDCANCEL:
          PostMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      // Closing by the window's box or by IDCANCEL, which posts this message, keeps the formation.
      self->result_ = 1;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

int ClsDlgSearchList::Run(HWND owner) {
  const INT_PTR r = dlg_run_modal(g_list, *this, IDD_SEARCH_LIST, owner, Proc);
  if (r == 0 || r == -1) return 0;
  return result_;
}

}  // namespace

int WindowSearchListB(HWND owner, int base, int sector) {
  // Both indices are checked here because the dialog uses them directly on the campaign arrays.
  if (base < 0 || base >= BASE_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return 0;
  ClsDlgSearchList dlg(false, base, sector);
  return dlg.Run(owner);
}

int WindowSearchListF(HWND owner, int fleet, int sector) {
  if (fleet < 0 || fleet >= TF_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return 0;
  ClsDlgSearchList dlg(true, fleet, sector);
  return dlg.Run(owner);
}
