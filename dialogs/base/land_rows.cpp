/*
 * Draws a formation's entries as rows 18 pixels apart, taking each origin ship's name from
 * land_ship_name.
 */
#include "land_rows.h"

#include <cstring>
#include <string>

#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_kit.h"
#include "helpers.h"

const char* land_ship_name(int ship) {
  // One buffer serves every call, so the pointer holds only until the next call.
  static std::string name;
  if (ship < 0 || ship >= SHIP_MAX) return "------";
  const SHIP_DATA& s = ship_data_get(0, ship);
  name = field_text(s.name);
  return name.c_str();
}

void land_entry_rows(HDC dc, int formation, int first, int x, int y, int ship_x, int total_x) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(0, formation), &n);
  for (int r = 0; m && r < 16 && first + r < n; ++r) {
    const AF_MEMBER e = m[first + r];
    // A bad type leaves its row blank; later rows keep their place.
    if (e.type < 0 || e.type >= AC_TYPE_MAX) continue;
    const AC_TYPE& t = ac_type_get(0, e.type);
    const int ry = y + 18 * r;
    dlg_text(dc, field_text(t.name).c_str(), 12, x, ry);
    dlg_text(dc, land_ship_name(e.belong_ship_val), 6, ship_x, ry);
    dlg_num(dc, e.total, 3, total_x, ry);
  }
}
