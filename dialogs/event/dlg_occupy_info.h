// The list of the operation requests announced so far (IDD_OCCUPY_INFO,
// "作戦要請"), opened from the main screen's menu and the developer panel:
// up to ten requests in table order with their turns, target base and
// reward; those that can still be met in white, the others grey.
#pragma once

#include <string>
#include <vector>

#include "dlg_picture.h"
#include "events.h"
#include "platform/win32.h"

// One row of the list as the dialog draws it.
struct OCCUPY_ROW {
  int record;          // index in the occupation table
  int first_turn;
  int last_turn;
  std::string base;    // the target base's name
  std::string reward;  // the first technology the request changes, or "なし"
  int change;          // its change, 0 when none
  bool open;           // white: in its scenario and turn window, target still Allied
};

// The rows: requests whose counter is not 0, in table order, at most ten.
// Nothing is drawn from the random generator: whether a request is still
// open looks at its scenario, its turn window and its target only.
std::vector<OCCUPY_ROW> occupy_info_rows();

// Runs the list modally on the owner; the dialog's result (IDOK by its
// button, IDCANCEL when closed otherwise).
int WindowOccupyInfo(HWND owner);
