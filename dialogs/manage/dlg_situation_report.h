// The situation report (IDD_JYOUSEI, "情勢"): the three news pages (the
// Soviet entry probability, the European war, the Allied news) in
// read-only boxes, and the base counts that decide the campaign with the
// victory limit and the final turn.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

struct JYOUSEI_PARAM {
  const char* page[3];
};

// The third page as the box shows it: five 60-byte lines, each followed
// by CR LF.
std::string news_page_lines(const char* page);
// The base counts: rows (held, lost) for all bases, major bases and
// appearing bases.
struct BASE_COUNTS {
  int held[3];
  int other[3];
};
BASE_COUNTS situation_counts();
// The final-turn line and, where the scenario has one, the victory-limit
// line (first), as drawn.
std::vector<std::string> situation_turn_lines();

int WindowCOM06(HWND owner);

INT_PTR CALLBACK DlgCOM06(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
