// The base list (IDD_BASE_LIST, "根拠地一覧"): every Japanese-held base with
// five tabs of figures, sortable by any column, the aircraft and ships of
// the selected base with their data sheets, and "直行" that returns the
// base for the main screen to open its command dialog.
#pragma once

#include "platform/win32.h"
#include "records.h"

struct BASE_LIST_PARAM {
  i32 count;
  i32 bases[BASE_MAX];   // display order
  i32 chosen;            // -1 until the player chooses
  i32 ship_count;        // ships of the selected base
  i32 ships[SHIP_MAX];
  i32 stack_count;       // occupied aircraft stacks of the selected base
  i32 side;              // 0 Japanese view, 1 Allied view
};

// The chosen base, or -1 when the player closed the list without one.
int WindowBaseList(HWND owner);

INT_PTR CALLBACK DlgBaseList(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
