// The air-battle screens: the air attack on a fleet (DlgBAT06), the five
// base strikes (the airfield's ClsDlgBAT10 object, DlgBAT11-14), the
// interception (DlgBAT15) and the search planes' attack on a submarine
// fleet (DlgBAT20). The openers WindowBAT06 and WindowBAT10-15 are
// declared in battle_openers.h.
#pragma once

#include "battle_openers.h"
#include "platform/win32.h"
#include "records.h"

// The fleet table of the fleet-attack panel, drawn into the work picture
// through `background` (the frame's context); also redrawn by the bombing.
void bat_tf_state_draw(HWND window, HDC background, int tf, int side);
// The submarine list of the search-plane screen; also redrawn by the
// bombing after a sinking.
void bat20_sf_draw(HWND window, HDC background, int fleet, int side);

// The search planes of a sector (n member entries of `side`) found
// submarine fleet sf of the other side: the screen opens when an entry
// carries a weapon.
void WindowBAT20(int side, int count, AF_MEMBER* members, int sf);

INT_PTR CALLBACK DlgBAT06(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT11(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT12(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT13(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT14(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT15(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT20(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The airfield strike's dialog object: built on WindowBAT10's stack, it
// receives its messages through the static pointer to the current object.
class ClsDlgBAT10 {
 public:
  ClsDlgBAT10(int formation, int base, int side);
  ~ClsDlgBAT10();
  ClsDlgBAT10(const ClsDlgBAT10&) = delete;
  ClsDlgBAT10& operator=(const ClsDlgBAT10&) = delete;

  // Runs the dialog modally on IDD_BAT06 owned by `owner`.
  INT_PTR DoModal(HWND owner);
  static INT_PTR CALLBACK DlgProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

  BOOL OnInitDialog(HWND hwnd);
  void OnPaint();
  void OnDestroy();
  void OnClick();
  void Run();

  static ClsDlgBAT10* current;

  HWND owner = nullptr;
  RECT explosion_area{0, 0, 0, 0};
  int origin[2] = {0, 0};
  int size[2] = {640, 526};
  int formation = 0, base = 0, side = 0;
};
