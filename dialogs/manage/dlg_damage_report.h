// The damage and war-results report (IDD_SONNGAI, "損害／戦果報告"): the
// ships, aircraft, aircrew and land units each side lost this month or in
// the whole war, and two spoken judgements of the month. Opened at every
// month change before the month's figures are cleared, and from the menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "records.h"

// The weighted sum of a side's losses in one record.
int loss_score(const LOSS_STAT& loss);
// The clips that judge a month: first the Allied score, then the Japanese;
// the list ends at the first missing name (so no Allied losses: nothing).
std::vector<std::string> sonngai_voices(int japanese_score, int allied_score);

// Runs the report; returns its result (1).
int WindowSonngai(HWND owner);

INT_PTR CALLBACK DlgSonngai(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
