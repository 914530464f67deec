/*
 * Supplies the ship half of the performance table: its rows are a side's classes, and opening a
 * row shows the class data sheet. The callbacks in kTable share g_list and g_side, so build must
 * run before a row is drawn or opened.
 */
#include <vector>

#include "dlg_kit.h"
#include "dlg_ship_data.h"
#include "helpers.h"
#include "names.h"
#include "perf_tables.h"
#include "resource_ids.h"
#include "sheet_rules.h"

namespace {

std::vector<CLASS_ENTRY> g_list;
int g_side = 0;

int build(int side) {
  g_side = side;
  g_list = class_list_build(side);
  // Rows past the 120th are cut off, and the returned count matches the shortened list.
  if (g_list.size() > 120) g_list.resize(120);
  return static_cast<int>(g_list.size());
}

void draw_row(HDC dc, int i, int y) {
  const CLASS_ENTRY& e = g_list[static_cast<std::size_t>(i)];
  const char* type = e.kind == 3 ? "潜水艦" : e.type >= 0 && e.type < 13 ? ship_type_names[e.type] : "";
  dlg_text(dc, type, 8, 29, y);
  dlg_text(dc, field_text(class_doc_get(g_side, e.kind, e.cls).name).c_str(), 14, 101, y);
}

void open(HWND owner, int side, int i) {
  const CLASS_ENTRY& e = g_list[static_cast<std::size_t>(i)];
  ship_sheet_open(owner, side, e.kind == 3 ? 1 : 0, e.cls, -1);
}

const PERF_TABLE kTable{IDD_ICH07, "DlgICH07", "艦船性能表", "ICH07.bmp", 218, build, draw_row, open, false};

}  // namespace

// Keeps the side between runs: WindowICH07 starts from it and stores the side perf_table_run
// returns.
int& ich07_side() {
  static int side = 0;
  return side;
}

void WindowICH07(HWND owner) { ich07_side() = perf_table_run(kTable, owner, ich07_side()); }
