/*
 * Answers the base dialog's questions from the campaign tables: what lies in port, which buttons
 * are on, why a command is refused and what its result starts. A command runs its checks in order
 * and prepares the shared rute_set_st record through a base_rute_ preset only once they have
 * passed, then returns an end value. base_result_step reads that end value, and for air orders the
 * record's order_kind as well, so the record must stay unchanged between the command and that
 * call. The presets do nothing on a null record, which lets the checks run without one.
 */
#include "base_rules.h"

#include <cstdio>
#include <cstring>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "helpers.h"
#include "route_record.h"
#include "ship_list.h"
#include "strength.h"
#include "weather.h"

namespace {

// Most functions here turn a base outside the table into an empty or zero result. base_tab_apply
// indexes the table directly, so its caller must pass a base in range.
bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }

// The format needs exactly one %s, filled with the base's name; the text is cut at 159 bytes.
std::string with_name(const char* format, int base) {
  char text[160];
  std::snprintf(text, sizeof text, format, base_name(base).c_str());
  return text;
}

// One ship of a port list: its count by list kind and its class size.
void port_add(PortCount& c, int kind, int ship) {
  // Side is fixed at 0, so only Japanese ships may be passed in.
  const SHIP_DATA& s = ship_data_get(0, ship);
  const int cls = static_cast<int>(s.get_class());
  switch (kind) {
    case KIND_CARRIER: ++c.carriers; break;
    case KIND_WARSHIP: ++c.warships; break;
    case KIND_MERCHANT: ++c.transports; break;
    default: ++c.submarines; break;
  }
  // Submarine class numbers index a table of their own, so the list kind decides which table is
  // read. A class beyond its table adds no size, but the ship is still counted.
  if (kind == KIND_SUBMARINE)
    c.size += cls < SUBM_CLASS_MAX ? subm_class_get(0, cls).size : 0;
  else
    c.size += cls < SHIP_CLASS_MAX ? ship_class_get(0, cls).size : 0;
}

void port_list(PortCount& c, int kind, int head) {
  for (int s : list_ships(head, 0)) port_add(c, kind, s);
}

}  // namespace

// Adds up the base's own lists and those of the fleets in port. With 2 warships in the base's list
// and a task force there holding 1 carrier and 3 warships, the result is 5 warships and 1 carrier.
PortCount bs_port_count(int base) {
  PortCount c;
  if (!valid_base(base)) return c;
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 4; ++k) port_list(c, k, b.list_head[k]);
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& t = campaign().tf[0][f];
    if (t.port != base) continue;
    // A task force has three lists, kinds 0 to 2; submarines come from the submarine fleets below.
    for (int k = 0; k < 3; ++k) port_list(c, k, t.list_head[k]);
  }
  for (int f = 0; f < SF_MAX; ++f) {
    const SF_DATA& t = campaign().sf[0][f];
    if (t.port == base) port_list(c, KIND_SUBMARINE, t.list_head);
  }
  return c;
}

RoadLinks bs_road_links(int base) {
  RoadLinks r;
  if (!valid_base(base)) return r;
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 5; ++k) {
    const int to = b.road[k];
    // An empty link is skipped rather than ending the loop, so the five entries may have gaps.
    if (to == 255) continue;
    ++r.all;
    if (to < BASE_MAX && bs_data_get(to).nation == 0) ++r.own;
  }
  return r;
}

// ---- tabs ----------------------------------------------------------------------------

void base_land_buttons(BaseButtons& b, int base) {
  const RoadLinks r = bs_road_links(base);
  if (r.all == 0) {
    b.enabled[0] = b.enabled[1] = b.enabled[2] = false;
    return;
  }
  // The land battle needs a garrison and at least one link not held by Japan; transports need one
  // link that is. With 3 links of which 1 is own, all three buttons can be on; with all 3 own, the
  // battle goes off.
  b.enabled[0] = r.own != r.all && bs_data_get(base).troops[0] != 0;
  b.enabled[1] = b.enabled[2] = r.own > 0;
}

// Fields a tab does not name keep the value of the previous tab, so the same BaseButtons must be
// passed each time. Button 1027's enabled flag is not changed by any tab.
bool base_tab_apply(BaseButtons& b, int base, int tab) {
  const BS_DATA& bs = bs_data_get(base);
  switch (tab) {
    case BASE_TAB_STATUS: {
      b.shown[3] = b.shown[4] = true;
      base_land_buttons(b, base);
      // Only merchants in the base's own list count here, not those already in an anchored fleet.
      b.enabled[3] = bs.list_head[KIND_MERCHANT] != -1;
      b.sea_tab = bs.port_cap != 0 && bs_port_count(base).any();
      b.air_tab = bs_stack_types(base) > 0;
      // Must follow base_land_buttons, which sets this button from the road links and would switch
      // it on again.
      if (campaign().level.supply == 0) b.enabled[2] = false;
      return true;
    }
    case BASE_TAB_AIR:
      b.shown[3] = b.shown[4] = true;
      for (int k = 0; k < 4; ++k) b.enabled[k] = true;
      // Overrides the loop above: the third command stays on only at fog level 1.
      b.enabled[2] = campaign().level.fog == 1;
      return true;
    case BASE_TAB_SEA:
      // Tested before anything is written, so a refused ship tab leaves the buttons as they were.
      if (bs.port_cap == 0) return false;
      for (int k = 0; k < 4; ++k) b.enabled[k] = true;
      // The loop above leaves 1026 enabled, but on() also asks for shown, so the hidden button
      // counts as off.
      b.shown[3] = b.shown[4] = false;
      return true;
    default: return false;
  }
}

const char* base_cmd_strip(int tab, int k) {
  static const char* const kStrips[3][5] = {
      {"BASE01_BTN04.BMP", "BASE01_BTN05.BMP", "BASE01_BTN06.BMP", "BASE01_BTN07.BMP", "BASE01_BTN08.BMP"},
      {"BASE02_BTN04.BMP", "BASE02_BTN05.BMP", "BASE02_BTN06.BMP", "BASE02_BTN07.BMP", "BASE02_BTN08.BMP"},
      {"BASE03_BTN08.BMP", "BASE03_BTN09.BMP", "BASE03_BTN11.BMP", nullptr, nullptr},
  };
  // Null also covers a tab or button out of range, so a caller can treat it like a hidden button.
  if (tab < 0 || tab > 2 || k < 0 || k > 4) return nullptr;
  return kStrips[tab][k];
}

// ---- presets ---------------------------------------------------------------------------

void base_rute_target(rute_set_st* rs, int base, int mission) {
  if (!rs) return;
  rs->flag = 1;
  rs->order_kind = RUTE_ORDER_TARGET;
  rs->unit_kind = -1;
  rs->organize_no = -1;
  rs->organize_kind = RUTE_FROM_BASE;
  rs->origin = base;
  rs->mission = mission;
  rs->follow_side = rs->follow_index = -1;
}

// Unlike the other two presets this one leaves flag and mission alone; a caller that needs a
// mission sets it itself.
void base_rute_route(rute_set_st* rs, int unit_kind, int no, int base) {
  if (!rs) return;
  rs->order_kind = RUTE_ORDER_ROUTE;
  rs->unit_kind = unit_kind;
  rs->organize_no = no;
  rs->organize_kind = RUTE_FROM_BASE;
  rs->origin = base;
  rs->follow_side = rs->follow_index = -1;
}

void base_rute_search(rute_set_st* rs, int base) {
  if (!rs) return;
  rs->flag = 1;
  rs->order_kind = RUTE_ORDER_SEARCH;
  rs->unit_kind = RUTE_UNIT_AF;
  rs->organize_no = -1;
  rs->organize_kind = RUTE_FROM_BASE;
  rs->origin = base;
  rs->flight_condition = -1;
  rs->follow_side = rs->follow_index = -1;
}

// ---- commands --------------------------------------------------------------------------

BaseCmd base_land_command(int base, int id, rute_set_st* rs) {
  // An id other than the three land commands returns end 0 and no message, so the dialog simply
  // stays open.
  BaseCmd c;
  if (!valid_base(base)) return c;
  if (id == BASE_CMD1) {
    if (bs_data_get(base).captured == 1) {
      c.message = "この根拠地では次のターンまで陸戦命令は出せません。";
      return c;
    }
    base_rute_target(rs, base, 0);
    c.end = BASE_END_TARGET;
    return c;
  }
  if (id == BASE_CMD2 || id == BASE_CMD3) {
    if (bs_road_links(base).own == 0) {
      c.message = "道路でつながれた根拠地は存在しません。";
      return c;
    }
    // Both transports prepare the same record with mission -1; only the end value tells one-shot
    // from regular.
    base_rute_target(rs, base, -1);
    c.end = id == BASE_CMD2 ? BASE_END_LAND_ONCE : BASE_END_LAND_REG;
  }
  return c;
}

// Counts entries with a type, even one whose aircraft are all gone.
int bs_stack_types(int base) {
  if (!valid_base(base)) return 0;
  int n = 0;
  for (const AC_STACK& s : bs_data_get(base).ac)
    if (s.type != 255) ++n;
  return n;
}

BaseCmd base_air_command(int base, int id, rute_set_st* rs) {
  BaseCmd c;
  if (!valid_base(base) || id < BASE_CMD1 || id > BASE_CMD4) return c;
  const BS_DATA& b = bs_data_get(base);
  if (weather_air_level(bs_weather_get(base)) == -1) {
    c.narration = 17;
    c.message = "悪天候のため航空機の発進はできません。";
    return c;
  }
  // An empty gasoline stock grounds the base only when the supply level is not 0.
  if (b.af_cap_full == 0 || b.af_cap == 0 || (campaign().level.supply != 0 && b.stock[GOODS_GASOLINE] == 0)) {
    c.message = with_name("%sからは一機も出撃できません。", base);
    return c;
  }
  const int n = bs_stack_types(base);
  // Search is decided before the af_sent test, so it stays open after a formation was ordered this
  // phase. A sector in use is enough even with no stacks left, since its aircraft are out of the
  // base's list.
  if (id == BASE_CMD4) {
    if (n > 0 || scout_slot_used(b.scout)) {
      base_rute_search(rs, base);
      c.end = BASE_END_AIR;
    } else {
      c.message = kNoAircraft;
    }
    return c;
  }
  if (b.af_sent == 1) {
    c.message = with_name("%sには既に発令済みです。次のフェイズまで編成できません。", base);
    return c;
  }
  // A slot reserved for an order refused for want of aircraft stays free:
  // it is not marked as existing.
  const int slot = af_new_at_base(base, 0);
  if (slot >= 0 && n > 0) {
    // The mission is the button's distance from 1023, so 1024 gives 1 and 1025 gives 2. It goes
    // into both the record and the formation, which must agree.
    const int mission = id - BASE_CMD1;
    base_rute_route(rs, RUTE_UNIT_AF, slot, base);
    if (rs) rs->mission = mission;
    af_data_get(0, slot).mission = static_cast<i16>(mission);
    c.end = BASE_END_AIR;
  } else {
    // The lack of a slot is told first, even when the base has no aircraft either.
    c.message = slot < 0 ? "航空機編隊の数が多すぎます。次のターンまで編成できません。" : kNoAircraft;
  }
  return c;
}

// Looks at the base's own lists alone: ships already in an anchored fleet cannot form a new one.
// One ship in any of the three surface lists is enough for a task force.
std::string base_new_fleet_refusal(int base, int id) {
  if (!valid_base(base)) return {};
  const BS_DATA& b = bs_data_get(base);
  if (id == BASE_CMD1 && b.list_head[KIND_CARRIER] == -1 && b.list_head[KIND_WARSHIP] == -1 &&
      b.list_head[KIND_MERCHANT] == -1)
    return with_name("%sには停泊艦船は一隻もありません。", base);
  if (id == BASE_CMD2 && b.list_head[KIND_SUBMARINE] == -1) return with_name("%sには停泊潜水艦は一隻もありません。", base);
  return {};
}

std::vector<AnchoredFleet> base_anchored_fleets(int base) {
  std::vector<AnchoredFleet> out;
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& t = campaign().tf[0][f];
    if (t.exists == 1 && t.port == base) out.push_back({1, f});
  }
  for (int f = 0; f < SF_MAX; ++f) {
    const SF_DATA& t = campaign().sf[0][f];
    if (t.exists == 1 && t.port == base) out.push_back({2, f});
  }
  return out;
}

void base_sea_transport_order(rute_set_st* rs, int base, int fleet) {
  base_rute_route(rs, RUTE_UNIT_TF, fleet, base);
  // Transport orders are numbered from the first transport fleet, so fleet TF_COMBAT_MAX uses
  // entry 0. A combat fleet gets the route order but no origin.
  if (fleet >= TF_COMBAT_MAX && fleet < TF_MAX) campaign().trans_order[0][fleet - TF_COMBAT_MAX].set_origin(base);
}

// ---- results ----------------------------------------------------------------------------

BaseStep base_result_step(int result, const rute_set_st* rs) {
  switch (result) {
    case BASE_END_AIR:
      if (!rs) return BASE_STEP_NONE;
      if (rs->order_kind == RUTE_ORDER_ROUTE) return BASE_STEP_ROUTE;
      if (rs->order_kind == RUTE_ORDER_SEARCH) return BASE_STEP_SEARCH;
      return BASE_STEP_NONE;
    case BASE_END_FLEET:
    case BASE_END_SEA_TRANS: return BASE_STEP_ROUTE;
    case BASE_END_LAND_ONCE: return BASE_STEP_LAND_ONCE;
    case BASE_END_LAND_REG: return BASE_STEP_LAND_REGULAR;
    case BASE_END_TARGET: return BASE_STEP_TARGET;
    case BASE_END_LIST: return BASE_STEP_BASE_LIST;
    default: return BASE_STEP_NONE;
  }
}

// Relies on the results 1105 to 1110 being consecutive; the base list, 1137, falls outside.
bool base_mark_stays(int result) { return result >= BASE_END_AIR && result <= BASE_END_LAND_REG; }

int base_tab_after(int result, int tab) { return result == BASE_END_AIR ? tab : BASE_TAB_STATUS; }

const int kBaseStockOrder[10] = {GOODS_FOOD,  GOODS_CRUDE,     GOODS_IRON_ORE, GOODS_BAUXITE, GOODS_COAL,
                                 GOODS_AMMO,  GOODS_HEAVY_OIL, GOODS_GASOLINE, GOODS_IRON,    GOODS_ALUMINIUM};

// ---- the aircraft page -----------------------------------------------------------------

long long bs_repair_work(int base) {
  if (!valid_base(base)) return 0;
  long long sum = 0;
  for (const AC_STACK& s : bs_data_get(base).ac) {
    if (s.type == 255 || s.type >= AC_TYPE_MAX) continue;
    const long long under_repair = ac_stack_count(s) - s.count[0];
    sum += under_repair * ac_type_get(0, s.type).repair_work;
  }
  return sum;
}

// With k = 3, A B C D becomes D A B C and later entries stay put. k = 0 or a k outside the list
// changes nothing.
void ac_stack_to_top(AC_STACK list[AC_STACK_MAX], int k) {
  if (k <= 0 || k >= AC_STACK_MAX) return;
  const AC_STACK moved = list[k];
  // Runs downwards so that each entry is copied before it is overwritten.
  for (int i = k; i > 0; --i) list[i] = list[i - 1];
  list[0] = moved;
}

// ---- the ship page ---------------------------------------------------------------------

int WindowBaseSeasubCOM(SHIP_ROSTER* roster) {
  if (!roster) return 0;
  std::vector<int> ships;
  // Any side other than 0 is read as side 1.
  const int side = roster->side == 0 ? 0 : 1;
  switch (roster->kind) {
    case 0: {
      if (!valid_base(roster->index)) return 0;
      if (bs_side(bs_data_get(roster->index)) != side) {
        MessageBoxA(nullptr, "根拠地を支配している陣営が違います", "WindowBaseSeasubCOM()", MB_OK);
        return 0;
      }
      for (int k = 0; k < 4; ++k)
        for (int s : list_ships(bs_data_get(roster->index).list_head[k], side)) ships.push_back(s);
      break;
    }
    case 1: ships = tf_ships(roster->index, side); break;
    case 2: ships = sf_ships(roster->index, side); break;
    default: {
      char text[48];
      std::snprintf(text, sizeof text, "ERROR : kind = %d", roster->kind);
      MessageBoxA(nullptr, text, "WindowBaseSeasubCOM()", MB_OK);
      return 0;
    }
  }
  // Reset only after the refusals above, which return with the roster untouched. Ships past
  // SHIP_MAX are dropped, and entries past the count keep their old values.
  roster->count = 0;
  for (int s : ships)
    if (roster->count < SHIP_MAX) roster->ships[roster->count++] = s;
  return roster->count;
}

// Submarines and classes outside the table give three zeros.
ShipValues ship_page_values(int side, int ship) {
  ShipValues v;
  const SHIP_DATA& s = ship_data_get(side, ship);
  if (s.get_ship_type() == KIND_SUBMARINE) return v;
  const int cls = static_cast<int>(s.get_class());
  if (cls >= SHIP_CLASS_MAX) return v;
  const SHIP_CLASS& c = ship_class_get(side, cls);
  const int factor = ship_state_factor(static_cast<int>(s.get_STATE()));
  // Each division cuts off its fraction, so the order matters: factor 70 and class value 15 give
  // 1050 / 100 = 10, then tech value 12 gives 120 / 10 = 12. Anti-ship strength below takes no
  // tech value.
  v.aa = static_cast<int>(factor * static_cast<int>(c.get_aa()) / 100) * tech_level_value(1, side) / 10;
  const int type = static_cast<int>(c.get_ship_type());
  const bool no_asw = type <= 3 || type == 5 || type == 8;
  v.asw = no_asw ? 0 : factor * static_cast<int>(c.get_asw()) / 100 * tech_level_value(5, side) / 10;
  v.atk = c.firepower * factor / 100;
  return v;
}

// Stops at the first empty entry, so stacks behind a gap are not counted; the list has to be
// packed for a full total.
int ship_page_aircraft(const SHIP_DATA& ship) {
  int n = 0;
  for (const AC_STACK& s : ship.ac) {
    if (s.type == 255) break;
    n += ac_stack_count(s);
  }
  return n;
}

const char* ship_list_kind_name(int kind) {
  static const char* const kNames[4] = {"空母", "戦闘艦", "商船", "潜水艦"};
  return kind >= 0 && kind < 4 ? kNames[kind] : "";
}
