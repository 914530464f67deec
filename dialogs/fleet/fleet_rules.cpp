/*
 * Applies the rules behind the fleet and ship dialogs directly to the campaign's fleet, ship and
 * base records. For the fleet menu an enable mask says which buttons answer, a check gives a
 * FleetRefusal that is empty when the order may go on, and an order function then fills the
 * rute_set_st for the map input. Splitting, merging, refuelling and retreat change the records at
 * once. A cargo change is a pair: goods_reload_begin returns the old cargo to the base, and
 * goods_reload_finish must follow with the same saved block to settle both sides. Fleet kinds and
 * ship list kinds are numbered differently, and ship_state_port_base translates between them.
 */
#include "fleet_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "fleet_ops.h"
#include "fleet_reset.h"
#include "fuel.h"
#include "helpers.h"
#include "land_aftermath.h"
#include "map_hit.h"
#include "narration.h"
#include "route_record.h"
#include "scout.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "sighting.h"
#include "strength.h"
#include "trans_route.h"
#include "weather.h"
#include "window_message.h"

namespace {

bool valid_tf(int f) { return f >= 0 && f < TF_MAX; }
bool valid_sf(int f) { return f >= 0 && f < SF_MAX; }
bool valid_ship(int s) { return s >= 0 && s < SHIP_MAX; }
bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }

// A negative head marks an empty list and counts as 0 without calling list_count.
int count_of(int head, int side) { return head < 0 ? 0 : list_count(head, side); }

// Maps a menu button to its bit in the com_ship_enabled mask. The id must not lie below
// COM_SHIP_CMD_MOVE, as a negative shift is undefined.
unsigned bit(int id) { return 1u << (id - COM_SHIP_CMD_MOVE); }

// Clear or squall: ships may launch and land troops.
bool launch_weather(int code) { return code == 0 || code == 3; }

// Returns the aircraft aboard and puts the number of ships able to carry them in *capable, so that
// callers can tell a fleet without such ships from one whose decks are empty.
int fleet_aircraft(int fleet, int kind, int* capable) {
  int sum = 0;
  int n = 0;
  if (kind == FLEET_SF)
    sf_aircraft_count(0, fleet, &sum, &n);
  else
    tf_aircraft_count(0, fleet, &sum, &n);
  *capable = n;
  return sum;
}

// Submarine class numbers index a table of their own, so the ship type is tested before the class
// is looked up. The oil and size helpers below choose the same way.
int class_gas_capacity(int side, const SHIP_DATA& s) {
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE) return subm_class_get(side, cls).gas_capacity;
  return ship_class_get(side, cls).gas_capacity;
}

long long class_oil_capacity(int side, const SHIP_DATA& s) {
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE) return subm_class_get(side, cls).oil_capacity;
  return ship_class_get(side, cls).oil_capacity;
}

int class_size(int side, const SHIP_DATA& s) {
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE) return subm_class_get(side, cls).size;
  return ship_class_get(side, cls).size;
}

// A stock (0-9) or land-unit count (10-12) set outright, held to its cap.
void holding_set(BS_DATA& b, int goods, long long value) {
  // Negative values become 0 before the narrowing casts; otherwise a troop count of -1 would be
  // stored as 255. Goods outside both ranges leave the base unchanged.
  value = std::max(0LL, value);
  if (goods >= 0 && goods < STOCK_KINDS) {
    b.stock[goods] = static_cast<i32>(std::min<long long>(value, STOCK_CAP));
  } else if (goods >= GOODS_COMBAT && goods <= GOODS_MAINTENANCE) {
    b.troops[goods - GOODS_COMBAT] = static_cast<u8>(std::min<long long>(value, TROOP_CAP));
  }
}

long long holding_cap(int goods) { return goods < STOCK_KINDS ? STOCK_CAP : TROOP_CAP; }

}  // namespace

// An empty refusal does nothing, so the result of a check can be passed straight in. A nonzero
// narration number plays the text as narration, where owner is not used; 0 opens a message box
// over owner.
void fleet_refusal_show(const FleetRefusal& refusal, HWND owner) {
  if (!refusal) return;
  if (refusal.narration != 0) {
    narration(refusal.narration, refusal.text.c_str(), nullptr);
  } else {
    WindowMessage(refusal.text.c_str(), 0, 1, nullptr, owner);
  }
}

// -1 stands both for a fleet at sea and for a number out of range, and only side 0 is looked at.
int fleet_port(int fleet, int kind) {
  if (kind == FLEET_SF) return valid_sf(fleet) ? campaign().sf[0][fleet].port : -1;
  return valid_tf(fleet) ? campaign().tf[0][fleet].port : -1;
}

std::string fleet_name(int fleet, int kind) {
  if (kind == FLEET_SF) return valid_sf(fleet) ? field_text(campaign().sf[0][fleet].name) : std::string();
  return valid_tf(fleet) ? field_text(campaign().tf[0][fleet].name) : std::string();
}

// ---- the fleet command menu ------------------------------------------------------

bool com_ship_merge_partner(int fleet) {
  if (!valid_tf(fleet)) return false;
  return !com61_candidates(fleet).empty();
}

// A search needs three serviceable aircraft of one type, summed over the whole fleet. Two on one
// ship and one on another are enough, while two each of two types are not. Lists 0 and 1 are read,
// so transports do not count.
bool com_ship_search_enable(int fleet) {
  if (!valid_tf(fleet)) return false;
  int counters[AC_TYPE_MAX] = {};
  const TF_DATA& tf = campaign().tf[0][fleet];
  for (int k = 0; k < 2; ++k) {
    for (int ship : list_ships(tf.list_head[k], 0)) {
      const SHIP_DATA& s = ship_data_get(0, ship);
      if (ship_class_get(0, static_cast<int>(s.get_class())).get_ac_capacity() == 0) continue;
      for (int i = 0; i < AC_STACK_MAX; ++i) {
        const int type = s.ac[i].type;
        // Type 255 marks an empty stack. The second test keeps other values from indexing past
        // counters.
        if (type == 255 || type >= AC_TYPE_MAX) continue;
        counters[type] += s.ac[i].count[0];
      }
    }
  }
  return std::any_of(std::begin(counters), std::end(counters), [](int c) { return c >= 3; });
}

// Starts with every button on and then just clears bits, so the order of the tests does not
// matter. A task force in port keeps 1052, 1053 and 1064, while one at sea loses exactly those.
unsigned com_ship_enabled(int fleet, int kind) {
  unsigned on = (1u << COM_SHIP_CMD_COUNT) - 1;
  auto off = [&](std::initializer_list<int> ids) {
    for (int id : ids) on &= ~bit(id);
  };
  if (campaign().level.fog != 1) off({COM_SHIP_CMD_AIR_RECON});
  const bool in_port = fleet_port(fleet, kind) != -1;
  if (kind != FLEET_SF) {
    if (in_port) {
      off({1051, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063});
    } else {
      off({1052, 1053, 1064});
      if (!com_ship_merge_partner(fleet)) off({1063});
      if (!com_ship_search_enable(fleet)) off({1058});
    }
  } else {
    off({1058, 1059, 1060, 1061, 1063});
    if (in_port)
      off({1051, 1055, 1056, 1057, 1062});
    else
      off({1052, 1053, 1064});
  }
  if (!supply_set()) off({1053});
  // No base lies at the fleet's point when tf_pos_bs_get gives -1, which rules out landing and
  // bombardment. The kind is tested first, so a submarine fleet's number is not taken for a task
  // force's.
  if (kind == FLEET_SF || tf_pos_bs_get(fleet) == -1) off({1059, 1060, 1061});
  return on;
}

// A number out of range returns the figures as constructed. Technology values count in tenths, and
// the multiplication comes before the division to keep precision: 7 at a value of 12 gives 84 / 10
// = 8.
ComShipFigures com_ship_figures(int fleet, int kind) {
  ComShipFigures f;
  if (kind == FLEET_SF) {
    if (!valid_sf(fleet)) return f;
    const SF_DATA& sf = campaign().sf[0][fleet];
    f.submarines = count_of(sf.list_head, 0);
    f.durability = sf_durability_get(fleet, 0);
    f.torpedo = sf_torpedo_get(fleet, 0) * tech_level_value(0, 0) / 10;
    f.aircraft = sf.aircraft;
    // The cast to u16 keeps the range from being shown as negative.
    f.range = static_cast<u16>(sf.range);
    return f;
  }
  if (!valid_tf(fleet)) return f;
  const TF_DATA& tf = campaign().tf[0][fleet];
  f.warships = count_of(tf.list_head[1], 0);
  f.carriers = count_of(tf.list_head[0], 0);
  f.transports = count_of(tf.list_head[2], 0);
  f.durability = tf_durability_get(fleet, 0);
  f.fire = tf_fire_get(fleet, 0);
  int asw = tf_asw_get(fleet, 0);
  // Aircraft double the anti-submarine figure before technology is applied: 30 becomes 60, and a
  // technology value of 12 makes it 72.
  if (tf_has_aircraft(fleet, 1, 0) == 1) asw *= 2;
  f.asw = asw * tech_level_value(5, 0) / 10;
  f.aa = tf_aa_get(fleet, 0) * tech_level_value(1, 0) / 10;
  f.torpedo = tf_torpedo_get(fleet, 0) * tech_level_value(0, 0) / 10;
  f.aircraft = tf.aircraft;
  f.range = static_cast<u16>(tf.range);
  return f;
}

// The display field holds five digits, so 100000 and more show as stars.
std::string com_ship_durability_text(int durability) {
  if (durability > 99999) return "*****";
  return std::to_string(durability);
}

// The fleet number must be valid, since acted is read without a range check. The tests run from
// weather through ships and aircraft to the orders already given, and the first that fails
// supplies the message.
FleetRefusal com_ship_air_check(int fleet, int kind) {
  if (weather_on() && !launch_weather(fleet_weather_get(0, fleet, kind == FLEET_SF)))
    return {19, "悪天候のため艦船からの発艦はできません。"};
  int capable = 0;
  const int aircraft = fleet_aircraft(fleet, kind, &capable);
  if (capable == 0) return {0, "航空機搭載可能艦はありません。"};
  if (aircraft == 0) return {4, "航空機がありません。"};
  const int acted = kind == FLEET_SF ? campaign().sf[0][fleet].acted : campaign().tf[0][fleet].acted;
  if (acted == 1) {
    char text[128];
    std::snprintf(text, sizeof text, "%sには発令ずみです。次のフェイズまで編成できません。",
                  fleet_name(fleet, kind).c_str());
    return {0, text};
  }
  // This only asks whether a formation number is free and drops the answer; com_ship_air_order
  // calls af_alloc again for the number it uses.
  if (af_alloc(0) == -1) return {0, "航空機編隊の数が多すぎます。次のフェイズまで編成できません。"};
  return {};
}

// Unlike com_ship_air_check, this asks neither for the acted flag nor for a free formation. The
// search order that follows carries -1 as its formation number.
FleetRefusal com_ship_search_check(int fleet) {
  if (weather_air_level(tf_weather_get(0, fleet)) == -1) return {19, "悪天候のため艦船からの発艦はできません。"};
  int capable = 0;
  const int aircraft = fleet_aircraft(fleet, FLEET_TF, &capable);
  if (capable == 0) return {0, "航空機搭載可能艦はありません。"};
  if (aircraft == 0) return {4, "航空機がありません。"};
  return {};
}

// *slot is written before the first test, so it holds a value even on a refusal, but it may be
// used only when the refusal is empty.
FleetRefusal com_ship_landing_check(int fleet, int kind, int* slot) {
  const int base = kind == FLEET_SF ? -1 : tf_pos_bs_get(fleet);
  *slot = land_order_alloc(fleet, base, 0, 1);
  if (kind == FLEET_SF) return {0, "潜水艦隊からは上陸戦不可。"};
  if (weather_on() && !launch_weather(fleet_weather_get(0, fleet, kind == FLEET_SF))) return {0, "荒天のため上陸戦不可能！"};
  // Must come before the nation test, which uses base as an index. The slot test below likewise
  // checks for a negative number before it reads the land order.
  if (base < 0) return {0, "上陸先の根拠地はありません。"};
  if (bs_data_get(base).nation == 0) return {0, "わが国の根拠地です。"};
  if (*slot < 0 || campaign().land_order[0][*slot].get_in_use())
    return {0, "次のターンまで、これ以上の上陸命令は発令できません。"};
  return {};
}

// For a fleet already at sea: organize_kind and origin are -1, where com_ship_leave_port names the
// port instead. unit_kind is the fleet kind plus one, so 1 for a task force and 2 for a submarine
// fleet.
void com_ship_move_order(rute_set_st* rs, int fleet, int kind) {
  rs->order_kind = RUTE_ORDER_ROUTE;
  rs->flag = 1;
  rs->unit_kind = kind + 1;
  rs->organize_no = fleet;
  rs->organize_kind = -1;
  rs->origin = -1;
  rs->follow_side = rs->follow_index = -1;
}

// The new formation becomes the unit being routed and the fleet its origin. The mission goes into
// both the route record and the formation. Without a free formation it returns -1 and leaves rs as
// it was.
int com_ship_air_order(rute_set_st* rs, int fleet, int kind, int mission) {
  const int formation = af_alloc(0);
  if (formation < 0) return -1;
  rs->unit_kind = RUTE_UNIT_AF;
  rs->organize_no = formation;
  rs->organize_kind = kind + 1;
  rs->origin = fleet;
  rs->follow_side = rs->follow_index = -1;
  rs->mission = mission;
  campaign().af[0][formation].mission = static_cast<i16>(mission);
  rs->flag = 1;
  rs->order_kind = RUTE_ORDER_ROUTE;
  return formation;
}

void com_ship_search_order(rute_set_st* rs, int fleet, int kind) {
  rs->order_kind = RUTE_ORDER_SEARCH;
  rs->flag = 1;
  rs->unit_kind = RUTE_UNIT_AF;
  rs->organize_no = -1;
  rs->organize_kind = kind + 1;
  rs->origin = fleet;
  rs->follow_side = rs->follow_index = -1;
}

void com_ship_leave_port(rute_set_st* rs, int fleet, int kind) {
  // The port is read before the leave call, because rs has to name the base the fleet is leaving.
  // rs may be null, and the fleet then leaves without a route record.
  const int port = fleet_port(fleet, kind);
  if (rs) {
    rs->order_kind = RUTE_ORDER_ROUTE;
    rs->unit_kind = kind + 1;
    rs->organize_no = fleet;
    rs->organize_kind = RUTE_FROM_BASE;
    rs->origin = port;
    rs->follow_side = rs->follow_index = -1;
  }
  if (kind == FLEET_SF)
    sf_leave_port(fleet, 0);
  else
    tf_leave_port(fleet, 0);
}

// Has three endings: a refusal, a question (ask) when the slot already holds a bombardment of the
// other target, or a plain go-ahead. The new target is stored before the question is put, so a
// caller whose player declines must hand old_target to com_ship_bombard_undo.
BombardOutcome com_ship_bombard(rute_set_st* rs, int fleet, int kind, int command) {
  BombardOutcome out;
  const int base = kind == FLEET_SF ? -1 : tf_pos_bs_get(fleet);
  out.slot = land_order_alloc(fleet, base, 0, 1);
  if (kind == FLEET_SF) {
    out.refusal = {0, "潜水艦隊からは艦砲射撃不可。"};
    return out;
  }
  // Reached by task forces alone; the return above keeps a submarine fleet's number out of the tf
  // table.
  TF_DATA& tf = campaign().tf[0][fleet];
  out.old_target = tf.target;
  if (tf_weather_ok(fleet) == 0) {
    out.refusal = {20, "荒天のため艦砲射撃不可能！"};
    return out;
  }
  if (out.slot < 0 || campaign().land_order[0][out.slot].get_landing()) {
    out.refusal = {0, "これ以上陸戦命令は発令できません。"};
    return out;
  }
  rs->unit_kind = -1;
  rs->organize_no = -1;
  rs->organize_kind = kind + 1;
  rs->origin = fleet;
  rs->mission = 1;
  rs->follow_side = rs->follow_index = -1;
  rs->order_kind = RUTE_ORDER_TARGET;
  rs->flag = 1;
  // Target 1 is the troops and 2 the airfield, the same numbers com_ship_bombard_question puts
  // into words. If 1 was ordered before and the airfield is chosen now, the target becomes 2 and
  // ask is set.
  const int target = command == COM_SHIP_CMD_BOMB_FIELD ? 2 : 1;
  tf.target = static_cast<u8>(target);
  if (campaign().land_order[0][out.slot].get_bombard()) {
    if (target == out.old_target) {
      out.refusal = {0, "艦砲命令は既に発令済みです。"};
    } else {
      out.ask = true;
    }
  }
  return out;
}

void com_ship_bombard_undo(int fleet, int old_target) {
  if (valid_tf(fleet)) campaign().tf[0][fleet].target = static_cast<u8>(old_target);
}

std::string com_ship_bombard_question(int old_target) {
  char text[160];
  std::snprintf(text, sizeof text, "艦砲射撃は既に%sに向けて発令しました。目標を変更しますか？",
                old_target == 1 ? "部隊" : "飛行場");
  return text;
}

const char* const kRefuelOilShort =
    "根拠地の重油が不足しているので全艦に補充できません。「情報」コマンドで個別に補給して下さい。";
const char* const kRefuelGasShort =
    "根拠地のガソリンが不足しているので全艦に補充できません。「情報」コマンドで個別に補給して下さい。";

// Oil and gasoline are judged separately, and each goes to the whole fleet or to no ship. With 250
// oil in stock and 300 needed, oil_short is set and no oil moves, yet the gasoline is still
// supplied. A stock equal to the need is enough. A fleet outside a port gets no fuel and no
// shortage flag.
RefuelOutcome com_ship_refuel_all(int fleet, int kind) {
  RefuelOutcome out;
  const int base = fleet_port(fleet, kind);
  if (!valid_base(base)) return out;
  const bool sub = kind == FLEET_SF;
  const int oil_need = sub ? sf_oil_need(fleet, 0) : tf_oil_need(fleet, 0);
  const int gas_need = sub ? sf_gas_need(fleet, 0) : tf_gas_need(fleet, 0);
  if (bs_data_get(base).stock[GOODS_HEAVY_OIL] < oil_need) {
    out.oil_short = true;
  } else if (sub) {
    sf_oil_supply(fleet, 0, base);
  } else {
    tf_oil_supply(fleet, 0, base);
  }
  if (bs_data_get(base).stock[GOODS_GASOLINE] < gas_need) {
    out.gas_short = true;
  } else if (sub) {
    sf_gas_supply(fleet, 0, base);
  } else {
    tf_gas_supply(fleet, 0, base);
  }
  return out;
}

// False means that the fleet is at sea or its number is out of range; nothing has changed then.
bool com_ship_disband(int fleet, int kind) {
  if (fleet_port(fleet, kind) == -1) return false;
  if (kind == FLEET_SF)
    sf_disband_in_port(fleet, 0);
  else
    tf_disband_in_port(fleet, 0);
  return true;
}

// ---- the ship state window and the ship order menu -------------------------------

int ship_state_fill(int side, int unit, int kind, std::vector<int>* ships) {
  ships->clear();
  const int sd = side_of(side);
  auto add = [&](int head) {
    for (int s : list_ships(head, sd)) ships->push_back(s);
  };
  switch (kind) {
    case SHIPS_BASE: {
      if (!valid_base(unit)) return 2;
      const BS_DATA& b = bs_data_get(unit);
      // Nation 0 is the player's, and every other nation counts as the enemy side: for side 1 a
      // base of nation 3 passes.
      if ((sd == 0) != (b.nation == 0)) return 1;
      // A base keeps four ship lists and a task force three; submarines are the fourth kind, and
      // at sea they have fleets of their own.
      for (int k = 0; k < 4; ++k) add(b.list_head[k]);
      return 0;
    }
    case SHIPS_TF:
      if (!valid_tf(unit)) return 2;
      for (int k = 0; k < 3; ++k) add(campaign().tf[sd][unit].list_head[k]);
      return 0;
    case SHIPS_SF:
      if (!valid_sf(unit)) return 2;
      add(campaign().sf[sd][unit].list_head);
      return 0;
    default: return 2;
  }
}

// Turns a list kind into the fleet kind fleet_port expects. A fleet at sea gives -1, which
// valid_base rejects.
int ship_state_port_base(int unit, int kind) {
  if (kind == SHIPS_BASE) return unit;
  return fleet_port(unit, kind == SHIPS_SF ? FLEET_SF : FLEET_TF);
}

bool ship_carries_aircraft(int side, int ship) {
  if (!valid_ship(ship)) return false;
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int cls = static_cast<int>(s.get_class());
  switch (s.get_ship_type()) {
    case KIND_CARRIER:
    case KIND_WARSHIP: return ship_class_get(side, cls).get_ac_capacity() != 0;
    case KIND_SUBMARINE: return subm_class_get(side, cls).get_ac_capacity() != 0;
    default: return false;
  }
}

// A base's list answers true without looking at the ship. Otherwise the ship's own BELONG and
// BEL_VAL decide, so the same call works for task forces and submarine fleets; ship_state_enable
// passes SHIPS_TF for both.
bool ship_in_port(int side, int list_kind, int ship) {
  if (list_kind == SHIPS_BASE) return true;
  if (!valid_ship(ship)) return false;
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int at = s.BEL_VAL;
  if (s.get_BELONG() == BEL_TF) return valid_tf(at) && campaign().tf[side_of(side)][at].port != -1;
  if (s.get_BELONG() == BEL_SF) return valid_sf(at) && campaign().sf[side_of(side)][at].port != -1;
  return false;
}

unsigned ship_state_enable(int side, int list_kind, int ship) {
  if (!valid_ship(ship)) return 0;
  // An enemy ship offers bit 0 alone, and that just at knowledge levels 0 and 1; the orders are
  // for own ships.
  if (side_of(side) != 0) return campaign().level.enemy_knowledge <= 1 ? 1u : 0u;
  const SHIP_DATA& s = ship_data_get(0, ship);
  const int kind = static_cast<int>(s.get_ship_type());
  const unsigned belong = s.get_BELONG();
  // True for ships of a fleet lying in port, but not for those on the base's own roster, which get
  // fewer orders.
  const bool fleet_in_port = (belong == BEL_TF || belong == BEL_SF) && ship_in_port(0, SHIPS_TF, ship);
  unsigned on = (1u << 0) | (1u << 1);
  const bool aircraft = ship_carries_aircraft(0, ship);
  if (aircraft) on |= 1u << 2;
  if (fleet_in_port) {
    on |= (1u << 3) | (1u << 5);
    if (class_gas_capacity(0, s) > 0) on |= 1u << 6;
    if (kind == KIND_MERCHANT) on |= 1u << 7;
  }
  // The same condition as for button 1112 in com38_enable. Base 27 is the list ship_send_home
  // takes the ship from, so the three places must change together.
  if (campaign().date.scn_kind == 2 && list_kind == SHIPS_BASE && belong == BEL_BASE && s.BEL_VAL == 27)
    on |= 1u << 8;
  if ((list_kind == SHIPS_BASE || fleet_in_port) && aircraft) on |= 1u << 4;
  return on;
}

// Bit n stands for button 1105 + n. A merchant on a base's page, with no aircraft or gasoline
// capacity and at a base other than 27, gets 1105, 1106 and 1109, which is bits 0, 1 and 4.
unsigned com38_enable(int list_kind, int ship) {
  if (!valid_ship(ship)) return 0;
  const SHIP_DATA& s = ship_data_get(0, ship);
  const bool in_port = ship_in_port(0, list_kind, ship);
  const bool aircraft = ship_carries_aircraft(0, ship);
  auto b = [](int id) { return 1u << (id - 1105); };
  unsigned on = b(1105) | b(1106);
  if (in_port && aircraft) on |= b(1108);
  if (in_port) {
    on |= b(1109);
    if (class_gas_capacity(0, s) > 0) on |= b(1110);
    // A base's own roster takes no ship out of a fleet, and its goods
    // are loaded on the base's pages.
    if (list_kind != SHIPS_BASE) {
      on |= b(1107);
      if (s.get_ship_type() == KIND_MERCHANT) on |= b(1111);
    }
  }
  if (aircraft) on |= b(1113);
  if (campaign().date.scn_kind == 2 && list_kind == SHIPS_BASE && s.get_BELONG() == BEL_BASE && s.BEL_VAL == 27)
    on |= b(1112);
  return on;
}

// Lower levels reveal more of an enemy ship: 3 shows the type alone, 2 adds class and columns, 1
// adds the name, and 4 shows none of them. Own ships keep the defaults.
ShipStateVisible ship_state_visible(int side) {
  ShipStateVisible v;
  if (side_of(side) == 0) return v;
  const int level = campaign().level.enemy_knowledge;
  v.type = level <= 3;
  v.cls = level <= 2;
  v.name = level <= 1;
  v.columns = level <= 2;
  return v;
}

// The ship's oil is stored in thousandths of the base's unit. The maximum includes what is aboard,
// because the chosen value replaces it: 2000 aboard reads as 2, and with 5 in the base and room
// for 10 the maximum is 7.
ReloadRange ship_oil_range(int ship, int base) {
  ReloadRange r;
  if (!valid_ship(ship) || !valid_base(base)) return r;
  const SHIP_DATA& s = ship_data_get(0, ship);
  r.current = s.heavy_oil / 1000;
  const long long cap = class_oil_capacity(0, s) / 1000;
  const long long with_base = r.current + static_cast<long long>(bs_data_get(base).stock[GOODS_HEAVY_OIL]);
  r.maximum = static_cast<int>(with_base < cap ? with_base : cap);
  return r;
}

// The caller keeps value within ship_oil_range. The base receives the difference, so going from 2
// to 7 adds -5 to its stock. The ship's range is set last, once the new fuel is in the record.
void ship_oil_set(int ship, int base, int value) {
  if (!valid_ship(ship) || !valid_base(base)) return;
  const int current = ship_data_get(0, ship).heavy_oil / 1000;
  ship_data_get(0, ship).heavy_oil = value * 1000;
  bs_stock_add(bs_data_get(base), GOODS_HEAVY_OIL, current - value);
  ship_range_set(0, ship);
}

// Works like ship_oil_range, but gasoline is counted in the same unit aboard and ashore, so
// nothing is divided.
ReloadRange ship_gas_range(int ship, int base) {
  ReloadRange r;
  if (!valid_ship(ship) || !valid_base(base)) return r;
  const SHIP_DATA& s = ship_data_get(0, ship);
  r.current = static_cast<int>(s.get_gasoline());
  // The gasoline aboard is a 12-bit field.
  const long long cap = std::min(class_gas_capacity(0, s), 4095);
  const long long with_base = r.current + static_cast<long long>(bs_data_get(base).stock[GOODS_GASOLINE]);
  r.maximum = static_cast<int>(std::min(with_base < cap ? with_base : cap, 4095LL));
  return r;
}

void ship_gas_set(int ship, int base, int value) {
  if (!valid_ship(ship) || !valid_base(base)) return;
  // Clamped before the difference is taken, so the base pays for exactly what the ship can hold. A
  // request for 5000 with 100 aboard stores 4095 and costs the base 3995.
  value = std::clamp(value, 0, 4095);
  SHIP_DATA& s = ship_data_get(0, ship);
  const int current = static_cast<int>(s.get_gasoline());
  s.set_gasoline(value);
  bs_stock_add(bs_data_get(base), GOODS_GASOLINE, current - value);
  ship_range_set(0, ship);
}

// Returning the old cargo first lets the player choose from the full holding. The ship is empty
// until goods_reload_finish runs, so that call must follow even when the choice is cancelled.
GoodsReload goods_reload_begin(int base, int ship) {
  GoodsReload g;
  if (!valid_ship(ship) || !valid_base(base)) return g;
  g.base = base;
  g.ship = ship;
  SHIP_DATA& s = ship_data_get(0, ship);
  cargo_kind_normalise(ship);
  g.old_kind = s.cargo_goods();
  g.old_amount = s.cargo;
  // Taken before the cargo is added, since the addition may be cut at the cap and could then not
  // be undone by subtraction.
  g.before = cargo_holding(base, g.old_kind);
  bs_goods_add(base, g.old_kind, g.old_amount);
  s.set_cargo_kind(GOODS_NONE);
  s.cargo = 0;
  return g;
}

void goods_reload_finish(const GoodsReload& saved, int chosen) {
  if (saved.ship < 0) return;
  SHIP_DATA& s = ship_data_get(0, saved.ship);
  BS_DATA& b = bs_data_get(saved.base);
  // A closed dialog puts back the recorded holding and cargo outright instead of reversing the
  // transfer.
  if (chosen != 1) {
    if (saved.old_kind != GOODS_NONE) holding_set(b, saved.old_kind, saved.before);
    s.set_cargo_kind(saved.old_kind);
    s.cargo = saved.old_amount;
    return;
  }
  const int kind = s.cargo_goods();
  const int amount = s.cargo;
  if (amount <= 0 || kind == GOODS_NONE) {
    s.set_cargo_kind(GOODS_NONE);
    s.cargo = 0;
    // Nothing taken; an old cargo of the kind stays returned (up to the cap).
    return;
  }
  // Figured from the holding before the return. If the cap were 100, with 90 in the base and 20
  // aboard, taking 15 leaves 90 + 20 - 15 = 95; subtracting from the capped 100 would leave 85.
  if (kind == saved.old_kind) {
    // Returned and taken again in one: what went over the cap while the old
    // cargo was back in the base is not lost.
    holding_set(b, kind,
                std::min(holding_cap(kind), std::max(0LL, saved.before + saved.old_amount - amount)));
  } else {
    // For a different kind the old cargo stays in the base, and the new amount comes off its own
    // holding.
    holding_set(b, kind, cargo_holding(saved.base, kind) - amount);
  }
}

void ship_scuttle(int unit, int kind, int ship) {
  switch (kind) {
    case SHIPS_BASE: dispose_btm2(unit, ship, 0); break;
    case SHIPS_TF: tf_ship_dispose(unit, ship, 0); break;
    case SHIPS_SF: sf_ship_dispose(unit, ship, 0); break;
    default: break;
  }
}

// Works only for a fleet in port, as the ship has to go to that base. The move functions report
// success with 0.
bool ship_leave_fleet(int unit, int kind, int ship) {
  const int base = ship_state_port_base(unit, kind);
  if (!valid_base(base) || kind == SHIPS_BASE) return false;
  const bool sub = kind == SHIPS_SF;
  const int done = sub ? sf_ship_to_base(0, unit, base, ship) : tf_ship_to_base(0, unit, base, ship);
  if (done != 0) return false;
  std::vector<int> left;
  // The lists are read again after the move. When the last ship has left, the fleet is struck off
  // and reset, so no empty fleet stays in use.
  ship_state_fill(0, unit, kind, &left);
  if (left.empty()) {
    if (sub) {
      campaign().sf[0][unit].exists = 0;
      sf_reset(unit, 0);
    } else {
      campaign().tf[0][unit].exists = 0;
      tf_reset(unit, 0);
    }
  }
  return true;
}

// Ids other than the four yard buttons, including the -1 of a closed choice, give -1, and
// ship_send_home refuses that.
int com62_yard_base(int id) {
  switch (id) {
    case 1105: return 141;
    case 1106: return 128;
    case 1107: return 28;
    case 1108: return 81;
    default: return -1;
  }
}

// The ship must be in base 27. Its kind picks the base's list, and it is unlinked before bs_ins
// puts it into the list of another base.
bool ship_send_home(int ship, int id) {
  const int dest = com62_yard_base(id);
  if (dest < 0 || !valid_ship(ship)) return false;
  const int kind = static_cast<int>(ship_data_get(0, ship).get_ship_type());
  if (kind > KIND_SUBMARINE) return false;
  list_unlink(&bs_data_get(27).list_head[kind], ship, 0);
  bs_ins(dest, ship, 0);
  return true;
}

// ---- split and merge -------------------------------------------------------------

std::vector<int> com21_candidates(int fleet, int kind) {
  std::vector<int> out;
  if (kind == FLEET_SF) {
    if (valid_sf(fleet)) out = list_ships(campaign().sf[0][fleet].list_head, 0);
    return out;
  }
  if (!valid_tf(fleet)) return out;
  for (int k = 0; k < 3; ++k)
    for (int s : list_ships(campaign().tf[0][fleet].list_head[k], 0)) out.push_back(s);
  return out;
}

SplitColumn com21_column(const std::vector<int>& ships) {
  SplitColumn c;
  for (int ship : ships) {
    const SHIP_DATA& s = ship_data_get(0, ship);
    switch (s.get_ship_type()) {
      case KIND_CARRIER: ++c.carriers; break;
      case KIND_WARSHIP: ++c.warships; break;
      case KIND_MERCHANT: ++c.merchants; break;
      case KIND_SUBMARINE: ++c.submarines; break;
      // The continue belongs to the for loop, so a ship of another type is left out of the size as
      // well as the counts.
      default: continue;
    }
    c.size += class_size(0, s);
  }
  return c;
}

// The ships move before the new fleet is marked as existing and created, so the create call finds
// them in place. Nothing here checks that the old fleet keeps a ship; the dialog sees to that.
void com21_apply(int fleet, int new_fleet, int kind, const std::vector<int>& marked) {
  const bool sub = kind == FLEET_SF;
  for (int ship : marked) {
    if (sub)
      sf_ship_move(fleet, new_fleet, ship, 0);
    else
      tf_ship_move(fleet, new_fleet, ship, 0);
  }
  if (sub) {
    campaign().sf[0][new_fleet].exists = 1;
    sf_create(fleet, new_fleet, 0, 1);
  } else {
    campaign().tf[0][new_fleet].exists = 1;
    tf_create(fleet, new_fleet, 0, 1);
  }
}

// A partner is another existing combat fleet, at sea on exactly the same point. The asking fleet's
// own port is not tested here; com_ship_enabled asks for partners only when that fleet is at sea.
std::vector<int> com61_candidates(int fleet) {
  std::vector<int> out;
  if (!valid_tf(fleet) || fleet >= TF_COMBAT_MAX) return out;
  const TF_DATA& me = campaign().tf[0][fleet];
  for (int k = 0; k < TF_COMBAT_MAX; ++k) {
    if (k == fleet) continue;
    const TF_DATA& t = campaign().tf[0][k];
    if (t.exists == 1 && t.port == -1 && t.x == me.x && t.y == me.y) out.push_back(k);
  }
  return out;
}

// True means the source is gone and its ships sail with the target. What pointed at the source is
// then cleared or redirected, since its number can be used again for a new fleet.
bool com61_confluence(int source, int target) {
  if (!valid_tf(source) || !valid_tf(target) || source >= TF_COMBAT_MAX || target >= TF_COMBAT_MAX) return false;
  fleet_scout_end(0, source);
  TF_DATA& s = campaign().tf[0][source];
  for (int k = 0; k < 3; ++k) {
    // Takes the head of the list again and again, because each move changes the list. The guard
    // bounds the loop by the number of ships.
    for (int guard = 0; guard <= SHIP_MAX && s.list_head[k] != -1; ++guard) {
      const int head = s.list_head[k];
      tf_ship_move(source, target, head, 0);
      // An unchanged head means the ship did not move. The source then goes on existing with its
      // remaining ships, while those moved before stay with the target.
      if (s.list_head[k] == head) {
        OutputDebugStringA("ERROR ClsDlgCOM61::Confluence()");
        return false;
      }
    }
  }
  s.exists = 0;
  // Fleets of both sides that pursued the source drop the pursuit; they do not switch to the
  // target.
  for (int side = 0; side < SIDES; ++side) {
    for (int i = 0; i < TF_MAX; ++i) {
      TF_DATA& t = campaign().tf[side][i];
      if (t.pursue_side == 0 && t.pursue_index == source) t.pursue_side = t.pursue_index = -1;
    }
    for (int i = 0; i < SF_MAX; ++i) {
      SF_DATA& f = campaign().sf[side][i];
      if (f.pursue_side == 0 && f.pursue_index == source) f.pursue_side = f.pursue_index = -1;
    }
  }
  tf_reset(source, 0);
  // Formations whose home was the source get the target as home, so they still have a fleet to
  // return to.
  for (int i = 0; i < AF_MAX; ++i) {
    AF_DATA& af = campaign().af[0][i];
    if (af.exists == 1 && af.home_kind == 1 && af.home_index == source) af.home_index = static_cast<u8>(target);
  }
  return true;
}

// ---- land-battle force -----------------------------------------------------------

LandForce com10_available(int source, int kind) {
  LandForce f;
  if (kind == 0) {
    if (!valid_base(source)) return f;
    const BS_DATA& b = bs_data_get(source);
    f.units = b.troops[0];
    f.ammo = b.stock[GOODS_AMMO];
    f.food = b.stock[GOODS_FOOD];
    return f;
  }
  if (!valid_tf(source)) return f;
  const TF_DATA& tf = campaign().tf[0][source];
  char line[96];
  std::snprintf(line, sizeof line, "[%d]%s\n", source, fleet_name(source, FLEET_TF).c_str());
  OutputDebugStringA(line);
  for (int ship : list_ships(tf.list_head[2], 0)) {
    const SHIP_DATA& s = ship_data_get(0, ship);
    // The precision stops the read after 21 characters even if the name has no terminator.
    std::snprintf(line, sizeof line, "[%d]%.21s", ship, s.name);
    OutputDebugStringA(line);
    const int amount = s.cargo;
    switch (s.cargo_goods()) {
      case GOODS_COMBAT:
        f.units += amount;
        std::snprintf(line, sizeof line, ":COMBAT:%d", amount);
        OutputDebugStringA(line);
        break;
      case GOODS_AMMO:
        f.ammo += amount;
        std::snprintf(line, sizeof line, ":G_POW:%d", amount);
        OutputDebugStringA(line);
        break;
      case GOODS_FOOD:
        f.food += amount;
        std::snprintf(line, sizeof line, ":FOOD:%d", amount);
        OutputDebugStringA(line);
        break;
      default: break;
    }
  }
  return f;
}

// Troops are required, but ammunition only when the supply rule is on. Missing food does not hold
// the order back.
bool com10_complete(int slot) {
  if (slot < 0 || slot >= LAND_ORDER_MAX) return false;
  const LAND_ORDER& o = campaign().land_order[0][slot];
  if (o.troops == 0) return false;
  if (supply_set() && o.ammo == 0) return false;
  return true;
}

// ---- base information ------------------------------------------------------------

bool com19_reconnoitred(int base) {
  if (!valid_base(base)) return false;
  return (bs_seen_mask[base / 16] >> (base % 16)) & 1u;
}

// Gives away the size of a port's capacity but not its value, with one dash per digit,
// right-aligned to five: 450 shows three dashes.
const char* com19_port_dashes(int port_cap) {
  if (port_cap <= 9) return "    -";
  if (port_cap <= 99) return "   --";
  if (port_cap <= 999) return "  ---";
  if (port_cap <= 9999) return " ----";
  return "-----";
}

// Cells 21-36 are the types and 37-52 the counts of the same sixteen stacks, so cells 21 and 37
// both belong to stack 0. A cell outside 16-52 gets the default range, and com19_cell_set ignores
// it.
ReloadRange com19_cell_range(int base, int cell) {
  ReloadRange r;
  if (!valid_base(base)) return r;
  const BS_DATA& b = bs_data_get(base);
  if (cell == 16) {
    r.maximum = b.af_cap_full;
  } else if (cell >= 17 && cell <= 20) {
    r.maximum = 255;
  } else if (cell >= 21 && cell <= 36) {
    const int type = b.ac[cell - 21].type;
    r.current = type == 255 ? 0 : type;
    r.maximum = 82;
  } else if (cell >= 37 && cell <= 52) {
    r.maximum = 4000;
  }
  return r;
}

void com19_cell_set(int base, int cell, int value) {
  if (!valid_base(base)) return;
  BS_DATA& b = bs_data_get(base);
  if (cell == 16) {
    b.af_cap = static_cast<u16>(std::clamp(value, 0, static_cast<int>(b.af_cap_full)));
  } else if (cell == 17) {
    b.defences = static_cast<u8>(std::clamp(value, 0, 255));
  } else if (cell >= 18 && cell <= 20) {
    b.troops[cell - 18] = static_cast<u8>(std::clamp(value, 0, 255));
  } else if (cell >= 21 && cell <= 36) {
    AC_STACK& st = b.ac[cell - 21];
    // A new type in an empty stack comes with one serviceable aircraft.
    if (st.type == 255) st.count[0] = 1;
    // Written after the test for 255 above, which needs the old type to see that the stack was
    // empty.
    st.type = static_cast<u8>(std::clamp(value, 0, 82));
  } else if (cell >= 37 && cell <= 52) {
    b.ac[cell - 37].count[0] = static_cast<i16>(std::clamp(value, 0, 4000));
  }
}

// ---- disband, scrapping, retreat -------------------------------------------------

void com22_apply(int base, const int counts[3]) {
  if (!valid_base(base)) return;
  for (int k = 0; k < 3; ++k) bs_data_get(base).troops[k] = static_cast<u8>(std::clamp(counts[k], 0, 255));
}

void com23_scrap(int base, int stack, int n) {
  if (!valid_base(base) || stack < 0 || stack >= AC_STACK_MAX || n <= 0) return;
  BS_DATA& b = bs_data_get(base);
  AC_STACK& st = b.ac[stack];
  if (st.type == 255) return;
  int left = n;
  int removed = 0;
  // Works down from count 6, so the serviceable aircraft in count 0 go last. With 5 in count 0 and
  // 2 in count 6, scrapping 4 takes both from count 6 and two from count 0, leaving 3.
  for (int c = 6; c >= 0 && left > 0; --c) {
    const int have = st.count[c];
    const int take = have < left ? have : left;
    st.count[c] = static_cast<i16>(have - take);
    left -= take;
    removed += take;
  }
  if (supply_set()) {
    const AC_TYPE& t = ac_type_get(0, st.type);
    const long long iron = static_cast<i8>(t.iron);
    const long long alu = static_cast<i8>(t.aluminium);
    // Metal is credited for the aircraft really removed, so asking for more than the stack holds
    // yields no extra.
    holding_set(b, GOODS_IRON, b.stock[GOODS_IRON] + removed * iron);
    holding_set(b, GOODS_ALUMINIUM, b.stock[GOODS_ALUMINIUM] + removed * alu);
  }
  // Comes last, because the type is needed above to find the metal yield.
  if (ac_stack_aircraft(st) == 0) ac_stack_clear(st);
}

void garrison_retreat_move(int lost, int dest) {
  // Equal bases must be refused: the loops would add the stores to themselves and then set them to
  // zero.
  if (!valid_base(lost) || !valid_base(dest) || lost == dest) return;
  BS_DATA& l = bs_data_get(lost);
  BS_DATA& d = bs_data_get(dest);
  for (int k = 0; k < 3; ++k) {
    d.troops[k] = static_cast<u8>(std::min(TROOP_CAP, d.troops[k] + l.troops[k]));
    l.troops[k] = 0;
  }
  for (int g = 0; g < STOCK_KINDS; ++g) {
    // The sum is widened before the addition so that it cannot overflow, and whatever exceeds the
    // cap is lost, as the old base is emptied regardless.
    d.stock[g] = static_cast<i32>(std::min<long long>(STOCK_CAP, static_cast<long long>(d.stock[g]) + l.stock[g]));
    l.stock[g] = 0;
  }
  if (campaign().level.aircrew == 1) {
    for (int k = 0; k < 4; ++k) {
      d.fighter_crew[k] = static_cast<i32>(std::min<long long>(CREW_CAP, static_cast<long long>(d.fighter_crew[k]) + l.fighter_crew[k]));
      l.fighter_crew[k] = 0;
      d.bomber_crew[k] = static_cast<i32>(std::min<long long>(CREW_CAP, static_cast<long long>(d.bomber_crew[k]) + l.bomber_crew[k]));
      l.bomber_crew[k] = 0;
    }
  }
}

// Both 255 and negative entries count as no base, wherever they stand in the five.
int retreat_candidate_count(const int candidates[5]) {
  int n = 0;
  for (int i = 0; i < 5; ++i)
    if (candidates[i] != 255 && candidates[i] >= 0) ++n;
  return n;
}

// ---- a ship's cargo --------------------------------------------------------------

const std::vector<int>& cargo_rows(bool tanker) {
  static const std::vector<int> transport = {GOODS_COMBAT, GOODS_CONSTRUCTION, GOODS_MAINTENANCE, GOODS_FOOD,
                                             GOODS_IRON_ORE, GOODS_BAUXITE, GOODS_COAL, GOODS_AMMO,
                                             GOODS_IRON, GOODS_ALUMINIUM, GOODS_NONE};
  static const std::vector<int> tank = {GOODS_CRUDE, GOODS_HEAVY_OIL, GOODS_GASOLINE, GOODS_NONE};
  return tanker ? tank : transport;
}

// Without the supply rule just land units or crude, and no cargo, can be chosen: rows 0, 1, 2 and
// 10 of the eleven for a transport, rows 0 and 3 of the four for a tanker.
bool cargo_row_answers(bool tanker, int row) {
  const int n = static_cast<int>(cargo_rows(tanker).size());
  if (row < 0 || row >= n) return false;
  if (supply_set()) return true;
  if (tanker) return row == 0 || row == n - 1;
  return row <= 2 || row == n - 1;
}

long long cargo_holding(int base, int goods) {
  if (!valid_base(base) || goods < 0 || goods > GOODS_MAINTENANCE) return 0;
  return bs_stock_get(bs_data_get(base), goods);
}

// Land units and goods have separate capacities. In base mode the holding limits the amount as
// well: room for 400 with 150 in the base gives 150. Mode 1 returns the full 400.
int cargo_row_max(int ship, int base, int goods, int mode) {
  if (!valid_ship(ship) || goods == GOODS_NONE) return 0;
  const CargoCapacity cap = merchant_capacity(0, static_cast<int>(ship_data_get(0, ship).get_class()));
  const int capacity = goods >= GOODS_COMBAT ? cap.troops : cap.goods;
  if (mode == 1) return capacity;
  const long long holding = cargo_holding(base, goods);
  return static_cast<int>(std::min<long long>(capacity, holding));
}

// Starts from the amount aboard when the ship already carries these goods, otherwise from 0.
int cargo_start(int ship, int goods) {
  if (!valid_ship(ship)) return 0;
  const SHIP_DATA& s = ship_data_get(0, ship);
  return s.cargo_goods() == goods ? s.cargo : 0;
}

// Changes the ship alone; goods_reload_finish later takes the amount from the base.
void cargo_choose(int ship, int goods, int amount) {
  if (!valid_ship(ship)) return;
  SHIP_DATA& s = ship_data_get(0, ship);
  s.set_cargo_kind(goods);
  s.cargo = goods == GOODS_NONE ? 0 : amount;
}

// Kinds above GOODS_NONE are turned into GOODS_NONE, while the amount is left alone.
// goods_reload_begin calls this before it reads the old cargo.
void cargo_kind_normalise(int ship) {
  if (!valid_ship(ship)) return;
  SHIP_DATA& s = ship_data_get(0, ship);
  if (s.get_cargo_kind() > GOODS_NONE) s.set_cargo_kind(GOODS_NONE);
}
