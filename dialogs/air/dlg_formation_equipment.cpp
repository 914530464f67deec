/*
 * Edits how many aircraft of each crew level one stack gives to a formation or a search sector, in
 * up to two loadout entries. Execute stores the request, equ_param_init turns it into setup_, and
 * Run opens the dialog only if that did not refuse. Each count entered goes through the equ_ rules
 * straight into the entries and is followed by a redraw, so closing has nothing left to store or
 * undo. The static Proc finds the object through instance_.
 */
#include "dlg_formation_equipment.h"

#include <cstdio>

#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "formation_drawing.h"
#include "dlg_modal.h"
#include "dlg_picture.h"
#include "number_input.h"
#include "narration.h"
#include "resource_ids.h"
#include "dlg_aircraft_data.h"
#include "window_message.h"

namespace {

DlgPlaceMemory g_place;
const int kCellX[4] = {68, 108, 148, 188};

// Cells 0 to 3 are the main entry's line and 4 to 7 the second entry's. Cell 6 is column 2 of the
// lower line: (148, 206, 186, 223).
RECT cell_rect(int cell) {
  const int top = cell < 4 ? 187 : 206;
  const int x = kCellX[cell % 4];
  return RECT{x, top, x + 38, top + 17};
}

}  // namespace

int equ_cell_hit(int x, int y) {
  for (int c = 0; c < 8; ++c) {
    const RECT r = cell_rect(c);
    // All four edges count as inside: cell 0 takes x 68 to 106, cell 1 starts at 108, and a point
    // at 107 hits neither.
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return c;
  }
  return -1;
}

ClsDlgCOM03EQU* ClsDlgCOM03EQU::instance_ = nullptr;

// Making or destroying an object clears the shared pointer, so only one may be in use at a time: a
// second one would cut an open dialog off from its state.
ClsDlgCOM03EQU::ClsDlgCOM03EQU() { instance_ = nullptr; }
ClsDlgCOM03EQU::~ClsDlgCOM03EQU() { instance_ = nullptr; }

bool ClsDlgCOM03EQU::ParamInit() {
  // Null means accepted. An empty text refuses silently, and other texts are narrated or shown in
  // a message, as the set-up asks.
  const char* refusal = equ_param_init(setup_, rs_, pct_, stack_, ship_, sector_);
  if (refusal == nullptr) return true;
  if (*refusal) {
    if (setup_.narrated)
      narration(10, refusal, nullptr);
    else
      WindowMessage(refusal, 0, 1, nullptr, nullptr);
  }
  return false;
}

void ClsDlgCOM03EQU::CountOthers() { equ_count_others(setup_); }

int ClsDlgCOM03EQU::Run(HWND owner) {
  owner_ = owner;
  result_ = 0;
  if (!ParamInit()) return -1;
  hover_ = -1;
  ClsPictureDlg picture;
  // The picture is local to this call, so the pointer holds only while the modal loop runs and is
  // reset right after it.
  picture_ = &picture;
  dlg_run_modal(instance_, *this, IDD_COM03EQU, owner, Proc);
  picture_ = nullptr;
  return result_;
}

int ClsDlgCOM03EQU::Execute(HWND owner, rute_set_st* rs, int pct, int stack, int ship) {
  rs_ = rs;
  pct_ = pct == -1 ? 100 : pct;
  stack_ = stack;
  ship_ = ship;
  sector_ = -1;
  return Run(owner);
}

// Hides the base Execute instead of overriding it, and the parameter types are the same. Called
// through the base class, the sector would be taken as the percentage, so call it on this type.
int ClsDlgCOM03SEQU::Execute(HWND owner, rute_set_st* rs, int sector, int stack, int ship) {
  rs_ = rs;
  pct_ = 100;
  stack_ = stack;
  ship_ = ship;
  sector_ = sector;
  return Run(owner);
}

void ClsDlgCOM03EQU::InputCount(HWND owner, int level, int entry) {
  AF_MEMBER* e = equ_entry(setup_, entry);
  if (e == nullptr) return;
  // The input starts from the present count and is limited by equ_count_max. Only a return of 1
  // stores the new value; otherwise the entry stays as it was.
  int value = e->by_class[level];
  ClsDlgSuujiInp input;
  if (WindowSuujiInp(&input, owner, &value, static_cast<unsigned>(equ_count_max(setup_, entry, level))) == 1)
    equ_set_count(setup_, entry, level, value);
}

void ClsDlgCOM03EQU::Draw(HWND window) {
  (void)window;
  const EQU_SETUP& s = setup_;
  // Where the campaign level does not keep account of crews or supply, dashes stand in place of
  // the numbers.
  const bool crews = campaign().level.aircrew == 1;
  const bool supply = campaign().level.supply == 1;
  {
    DlgBackCanvas dc(*picture_, true);
    if (!dc) return;
    af_heading(dc, s.mission, s.weather, s.lowest >= 4 ? -1 : s.lowest);
    const char* origin = s.organize_kind == 0 ? bs_data_get(s.origin).name : ship_data_get(0, s.ship).name;
    af_text(dc, origin, 16, 64, 25);
    af_text(dc, ac_name(s.type), 12, 256, 25);
    int route = 0;
    // A search sector has no formation route, so the route is not drawn and the loadout ranges are
    // not measured against it.
    if (!s.search) {
      route = af_data_get(0, s.formation).full_range;
      af_num(dc, route, 5, 192, 47);
    }
    af_num(dc, s.pct, 3, 320, 47);
    const AC_TYPE& t = ac_type_get(0, s.type);
    auto loadout_row = [&](int k, int y) {
      const EQD& q = t.eqd[k];
      af_text(dc, af_loadout_label(k), 6, 16, y);
      af_num(dc, q.weapon, 4, 72, y);
      af_num(dc, q.weapon_count, 4, 112, y);
      af_num(dc, q.attack3, 4, 152, y);
      // A loadout that cannot cover the route is red: with a route of 300 a range of 250 is red,
      // while 300 itself is still white.
      af_num(dc, q.range, 5, 192, y, !s.search && q.range < route ? RGB(255, 0, 0) : RGB(255, 255, 255));
      af_num(dc, q.gas, 4, 256, y);
      af_num(dc, static_cast<i8>(q.grade), 4, 296, y);
    };
    // Picks the loadout row that suits the mission. Only row 2 has an alternative, row 3, drawn
    // beneath it.
    const int shown = s.search ? 4 : s.mission == 0 ? 0 : s.mission == 2 ? 1 : 2;
    loadout_row(shown, 87);
    if (shown == 2) loadout_row(3, 106);
    const AF_MEMBER* e[2] = {equ_entry(s, 0), equ_entry(s, 1)};
    long long used_aircraft = 0, used_gas = 0;
    for (const AF_MEMBER* m : e)
      if (m) used_aircraft += m->total, used_gas += equ_entry_gas(*m);
    for (int c = 0; c < 4; ++c) {
      // The upper line shows what the other users leave, the lower one what remains after this
      // stack's entries. With 20 crews, 5 used elsewhere and entries of 6 and 4, that is 15 above
      // and 5 below. Capacity and gasoline below follow the same pattern.
      const long long avail = s.crews[c] - s.other_crews[c];
      long long left = avail;
      for (const AF_MEMBER* m : e)
        if (m) left -= m->by_class[c];
      if (crews) {
        af_num(dc, avail, 4, 72 + 40 * c, 167);
        af_num(dc, left, 4, 72 + 40 * c, 228);
      } else {
        af_text(dc, "----", 4, 72 + 40 * c, 167);
        af_text(dc, "----", 4, 72 + 40 * c, 228);
      }
    }
    af_num(dc, s.capacity - s.other_aircraft, 6, 232, 167);
    af_num(dc, s.capacity - s.other_aircraft - used_aircraft, 6, 232, 228);
    if (supply) {
      af_num(dc, s.gas - s.other_gas, 6, 288, 167);
      af_num(dc, s.gas - s.other_gas - used_gas, 6, 288, 228);
    } else {
      af_text(dc, "------", 6, 288, 167);
      af_text(dc, "------", 6, 288, 228);
    }
    af_num(dc, s.serviceable, 4, 344, 167);
    af_num(dc, s.serviceable - used_aircraft, 4, 344, 228);
    for (int k = 0; k < 2; ++k) {
      // The second entry can be missing; its line then stays empty.
      if (e[k] == nullptr) continue;
      const int y = k == 0 ? 188 : 207;
      af_text(dc, af_loadout_label(e[k]->equip_val), 6, 16, y);
      for (int c = 0; c < 4; ++c) af_num(dc, e[k]->by_class[c], 4, 72 + 40 * c, y);
      af_num(dc, e[k]->total, 6, 232, y);
      if (supply)
        af_num(dc, equ_entry_gas(*e[k]), 6, 288, y);
      else
        af_text(dc, "------", 6, 288, y);
      af_num(dc, e[k]->total, 4, 344, y);
    }
    if (hover_ >= 0) {
      RECT r = cell_rect(hover_);
      // equ_cell_hit counts the right and bottom edges as inside, while a Windows rectangle leaves
      // them out, hence the extra pixel.
      r.right += 1;
      r.bottom += 1;
      af_invert(dc, r);
    }
  }
  picture_->Invalidate();
}

BOOL ClsDlgCOM03EQU::OnInit(HWND dialog) {
  const SIZE size = picture_->Open(dialog, "COM03E1.bmp");
  g_place.Place(dialog, size);
  ShowWindow(GetDlgItem(dialog, IDC_EQU_CLEAR_CLOSE), SW_HIDE);
  picture_->Button(IDC_EQU_DECIDE, "btn_decision01.bmp", 304, 244, 96, 24);
  picture_->Button(IDC_EQU_CLEAR, "btn_clear01.bmp", 200, 244, 96, 24);
  picture_->Button(IDC_EQU_SHEET, "com03e1_btn01.bmp", 96, 244, 96, 24);
  SetWindowTextA(dialog, "装備・機数設定");
  Draw(dialog);
  return TRUE;
}

void ClsDlgCOM03EQU::OnClick(HWND dialog, int x, int y) {
  const int cell = equ_cell_hit(x, y);
  if (cell < 0) return;
  // Cell 6 gives entry 1 and level 2.
  const int entry = cell / 4, level = cell % 4;
  if (entry == 1 && equ_entry(setup_, 1) == nullptr) return;
  if (const char* refusal = equ_cell_refusal(setup_, level)) {
    WindowMessage(refusal, 0, 1, nullptr, dialog);
    return;
  }
  InputCount(dialog, level, entry);
  // Draw subtracts the other users' figures, so they are counted again before it runs.
  CountOthers();
  Draw(dialog);
}

INT_PTR CALLBACK ClsDlgCOM03EQU::Proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM03EQU* self = instance_;
  if (self == nullptr) return FALSE;
  if (dlg_picture_message(dialog, msg, lparam, *self->picture_, &g_place)) return TRUE;
  switch (msg) {
    case WM_INITDIALOG:
      return self->OnInit(dialog);
    case WM_MOUSEMOVE: {
      int cell = equ_cell_hit(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      // Without a second entry its cells are not lit, matching OnClick, which ignores them.
      if (cell >= 4 && equ_entry(self->setup_, 1) == nullptr) cell = -1;
      if (cell != self->hover_) {
        self->hover_ = cell;
        self->Draw(dialog);
      }
      return TRUE;
    }
    case WM_LBUTTONUP:
      self->OnClick(dialog, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_EQU_CLEAR:
          equ_clear(self->setup_);
          self->Draw(dialog);
          return TRUE;
        case IDC_EQU_CLEAR_CLOSE:
          equ_clear(self->setup_);
          SendMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        // Deciding and cancelling are the same here, because the counts were stored as they were
        // entered.
        case IDC_EQU_DECIDE:
        case IDCANCEL:
          SendMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        case IDC_EQU_SHEET:
          WindowDAT03(dialog, 0, self->setup_.type, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      self->result_ = 0;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

int RunDlgCOM03EQU(HWND owner, rute_set_st* rs, int pct, int stack, int ship) {
  ClsDlgCOM03EQU dlg;
  return dlg.Execute(owner, rs, pct, stack, ship);
}

int RunDlgCOM03SEQU(HWND owner, rute_set_st* rs, int sector, int stack, int ship) {
  ClsDlgCOM03SEQU dlg;
  return dlg.Execute(owner, rs, sector, stack, ship);
}
