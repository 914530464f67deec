// Drawing shared by the air-formation dialogs: figures right-aligned in
// 8-pixel cells (asterisks when they do not fit), texts in cells, the
// mission and weather heading, and the inverted hover cell.
#pragma once

#include "platform/win32.h"

void af_num(HDC dc, long long value, int cells, int x, int y, COLORREF colour = RGB(255, 255, 255));
void af_text(HDC dc, const char* text, int cells, int x, int y, COLORREF colour = RGB(255, 255, 255));
// Mission name at (64, 3); with the weather rule the weather name at
// (160, 3) and the lowest level allowed (index + 1, 5 for nobody) at
// (296, 3), else "オフ" at (160, 3) and (284, 3).
void af_heading(HDC dc, int mission, int weather, int level_index);
// The weather's name ("晴れ" .. "嵐").
const char* af_weather_name(int code);
void af_invert(HDC dc, const RECT& r);
