// morvel_air_dialogs_demo: the air-formation dialogs (base formation,
// equipment, formation details, fleet sortie, ship formation) and the
// search dialogs (a base's and a ship's sector, the fleet's sector editor,
// the status of the twelve sectors, the two formation lists) over a plain
// screen on the SDL front end, each written to <out>/<template id>_air_<name>.png
// once it has painted, its layout faults printed.
//
//   morvel_air_dialogs_demo <out folder>

#include <cstdio>
#include <cstring>
#include <string>

#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "demo_screen.h"
#include "dlg_search_sector.h"
#include "dlg_fleet_sortie.h"
#include "dlg_fleet_search_sector.h"
#include "dlg_enemy_search.h"
#include "game_main.h"
#include "dlg_formation_equipment.h"
#include "dlg_formation_details.h"
#include "dlg_base_formation.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "route_record.h"
#include "scout.h"
#include "ship_list.h"
#include "support/screen_layout.h"

namespace {

// Read by the picture callbacks, some of which capture nothing and so cannot carry the folder
// themselves. main sets it before the first dialog opens.
std::string g_out;

// A search sector flying with three aircraft of one type.
void fly(SCOUT_SLOT& slot, int type, int ship, int n, int radius) {
  // The slot's former member block goes back to the pool before a new one is taken, so filling a
  // slot twice does not leave the old block held.
  campaign().members.release(slot.oad);
  slot.oad = campaign().members.alloc(1);
  AF_MEMBER& m = *campaign().members.get(slot.oad);
  af_member_init(m);
  m.type = static_cast<i16>(type);
  m.equip_val = 4;
  // All n crews go into skill class 3, and total has to equal the sum of by_class, so both get the
  // same number.
  m.by_class[3] = static_cast<i16>(n);
  m.total = static_cast<i16>(n);
  // The sectors of the base pass -1 here, the fleet's sector passes the index of the carrier its
  // aircraft come from.
  m.belong_ship_val = static_cast<i16>(ship);
  slot.count = 1;
  slot.state = 1;
  slot.radius = static_cast<i16>(radius);
}

// Registers a picture-and-close answer for a dialog template, so it has to be called before the
// function that opens the dialog. A close of 0 ends the dialog with WM_CLOSE; another value is
// posted as the command of that button.
void shoot(int id, const char* name, int close) {
  platform::DialogResponder r;
  r.template_id = id;
  // The callback runs after shoot has returned, so it captures by value. Only the pointer of name
  // is kept, which is enough for the string literals passed here.
  r.on_shown = [close, name](HWND h) {
    screens::picture_and_faults(g_out, h, std::string("air_") + name);
    // Posted, not sent, so the dialog closes from its own message loop after this callback has
    // returned.
    PostMessageA(h, close == 0 ? WM_CLOSE : WM_COMMAND, static_cast<WPARAM>(close), 0);
  };
  platform::add_dialog_responder(r);
}

// Fills aircraft type t of side 0. The five equipment entries share one range and differ only in
// entry 2, the one with a weapon.
void type(int t, int cat, int group, const char* name, int range) {
  AC_TYPE& a = campaign().ac_type[0][t];
  a = AC_TYPE{};
  a.set_in_use(1);
  a.set_category(cat);
  a.set_crew_group(group);
  std::strncpy(a.name, name, sizeof a.name - 1);
  for (int k = 0; k < 5; ++k) {
    a.eqd[k].range = static_cast<i16>(range);
    a.eqd[k].gas = 2;
    a.eqd[k].weapon = static_cast<u16>(k == 2 ? 60 : 0);
    a.eqd[k].weapon_count = static_cast<u16>(k == 2 ? 2 : 0);
  }
}

// Resets the stack first, then puts all n aircraft into count[0], so nothing of an earlier use is
// left in the other counts.
void stack(AC_STACK& s, int t, int n) {
  s = AC_STACK{};
  s.type = static_cast<u8>(t);
  s.count[0] = static_cast<i16>(n);
}

// Builds the campaign the dialogs read: four aircraft types, base 10 with three stacks, and fleet
// 0 with two carriers. The reset must come first, since it would wipe whatever was set before it.
void world() {
  CampaignState& c = campaign();
  c.reset();
  c.level.weather = 1;
  c.level.supply = 1;
  c.level.aircrew = 1;
  type(1, 2, 0, "零式艦戦", 2200);
  type(2, 5, 1, "九九式艦爆", 1400);
  type(3, 5, 1, "九七式艦攻", 1800);
  type(4, 8, 2, "零式水偵", 2000);
  BS_DATA& b = c.base[10];
  std::strcpy(b.name, "ラバウル");
  b.af_cap = b.af_cap_full = 120;
  b.port_cap = 50;
  b.stock[GOODS_GASOLINE] = 4800;
  // Type numbers index ac_type, so a stack left at 0 would name type 0. The stacks get 255 first,
  // and then the first three are filled.
  for (auto& s : b.ac) s.type = 255;
  for (auto& l : b.list_head) l = -1;
  // Crews rise with the skill class: 10, 20, 30 and 40 for k = 0 to 3, the same for fighters and
  // bombers.
  for (int k = 0; k < 4; ++k) b.fighter_crew[k] = b.bomber_crew[k] = 10 * (k + 1);
  stack(b.ac[0], 1, 36);
  stack(b.ac[1], 2, 27);
  stack(b.ac[2], 3, 18);
  // Empties the whole ship table of side 0 before ships 100 and 101 are entered below; the other
  // way round the carriers would be lost.
  for (auto& sh : c.ship[0]) sh.set_ship_type(KIND_EMPTY);
  SHIP_CLASS& cv = c.ship_class[0][1];
  cv.set_exists(1);
  cv.set_kind(KIND_CARRIER);
  cv.set_ship_type(TYPE_CARRIER);
  cv.set_ac_capacity(72);
  TF_DATA& tf = c.tf[0][0];
  tf.exists = 1;
  std::strcpy(tf.name, "第一航空艦隊");
  for (auto& l : tf.list_head) l = -1;
  const char* names[2] = {"赤城", "加賀"};
  for (int i = 0; i < 2; ++i) {
    SHIP_DATA& s = c.ship[0][100 + i];
    s = SHIP_DATA{};
    s.set_ship_type(KIND_CARRIER);
    s.set_class(1);
    s.set_gasoline(2000);
    std::strcpy(s.name, names[i]);
    for (auto& st : s.ac) st.type = 255;
    stack(s.ac[0], 1, 18);
    stack(s.ac[1], 3, 27);
    // The link record starts with -1 in both index fields before ship_list_add hangs the ship into
    // the fleet's list. The list head is passed by address so that the call can change it.
    c.link[0][100 + i] = SHIP_LINK{KIND_CARRIER, -1, -1};
    ship_list_add(&tf.list_head[0], 100 + i, 0);
  }
}

}  // namespace

// One rute_set_st is carried through the run and pointed at the base, the fleet and then the
// search orders in turn. The answers are registered before each dialog is opened, because a modal
// opener returns only once its dialog has ended.
int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  HWND screen = demo::open_plain_screen("morvel_air_dialogs_demo");
  world();

  // A bombing formation from the base, composed automatically first.
  rute_set_st rs;
  rute_set_init(&rs);
  rs.unit_kind = 0;
  rs.organize_kind = 0;
  rs.origin = 10;
  rs.mission = 1;
  // This formation number is used for the base's dialogs and again, after a reset, for the
  // fleet's.
  rs.organize_no = af_alloc(0);
  AF_DATA& af = campaign().af[0][rs.organize_no];
  af.full_range = 600;
  af.land_mask = 7;
  af.home_index = 10;
  platform::DialogResponder autoform;
  autoform.template_id = IDD_AIR_FORMATION;
  // Sent, so the automatic composition has been handled when the call returns and the picture
  // taken later shows its result.
  autoform.on_open = [](HWND h) { SendMessageA(h, WM_COMMAND, IDC_AF_AUTO, 0); };
  autoform.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "air_formation_base");
    PostMessageA(h, WM_CLOSE, 0, 0);
  };
  platform::add_dialog_responder(autoform);
  WindowMFB(screen, 50, &rs);

  // Composes the same formation by a direct call, with base 10 and range 600 as set above, for the
  // equipment and details dialogs. They then do not depend on what closing the first dialog left
  // behind.
  mfb_auto_form(0, rs.organize_no, 10, 600, 0, 2, -1, -1, 0);
  shoot(IDD_COM03EQU, "equipment", IDC_EQU_DECIDE);
  RunDlgCOM03EQU(screen, &rs, -1, 2, -1);
  shoot(IDD_COM03FO, "details", IDC_FO_CLOSE);
  RunDlgCOM03FO(screen, &rs);

  // The task force's sortie and one carrier's formation.
  rs.organize_kind = 1;
  // With organize_kind 1 the origin is a fleet index, here 0, and no longer the base index 10.
  rs.origin = 0;
  rs.mission = 0;
  rs.flag = 1;
  rute_set_free(&rs);
  // The reset comes before the range, home kind and land mask, so that it cannot undo them. af
  // still refers to this record.
  af_reset(rs.organize_no, 0);
  af.full_range = 400;
  af.home_kind = 1;
  af.land_mask = 1;
  WindowCOM46subCOM(&rs);
  rs.flight_condition = 4;
  platform::DialogResponder ship;
  ship.template_id = IDD_AIR_FORMATION;
  ship.on_open = [](HWND h) { SendMessageA(h, WM_COMMAND, IDC_AF_AUTO, 0); };
  ship.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "air_formation_ship");
    // Ends with the sortie command, where the base's dialog above was ended with WM_CLOSE.
    PostMessageA(h, WM_COMMAND, IDC_AF_SORTIE, 0);
  };
  platform::add_dialog_responder(ship);
  WindowMFT(screen, -1, &rs, 0);
  shoot(IDD_COM46, "fleet_sortie", IDC_COM46_STOP);
  rs.flag = 1;
  af_members_pack(rs.organize_no);
  rute_set_free(&rs);
  WindowCOM46(screen, &rs, -1);
  rute_set_free(&rs);

  // The search dialogs: the base's status with two sectors out and one
  // grounded, a free sector's composition, a flying one's list.
  game_main_window_set(screen);
  // A state of -1 marks a sector as unused. fly then sets 1 for sectors 0 and 4, and sector 7 gets
  // 0, the grounded one.
  for (auto& slot : campaign().base[10].scout) slot.state = -1;
  for (auto& slot : campaign().tf[0][0].scout) slot.state = -1;
  fly(campaign().base[10].scout[0], 3, -1, 3, 600);
  fly(campaign().base[10].scout[4], 3, -1, 3, 600);
  campaign().base[10].scout[7].state = 0;
  rute_set_reset(&rs);
  rs.order_kind = RUTE_ORDER_SEARCH;
  rs.flag = 1;
  rs.organize_no = -1;
  rs.organize_kind = 0;
  rs.origin = 10;
  WindowSearchEnemy(screen, &rs);
  HWND status = search_enemy_window();
  // The status window stays open beside this code, so its waiting messages have to be handled
  // before the picture is taken.
  demo::pump();
  screens::picture_and_faults(g_out, status, "air_search_status");
  platform::DialogResponder base_sector;
  base_sector.template_id = IDD_COM03;
  base_sector.on_open = [](HWND h) { SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(80, 65 + 18 + 8)); };
  base_sector.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "air_search_base");
    PostMessageA(h, WM_COMMAND, IDC_COM03_DECIDE, 0);
  };
  platform::add_dialog_responder(base_sector);
  platform::DialogResponder three;
  three.template_id = IDD_COM03EQU;
  // The answer for the number dialog is registered inside this callback, ahead of the click that
  // asks for a number. It takes the maximum and confirms; only then is the equipment decided.
  three.on_open = [](HWND h) {
    platform::DialogResponder n;
    n.template_id = INPUT_NUM;
    n.on_open = [](HWND i) {
      SendMessageA(i, WM_COMMAND, IDC_NUM_MAX, 0);
      SendMessageA(i, WM_COMMAND, IDOK, 0);
    };
    platform::add_dialog_responder(n);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(207, 195));
    SendMessageA(h, WM_COMMAND, IDC_EQU_DECIDE, 0);
  };
  platform::add_dialog_responder(three);
  // Sector 2 still has state -1, so this button leads to the composition dialogs answered above.
  // Sector 0 further down is flying and leads to its list.
  SendMessageA(status, WM_COMMAND, IDC_SEARCH_SECTOR0 + 2, 0);
  shoot(IDD_SEARCH_LIST, "search_list_base", IDC_SLIST_CLOSE);
  SendMessageA(status, WM_COMMAND, IDC_SEARCH_SECTOR0, 0);
  SendMessageA(status, WM_CLOSE, 0, 0);
  demo::pump();

  // The task force's: a sector from both carriers, the editor, one
  // carrier's part, the fleet list.
  campaign().tf[0][0].x = campaign().tf[0][0].y = 100;
  fly(campaign().tf[0][0].scout[3], 3, 100, 2, 600);
  // A copy by value, taken before the pool is touched again. It becomes the second carrier's entry
  // with one aircraft, beside the two of ship 100.
  AF_MEMBER extra = *campaign().members.get(campaign().tf[0][0].scout[3].oad);
  extra.belong_ship_val = 101;
  extra.by_class[3] = extra.total = 1;
  // The new block is filled before the old one is released, because the old entry is the source of
  // the first copy. The slot's oad and count then change together: a block of two entries needs a
  // count of 2.
  const u32 two = campaign().members.alloc(2);
  campaign().members.get(two)[0] = *campaign().members.get(campaign().tf[0][0].scout[3].oad);
  campaign().members.get(two)[1] = extra;
  campaign().members.release(campaign().tf[0][0].scout[3].oad);
  campaign().tf[0][0].scout[3].oad = two;
  campaign().tf[0][0].scout[3].count = 2;
  rs.organize_kind = 1;
  rs.origin = 0;
  shoot(IDD_SEARCH_LIST, "search_list_fleet", IDC_SLIST_CLOSE);
  WindowSearchListF(screen, 0, 3);
  platform::DialogResponder editor;
  editor.template_id = IDD_COM46;
  editor.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "air_search_fleet_editor");
    // Sent after the picture, so the editor is captured before the click, and the sortie command
    // is posted only when the click has been dealt with. The answer for the ship's sector must be
    // registered before the editor opens.
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(100, 25 + 8));
    PostMessageA(h, WM_COMMAND, IDC_COM46_SORTIE, 0);
  };
  platform::add_dialog_responder(editor);
  platform::DialogResponder ship_sector;
  ship_sector.template_id = IDD_COM03;
  ship_sector.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "air_search_ship");
    PostMessageA(h, WM_COMMAND, IDC_COM03_DECIDE, 0);
  };
  platform::add_dialog_responder(ship_sector);
  // The same sector number, 3, that is passed to the editor and was filled above.
  rs.mission = 3;
  WindowCOM46S(screen, &rs, 3);
  // Cleared before the window is destroyed, so the game code is not left with a dead handle.
  game_main_window_set(nullptr);
  DestroyWindow(screen);
  return 0;
}
