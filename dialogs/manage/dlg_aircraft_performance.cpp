/*
 * Supplies the aircraft rows of the shared performance table: build fills g_list for one side, and
 * draw_row and open then index it without a bounds check, so build has to run first.
 */
#include <vector>

#include "campaign_state.h"
#include "dlg_aircraft_data.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "names.h"
#include "perf_tables.h"
#include "resource_ids.h"
#include "sheet_rules.h"

namespace {

std::vector<AC_ENTRY> g_list;
int g_side = 0;

int build(int side) {
  g_side = side;
  g_list = ac_list_build(side);
  return static_cast<int>(g_list.size());
}

void draw_row(HDC dc, int i, int y) {
  const AC_ENTRY& e = g_list[static_cast<std::size_t>(i)];
  dlg_text(dc, e.category >= 0 && e.category < 13 ? ac_category_names[e.category] : "", 14, 29, y);
  dlg_text(dc, field_text(ac_type_get(g_side, e.type).name).c_str(), 12, 149, y);
}

// The table opens the sheet browsing: previous and next step through the
// type numbers.
void open(HWND owner, int side, int i) { WindowDAT03(owner, side, g_list[static_cast<std::size_t>(i)].type, 1); }

const PERF_TABLE kTable{IDD_ICH08, "DlgICH08", "航空機性能表", "ICH08.bmp", 250, build, draw_row, open, true};

}  // namespace

int& ich08_side() {
  static int side = 0;
  return side;
}

// The side that perf_table_run returns is kept in ich08_side and passed in again at the next
// opening.
void WindowICH08(HWND owner) { ich08_side() = perf_table_run(kTable, owner, ich08_side()); }
