/*
 * Lets the player pick one of side 0's fleets from a scrolling table of ship counts, strengths and
 * whereabouts. WindowICH03 copies the entries from fleet_list_build into a parameter block, gives
 * a PickList one callback to draw a row and one to turn a clicked row into a result, and runs the
 * dialog modally. DlgICH03 forwards its messages to the shared pick-list handler together with
 * g_st. Both callbacks refer to the block on WindowICH03's stack, so the list must not outlive
 * that call.
 */
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_lists.h"
#include "helpers.h"
#include "list_rules.h"
#include "pick_list.h"
#include "resource_ids.h"
#include "sheet_rules.h"
#include "ship_list.h"
#include "window_message.h"

namespace {

constexpr PickListLook kLook{"DlgICH03", "ICH03.bmp", "艦隊一覧", 316, 14, DlgRowLayout{21, 25, 749, 18, 18, 15, IDC_LIST_SCROLL}};
PickList* g_st = nullptr;
DlgPlaceMemory g_place;

int count_of(int head) { return head < 0 ? 0 : list_count(head, 0); }

// The column is four digits wide: 9999 is still drawn as a number, 10000 becomes four asterisks.
void strength_cell(HDC dc, int value, int x, int y) {
  if (value > 9999) {
    dlg_text(dc, "****", 4, x, y);
  } else {
    dlg_num(dc, value, 4, x, y);
  }
}

// Both branches use the same x positions, so a column moved in one must be moved in the other.
void draw_row(HDC dc, const ICH03_PARAM& param, int item, int y) {
  const auto& e = param.entry[item];
  if (!e.submarine) {
    const TF_DATA& t = campaign().tf[0][e.fleet];
    const FLEET_STRENGTH s = tf_strength(e.fleet);
    dlg_text(dc, field_text(t.name).c_str(), 16, 28, y);
    // The columns do not follow the list order: list 1 comes first, then 0, then 2.
    dlg_num(dc, count_of(t.list_head[1]), 5, 164, y);
    dlg_num(dc, count_of(t.list_head[0]), 3, 212, y);
    dlg_num(dc, count_of(t.list_head[2]), 3, 244, y);
    dlg_num(dc, s.durability, 5, 276, y);
    strength_cell(dc, s.fire, 324, y);
    strength_cell(dc, s.aa, 364, y);
    strength_cell(dc, s.asw, 404, y);
    strength_cell(dc, s.torpedo, 444, y);
    dlg_num(dc, t.speed, 3, 484, y);
    dlg_num(dc, t.range, 5, 516, y);
    dlg_num(dc, t.aircraft, 5, 564, y);
    dlg_text(dc, tf_location_text(e.fleet).c_str(), 16, 618, y);
  } else {
    const SF_DATA& f = campaign().sf[0][e.fleet];
    const FLEET_STRENGTH s = sf_strength(e.fleet);
    dlg_text(dc, field_text(f.name).c_str(), 16, 28, y);
    dlg_num(dc, count_of(f.list_head), 5, 164, y);
    // A submarine fleet has a single ship list, so the other two counts, and below them fire,
    // anti-air and anti-submarine strength, are drawn as 0.
    dlg_num(dc, 0, 3, 212, y);
    dlg_num(dc, 0, 3, 244, y);
    dlg_num(dc, s.durability, 5, 276, y);
    strength_cell(dc, 0, 324, y);
    strength_cell(dc, 0, 364, y);
    strength_cell(dc, 0, 404, y);
    strength_cell(dc, s.torpedo, 444, y);
    dlg_num(dc, f.speed, 3, 484, y);
    dlg_num(dc, f.range, 5, 516, y);
    dlg_num(dc, f.aircraft, 5, 564, y);
    dlg_text(dc, sf_location_text(e.fleet).c_str(), 16, 618, y);
  }
}

}  // namespace

INT_PTR CALLBACK DlgICH03(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  return pick_list_message(kLook, g_st, h, msg, wparam, lparam);
}

int WindowICH03(HWND owner) {
  ICH03_PARAM param{};
  for (const FLEET_ENTRY& e : fleet_list_build()) {
    param.entry[param.count].fleet = e.fleet;
    param.entry[param.count].submarine = e.submarine;
    ++param.count;
  }
  if (param.count == 0) {
    WindowMessage("現在編成されている艦隊はありません。", 0, 1, nullptr, owner);
    return -1;
  }
  PickList st(kLook, g_place);
  st.count = param.count;
  st.draw_row = [&param](HDC dc, int item, int y) { draw_row(dc, param, item, y); };
  st.pick = [&param](int item) {
    const auto& e = param.entry[item];
    // Submarine fleets are numbered after the 15 task forces: submarine fleet 3 returns 18, task
    // force 3 returns 3.
    return e.submarine ? 15 + e.fleet : e.fleet;
  };
  dlg_run_modal(g_st, st, IDD_ICH03, owner, DlgICH03, reinterpret_cast<LPARAM>(&param));
  return st.result;
}
