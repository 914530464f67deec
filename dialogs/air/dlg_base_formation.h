// The formation dialog IDD_AIR_FORMATION ("飛行隊編成"): from a base
// (WindowMFB / DlgMFB) after the route input or for an interception.
#pragma once

#include "platform/win32.h"
#include "route_record.h"

// Sets the record's flight condition from the weather at the base, runs
// the dialog and, once launched with the movie switch on, the sortie clip.
// 1 when the formation was launched, else 0.
int WindowMFB(HWND owner, int pct, rute_set_st* rs);

// The parameter block of DlgMFB.
struct MFB_PARAM {
  int result;
  i16 pct;  // -1 no limit
  rute_set_st* rs;
};
INT_PTR CALLBACK DlgMFB(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);

// The picture's offset in the client area (0, 0: the client area is the
// picture) and the background.
constexpr int MFB_WIDTH = 552;
constexpr int MFB_HEIGHT = 420;
