/*
 * Lists side 0's ships with type, class, name, state and assignment, and returns the number of the
 * ship clicked. WindowICH04 fills a static parameter block from own_ship_list_build and runs a
 * PickList whose callbacks turn a row number into a ship number through that block. DlgICH04
 * forwards its messages to the shared pick-list handler with g_st.
 */
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_lists.h"
#include "helpers.h"
#include "list_rules.h"
#include "names.h"
#include "pick_list.h"
#include "resource_ids.h"
#include "sheet_rules.h"
#include "window_message.h"

namespace {

constexpr PickListLook kLook{"DlgICH04", "ich04.bmp", "自軍艦船一覧", 148, 15, DlgRowLayout{22, 25, 434, 18, 18, 15, IDC_LIST_SCROLL}};
PickList* g_st = nullptr;
DlgPlaceMemory g_place;

void draw_row(HDC dc, int ship, int y) {
  const SHIP_DATA& s = ship_data_get(0, ship);
  const bool sub = s.get_ship_type() == KIND_SUBMARINE;
  const int cls = static_cast<int>(s.get_class());
  const char* type = "潜水艦";
  if (!sub) {
    // 13 is one past the last type name, so a class number out of range ends up as a blank cell.
    const unsigned t = cls < SHIP_CLASS_MAX ? ship_class_get(0, cls).get_ship_type() : 13;
    type = t < 13 ? ship_type_names[t] : "";
  }
  dlg_text(dc, type, 8, 29, y);
  // Surface ships of any kind ask for their description with kind 0; submarines ask with 3.
  dlg_text(dc, field_text(class_doc_get(0, sub ? 3 : 0, cls).name).c_str(), 12, 101, y);
  dlg_text(dc, field_text(s.name).c_str(), 7, 205, y);
  const unsigned state = s.get_STATE();
  dlg_text(dc, state < 4 ? ship_state_names[state] : "", 4, 261, y);
  dlg_text(dc, ship_belong_text(ship).c_str(), 16, 301, y);
}

}  // namespace

INT_PTR CALLBACK DlgICH04(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  return pick_list_message(kLook, g_st, h, msg, wparam, lparam);
}

int WindowICH04(HWND owner) {
  static ICH04_PARAM param;  // large: kept off the stack
  // Being static, the block still holds the previous run's ships and count, so it is cleared
  // before count is used as the fill index.
  param = ICH04_PARAM{};
  for (int s : own_ship_list_build()) param.ships[param.count++] = s;
  if (param.count == 0) {
    WindowMessage("現在編成されている艦隊はありません。", 0, 1, nullptr, owner);
    return -1;
  }
  PickList st(kLook, g_place);
  st.count = param.count;
  // The lambdas capture nothing: param has static storage and can be named directly.
  st.draw_row = [](HDC dc, int item, int y) { draw_row(dc, param.ships[item], y); };
  st.pick = [](int item) { return static_cast<int>(param.ships[item]); };
  dlg_run_modal(g_st, st, IDD_ICH04, owner, DlgICH04, reinterpret_cast<LPARAM>(&param));
  return st.result;
}
