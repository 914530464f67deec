// The three read-only lists of the main screen's buttons: the fleet list
// (IDD_ICH03, "艦隊一覧"), the own-ship list (IDD_ICH04, "自軍艦船一覧")
// and the transport-route list (IDD_ICH05, "輸送航路一覧").
#pragma once

#include "platform/win32.h"
#include "records.h"

struct ICH03_PARAM {
  i32 count;
  struct {
    i32 fleet;
    i32 submarine;
  } entry[TF_MAX];
};
struct ICH04_PARAM {
  i32 count;
  i32 ships[SHIP_MAX];
};
struct ICH05_PARAM {
  i32 count;
  i32 fleets[15];
};

// The fleet clicked: task force 0-14, 15 + n for submarine fleet n, or -1.
// With no fleet formed it says so and returns -1.
int WindowICH03(HWND owner);
// The ship clicked, or -1; with no ship afloat the same message.
int WindowICH04(HWND owner);
// The routes of the transport fleets; with none formed it says so.
void WindowICH05(HWND owner);

INT_PTR CALLBACK DlgICH03(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgICH04(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgICH05(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
