#include "formation_drawing.h"

#include "af_form_rules.h"
#include "campaign_state.h"
#include "dlg_kit.h"

void af_text(HDC dc, const char* text, int cells, int x, int y, COLORREF colour) {
  dlg_text(dc, text ? text : "", cells, x, y, colour, 16);
}

void af_num(HDC dc, long long value, int cells, int x, int y, COLORREF colour) { dlg_num(dc, value, cells, x, y, colour, 16); }

const char* af_weather_name(int code) {
  static const char* const names[9] = {"晴れ", "雨", "大雨", "スコール", "霧", "雪", "吹雪", "台風", "嵐"};
  return code >= 0 && code < 9 ? names[code] : "？？";
}

void af_heading(HDC dc, int mission, int weather, int level_index) {
  af_text(dc, af_mission_name(mission), 4, 64, 3);
  if (campaign().level.weather == 1) {
    af_text(dc, af_weather_name(weather), 8, 160, 3);
    af_num(dc, level_index < 0 ? 5 : level_index + 1, 1, 296, 3);
  } else {
    af_text(dc, "オフ", 4, 160, 3);
    // The word is four cells where the level's figure is one: it starts
    // closer to 練度 so that it ends before the distance label of the
    // narrowest heading (the fleet sortie's, at 320).
    af_text(dc, "オフ", 4, 284, 3);
  }
}

void af_invert(HDC dc, const RECT& r) {
  RECT x = r;
  InvertRect(dc, &x);
}
