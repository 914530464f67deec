/*
 * Changes and reads the campaign tables for the transport dialogs, with side 0 as the player. The
 * functions keep no state between calls: the caller holds the entry lists and the keys, and the
 * fleets, ships, orders and routes stay in the campaign. Fleet organisation moves ships at each
 * click, so its entries must keep the cargo and gasoline needed to rebuild the fleet. Land routes
 * are edited in a working record that com29_load fills and com29_apply stores. The route list
 * finds its keys by searching the tables, and has to search again after a route was stored or a
 * regular one stopped.
 */
#include "transport_rules.h"

#include <algorithm>
#include <cstdio>

#include "campaign_state.h"
#include "fleet_ops.h"
#include "helpers.h"
#include "land_trans.h"
#include "ship_list.h"
#include "strength.h"
#include "trans_route.h"

namespace {

// The two merchant types that can be given a cargo; put_in and com31_row_click treat the other
// types as ships without one.
constexpr int kTransport = 11;
constexpr int kTanker = 12;

bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }

bool is_goods(int kind) { return kind >= 0 && kind < GOODS_NONE; }

// The cargo kind as the dialogs read it: bits 3-8 as a signed 6-bit value,
// -1 (all bits set) written back as 13.
int cargo_kind_signed(SHIP_DATA& s) {
  const int raw = static_cast<int>(s.get_cargo_kind());
  if (raw == 63) {
    s.set_cargo_kind(GOODS_NONE);
    return GOODS_NONE;
  }
  return raw;
}

}  // namespace

int trans_ship_type(int ship) {
  if (!valid_ship(ship)) return -1;
  const SHIP_DATA& s = ship_data_get(0, ship);
  return static_cast<int>(ship_class_get(0, static_cast<int>(s.get_class())).get_ship_type());
}

// Takes both forms of "none": -1 from the signed leg fields and 63 from the raw six bits. Code 12
// comes back as 12, while 20 becomes GOODS_NONE.
int trans_goods_of(int raw) {
  if (raw == -1 || raw == 63) return GOODS_NONE;
  return is_goods(raw) ? raw : GOODS_NONE;
}

// ---- fleet organisation ----------------------------------------------------------

std::vector<COM28_ENTRY> com28_candidates(int kind, int base) {
  std::vector<COM28_ENTRY> out;
  if (!valid_base(base)) return out;
  const BS_DATA& b = bs_data_get(base);
  // Adds one port list to the end, so the order of the calls below is the order of the rows and of
  // a later rebuild in take_out.
  auto take = [&](int list) {
    for (int ship : list_ships(b.list_head[list], 0)) {
      COM28_ENTRY e;
      e.ship = ship;
      out.push_back(e);
    }
  };
  if (kind == COM28_SF) {
    take(KIND_SUBMARINE);
  } else {
    take(KIND_CARRIER);
    take(KIND_WARSHIP);
    take(KIND_MERCHANT);
  }
  return out;
}

namespace {

// Resets the list entry of a ship the fleet did not accept. Its cargo fields are reset only for a
// merchant type, since put_in fills them for no other.
void refused(COM28_ENTRY& e, bool merchant) {
  e.in_fleet = 0;
  e.gasoline = 0;
  if (merchant) {
    e.cargo = GOODS_NONE;
    e.amount = 0;
  }
}

// There is no removal of a single ship here: the whole fleet goes back to port and the ships still
// marked join again one by one.
void take_out(std::vector<COM28_ENTRY>& list, COM28_ENTRY& e, int kind, int fleet, int base) {
  // Cleared before the loop, which would otherwise put this ship back with the others.
  e.in_fleet = 0;
  if (kind == COM28_SF) {
    sf_disband_to_base(base, fleet, 0);
  } else {
    tf_disband_to_base(base, fleet, 0);
  }
  for (COM28_ENTRY& other : list) {
    if (!other.in_fleet) continue;
    int r;
    if (kind == COM28_SF) {
      r = sf_ship_from_base(base, fleet, other.ship, 0, other.gasoline);
    } else {
      // The entry is the record of what was chosen at joining, so cargo and outbound leg are
      // written from it before the ship joins again. The return leg is left alone.
      SHIP_DATA& s = ship_data_get(0, other.ship);
      s.set_cargo_kind(other.cargo);
      s.cargo = other.amount;
      s.out_goods = static_cast<i16>(other.cargo);
      s.out_amount = other.amount;
      r = tf_ship_from_base(base, fleet, other.ship, 0, other.gasoline);
    }
    // A ship that cannot rejoin loses its mark, so that the list keeps matching the fleet.
    if (r == -1) {
      other.in_fleet = 0;
      other.gasoline = 0;
    }
  }
}

// The cargo choice comes before the ship joins, and declining it leaves both the entry and the
// fleet as they were. Submarines get type -1 and so skip both cargo questions.
void put_in(COM28_ENTRY& e, int kind, int fleet, int base, const Com28Cargo& cargo) {
  SHIP_DATA& s = ship_data_get(0, e.ship);
  const int type = kind == COM28_SF ? -1 : trans_ship_type(e.ship);
  const bool merchant = type == kTransport || type == kTanker;
  if (type == kTransport) {
    if (!cargo.transport || cargo.transport(e.ship, base) != 1) return;
  } else if (type == kTanker && supply_on()) {
    if (!cargo.tanker || cargo.tanker(e.ship, base) != 1) return;
  } else {
    // Reached by warships and submarines, and also by a tanker while the supply rule is off: it
    // joins without a question and with its cargo cleared.
    cargo_clear(s);
  }
  // The last argument is -1 here, where take_out passes a saved amount. What the ship holds after
  // joining is read back into the entry below, for such a rebuild.
  const int r = kind == COM28_SF ? sf_ship_from_base(base, fleet, e.ship, 0, -1)
                                 : tf_ship_from_base(base, fleet, e.ship, 0, -1);
  if (r == -1) {
    refused(e, merchant);
    return;
  }
  e.in_fleet = 1;
  e.gasoline = static_cast<int>(s.get_gasoline());
  if (merchant) {
    e.cargo = cargo_kind_signed(s);
    e.amount = s.cargo;
    // What was just loaded becomes the outbound plan of a transport fleet, and the return leg
    // starts empty. In a task force the legs are not touched here.
    if (kind == COM28_TRANSPORT) {
      s.out_goods = static_cast<i16>(e.cargo);
      s.out_amount = s.cargo;
      s.ret_goods = GOODS_NONE;
      s.ret_amount = 0;
    }
  }
}

}  // namespace

void com28_row_click(std::vector<COM28_ENTRY>& list, int index, int kind, int fleet, int base, const Com28Cargo& cargo) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  COM28_ENTRY& e = list[static_cast<std::size_t>(index)];
  if (e.in_fleet) {
    take_out(list, e, kind, fleet, base);
  } else {
    put_in(e, kind, fleet, base, cargo);
  }
}

void com28_clear(std::vector<COM28_ENTRY>& list, int kind, int fleet, int base) {
  if (kind == COM28_SF) {
    sf_disband_to_base(base, fleet, 0);
  } else {
    tf_disband_to_base(base, fleet, 0);
  }
  // Cargo and gasoline may stay in the entries: take_out reads them only for marked ships, and
  // put_in sets what it needs again when a ship joins.
  for (COM28_ENTRY& e : list) e.in_fleet = 0;
}

// The create call comes first and the fleet record is then examined: range 0 is taken as "not
// formed", and its message is returned.
std::string com28_decide(int kind, int fleet, int base) {
  char text[96];
  if (kind == COM28_SF) {
    sf_create(base, fleet, 0, 0);
    const SF_DATA& f = campaign().sf[0][fleet];
    if (f.range == 0) {
      std::snprintf(text, sizeof text, "%sはまだ編成されていません。", field_text(f.name).c_str());
      return text;
    }
    return "";
  }
  tf_create(base, fleet, 0, 0);
  const TF_DATA& f = campaign().tf[0][fleet];
  if (f.range == 0) {
    std::snprintf(text, sizeof text, "%sはまだ編成されていません。", field_text(f.name).c_str());
    return text;
  }
  // A list head of -1 is an empty list, so a transport fleet made up of warships alone keeps the
  // dialog open.
  if (kind == COM28_TRANSPORT && f.list_head[KIND_MERCHANT] == -1) {
    std::snprintf(text, sizeof text, "%sは商船が編入されていません。", field_text(f.name).c_str());
    return text;
  }
  return "";
}

// The position is the row and the value the ship type counted there: type 9 is counted in row 3,
// type 11 in row 12. The -1 matches the type com28_summary gives to submarines.
const int kCom28SummaryTypes[COM28_SUMMARY_ROWS] = {4, 6, 7, 9, 8, 10, 5, 0, 1, 2, 3, -1, 11, 12};

Com28Summary com28_summary(int kind, int fleet) {
  Com28Summary sum;
  auto count = [&](int head) {
    for (int ship : list_ships(head, 0)) {
      const SHIP_DATA& s = ship_data_get(0, ship);
      const int state = static_cast<int>(s.get_STATE());
      // The grid has columns for states 0-3 only; a ship in a higher state is left out, as its
      // state would index past the row.
      if (state > 3) continue;
      const int type = kind == COM28_SF ? -1 : trans_ship_type(ship);
      for (int r = 0; r < COM28_SUMMARY_ROWS; ++r)
        if (kCom28SummaryTypes[r] == type) ++sum.count[r][state];
    }
  };
  if (kind == COM28_SF) {
    if (fleet >= 0 && fleet < SF_MAX) count(campaign().sf[0][fleet].list_head);
  } else if (fleet >= 0 && fleet < TF_MAX) {
    const TF_DATA& f = campaign().tf[0][fleet];
    // Each type is counted from the list it lives in.
    count(f.list_head[KIND_WARSHIP]);
    count(f.list_head[KIND_CARRIER]);
    count(f.list_head[KIND_MERCHANT]);
  }
  return sum;
}

// ---- the transport-fleet order -------------------------------------------------

TRANS_ORDER* trans_order_of(int fleet) {
  // The orders are stored from the first transport fleet on, so fleet 15 has entry 0 and fleet 29
  // entry 14.
  if (fleet < TF_COMBAT_MAX || fleet >= TF_MAX) return nullptr;
  return &campaign().trans_order[0][fleet - TF_COMBAT_MAX];
}

int com34_execute(int fleet, const TransAsk& ask) {
  TRANS_ORDER* o = trans_order_of(fleet);
  if (!o) return COM34_STOPPED;
  // For a running order the only possible change is lifting a stop. The result is the same whether
  // the player agrees, declines or was not asked.
  if (o->get_active()) {
    if (o->get_stop() && ask("中止命令を解除しますか？")) o->set_stop(0);
    return COM34_RUNS;
  }
  // A new run starts with neither wait set, because com34_stop reads a set wait as a fleet
  // standing in port that can be dissolved there.
  o->set_wait_dest(0);
  o->set_wait_origin(0);
  o->set_active(1);
  return COM34_RUNS;
}

int com34_stop(int fleet, const TransAsk& ask, const TransTell& tell) {
  TRANS_ORDER* o = trans_order_of(fleet);
  if (!o || !o->get_active()) return COM34_STOPPED;
  // Base 0 is a valid number, so -1 marks that no base was agreed on. A fleet that is not waiting,
  // or a player who declines, falls through to the stop after the current run.
  int base = -1;
  if (o->get_wait_dest()) {
    if (ask("現在復路の物資積み込み待機中です。\nこの根拠地で解散しますか？")) base = o->dest;
  } else if (o->get_wait_origin()) {
    if (ask("現在物資積み込み待機中です。解散しますか？")) base = static_cast<int>(o->get_origin());
  }
  // Once the player has agreed, the order's stop flag is not set, even when the disbanding fails
  // and the result is COM34_STOPPED.
  if (base >= 0) return trans_tf_disband(fleet, base) == 0 ? COM34_DISBANDED : COM34_STOPPED;
  tell("現在の輸送で打ち切ります。");
  o->set_stop(1);
  return COM34_STOPPED;
}

// Holds each of the codes 0-12 once, the three units first; row 3, for example, shows goods code
// 4.
const int kTransGoodsRows[GOODS_NONE] = {10, 11, 12, 4, 0, 1, 3, 2, 7, 8, 9, 5, 6};

int trans_base_holding(int base, int goods) {
  if (!valid_base(base)) return 0;
  // Only the base is checked, so `goods` has to be a code from 0 to 12.
  return static_cast<int>(bs_stock_get(bs_data_get(base), goods));
}

void trans_cargo_sum(TRANS_CARGO_SUM* sum, int fleet, int dest) {
  if (!sum) return;
  *sum = TRANS_CARGO_SUM{};
  const TRANS_ORDER* o = trans_order_of(fleet);
  if (!o) return;
  const TF_DATA& f = campaign().tf[0][fleet];
  sum->gas_capacity = tf_gas_capa_get(fleet, 0);
  sum->oil_capacity = tf_oil_capa_get(fleet, 0);
  // This decides which block takes the cargo aboard, 1 or 3, and which of the two is estimated
  // from a base's holding at the end.
  sum->outbound = f.dest == dest;
  for (int ship : list_ships(f.list_head[KIND_MERCHANT], 0)) {
    const SHIP_DATA& s = ship_data_get(0, ship);
    const int type = trans_ship_type(ship);
    if (type == kTransport) ++sum->transports;
    if (type == kTanker) ++sum->tankers;
    const int aboard = trans_goods_of(static_cast<int>(s.get_cargo_kind()));
    if (aboard != GOODS_NONE) sum->block[sum->outbound ? 1 : 3][aboard] += s.cargo;
    const int out = trans_goods_of(s.out_goods);
    if (out != GOODS_NONE) sum->block[0][out] += s.out_amount;
    const int ret = trans_goods_of(s.ret_goods);
    if (ret != GOODS_NONE) sum->block[2][ret] += s.ret_amount;
  }
  const int origin = static_cast<int>(o->get_origin());
  // For the leg not yet loaded, the figure is what the plan asks for, limited by what the loading
  // base holds now. On the outbound voyage a return plan of 500 against 300 at the destination
  // gives 300. Blocks 0 and 2 must be complete first, which is why this follows the ship loop.
  for (int k = 0; k < GOODS_NONE; ++k) {
    if (sum->outbound) {
      sum->block[3][k] = std::min(sum->block[2][k], trans_base_holding(o->dest, k));
    } else {
      sum->block[1][k] = std::min(sum->block[0][k], trans_base_holding(origin, k));
    }
  }
}

// ---- the leg cargo -------------------------------------------------------------

std::vector<COM31_ENTRY> com31_ships(int fleet) {
  std::vector<COM31_ENTRY> out;
  for (int ship : tf_ships(fleet, 0)) {
    COM31_ENTRY e;
    e.ship = ship;
    out.push_back(e);
  }
  return out;
}

// A leg value other than LEG_RETURN means outbound, here and in trans_leg_set. The ship number is
// not checked.
void trans_leg_get(int ship, int leg, int* kind, int* amount) {
  const SHIP_DATA& s = ship_data_get(0, ship);
  *kind = leg == LEG_RETURN ? s.ret_goods : s.out_goods;
  *amount = leg == LEG_RETURN ? s.ret_amount : s.out_amount;
}

void trans_leg_set(int ship, int leg, int kind, int amount) {
  SHIP_DATA& s = ship_data_get(0, ship);
  if (leg == LEG_RETURN) {
    s.ret_goods = static_cast<i16>(kind);
    s.ret_amount = amount;
  } else {
    s.out_goods = static_cast<i16>(kind);
    s.out_amount = amount;
  }
}

int com31_row_click(int ship, int base, int leg, const Com28Cargo& cargo, const TransTell& tell) {
  if (!valid_ship(ship)) return -1;
  SHIP_DATA& s = ship_data_get(0, ship);
  // Saved before the cargo dialog is called, because the dialog writes into these same two fields.
  const i32 kept_amount = s.cargo;
  const int kept_raw = static_cast<int>(s.get_cargo_kind());
  const int kept_kind = kept_raw == 63 ? GOODS_NONE : kept_raw;
  // The cargo dialog writes its choice into the ship; the choice becomes
  // the leg and the ship gets back what it carries.
  auto take_choice = [&] {
    int kind = static_cast<int>(s.get_cargo_kind());
    int amount = s.cargo;
    if (kind == 63) {
      kind = GOODS_NONE;
      amount = 0;
    }
    // The leg is stored before the ship's own cargo is put back. A ship carrying 40 of goods 2
    // whose player chooses 100 of goods 0 ends with the leg 0/100 and still carries 2/40.
    trans_leg_set(ship, leg, kind, amount);
    s.cargo = kept_amount;
    s.set_cargo_kind(kept_kind);
  };
  const int type = trans_ship_type(ship);
  if (type == kTransport) {
    if (!cargo.transport || cargo.transport(ship, base) != 1) return -1;
    take_choice();
  } else if (type == kTanker) {
    if (!supply_on()) {
      // Without the supply rule a tanker has nothing to choose, so its leg is emptied and the mark
      // becomes 0.
      trans_leg_set(ship, leg, GOODS_NONE, 0);
    } else if (cargo.tanker && cargo.tanker(ship, base) == 1) {
      take_choice();
    }
  } else {
    tell("戦闘艦は輸送できません。");
    return -1;
  }
  // The mark is worked out from the leg as it is now stored, not from the dialog's answer. A goods
  // kind with amount 0 still counts as set.
  int kind = 0;
  int amount = 0;
  trans_leg_get(ship, leg, &kind, &amount);
  return kind != GOODS_NONE && kind != -1 && amount >= 0 ? 1 : 0;
}

void com31_clear(std::vector<COM31_ENTRY>& list, int leg) {
  for (COM31_ENTRY& e : list) {
    trans_leg_set(e.ship, leg, GOODS_NONE, 0);
    e.set = 0;
  }
}

void com31_sum_leg(int base, const std::vector<COM31_ENTRY>& list, int leg, int holding[GOODS_NONE],
                   int total[GOODS_NONE]) {
  for (int k = 0; k < GOODS_NONE; ++k) {
    holding[k] = trans_base_holding(base, k);
    total[k] = 0;
  }
  for (const COM31_ENTRY& e : list) {
    int kind = 0;
    int amount = 0;
    trans_leg_get(e.ship, leg, &kind, &amount);
    // A leg without cargo holds 13 or -1, neither of which may index the totals.
    if (is_goods(kind)) total[kind] += amount;
  }
}

// ---- the land-transport goods ------------------------------------------------

const int kCom29GoodsOrder[STOCK_KINDS] = {4, 0, 1, 3, 2, 7, 8, 9, 5, 6};

// Splits the running cell number into a group and an index within it. Cell 5 is the third goods
// row: code 1 at y 85; cell 14 is fighter crew level 1 at y 224. The range is not checked here, so
// callers test against COM29_CELLS first.
Com29Cell com29_cell(int cell) {
  if (cell < 3) return {0, GOODS_COMBAT + cell, 8 + 15 * cell};
  if (cell < 13) return {1, kCom29GoodsOrder[cell - 3], 55 + 15 * (cell - 3)};
  if (cell < 17) return {2, cell - 13, 209 + 15 * (cell - 13)};
  return {3, cell - 17, 272 + 15 * (cell - 17)};
}

int com29_quantity(const TRANS_ROUTE& record, int cell) {
  if (cell < 0 || cell >= COM29_CELLS) return 0;
  const Com29Cell c = com29_cell(cell);
  switch (c.group) {
    // Units carry goods codes from GOODS_COMBAT up, while the record's troops start at 0, hence
    // the subtraction.
    case 0: return record.troops[c.index - GOODS_COMBAT];
    case 1: return record.goods[c.index];
    case 2: return record.fighter_crew[c.index];
    default: return record.bomber_crew[c.index];
  }
}

void com29_quantity_set(TRANS_ROUTE& record, int cell, int value) {
  if (cell < 0 || cell >= COM29_CELLS) return;
  const Com29Cell c = com29_cell(cell);
  switch (c.group) {
    // The clamp must come before the narrowing to a byte, where 300 would turn into 44. The other
    // groups are stored as given.
    case 0: record.troops[c.index - GOODS_COMBAT] = static_cast<u8>(std::clamp(value, 0, TROOP_CAP)); break;
    case 1: record.goods[c.index] = value; break;
    case 2: record.fighter_crew[c.index] = value; break;
    default: record.bomber_crew[c.index] = value; break;
  }
}

int com29_holding(int base, int cell) {
  if (!valid_base(base) || cell < 0 || cell >= COM29_CELLS) return 0;
  const BS_DATA& b = bs_data_get(base);
  const Com29Cell c = com29_cell(cell);
  switch (c.group) {
    case 0:
    // Units and goods share this call because both are goods codes to the base; only the crews
    // have arrays of their own.
    case 1: return trans_base_holding(base, c.index);
    case 2: return b.fighter_crew[c.index];
    default: return b.bomber_crew[c.index];
  }
}

bool com29_cell_answers(int cell, int kind, const TRANS_ROUTE& record, int base) {
  if (cell < 0 || cell >= COM29_CELLS) return false;
  if (record.from != base || kind == ROUTE_UNDER_WAY) return false;
  // A regular route has already lost its crew cells here, so the aircrew test below matters for
  // one-shot orders alone.
  if (kind == ROUTE_REGULAR && (cell < 3 || cell > 12)) return false;
  if (cell >= 13 && !aircrew_on()) return false;
  return true;
}

bool com29_cell_editable(int cell, int kind, const TRANS_ROUTE& record, int base) {
  if (!com29_cell_answers(cell, kind, record, base)) return false;
  // Only the goods cells depend on the supply rule; units and crews stay editable without it.
  if (cell >= 3 && cell <= 12 && !supply_on()) return false;
  return com29_holding(base, cell) != 0;
}

bool com29_load(int base, int target, int key, int kind, TRANS_ROUTE* record, const TransTell& tell) {
  // Emptied first, so that a new route starts with nothing but its two ends set. The key is tested
  // before the kind, as a new route is the same record for either.
  ClsGroundTransList::InitData(record);
  if (key == -1) {
    record->from = static_cast<u8>(base);
    record->to = static_cast<u8>(target);
    return true;
  }
  switch (kind) {
    case ROUTE_UNDER_WAY: {
      ClsGroundTransList view;
      view.GetData(key, record);
      return true;
    }
    case ROUTE_REGULAR: {
      ClsGroundTransProgram prog;
      prog.Attach(land_route_slots(base));
      prog.GetRouteData(key, record);
      return true;
    }
    default:
      // This key indexes the campaign table directly below, so it is checked before the copy.
      if (key < 0 || key >= TRANS_ROUTE_MAX) {
        tell("輸送エラー");
        return false;
      }
      *record = campaign().trans_route[key];
      return true;
  }
}

bool com29_set_enabled(int base, int key, int kind, const TRANS_ROUTE& record) {
  (void)record;
  if (kind == ROUTE_UNDER_WAY) return false;
  // Only a new regular route needs a free slot; an existing one is written over its own.
  if (kind == ROUTE_REGULAR && key == -1) {
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(base));
    return prog.GetFreeRoute() != -1;
  }
  return true;
}

bool com29_stop_enabled(int key) { return key != -1; }

int com29_apply(int command, int base, int* key, int kind, TRANS_ROUTE record) {
  if (command == COM29_SET) {
    // The record is a copy, so these last fields do not reach the caller's working record. *key is
    // not changed by a set either: com40_after_goods finds the new key by searching.
    record.in_use = 1;
    if (kind == ROUTE_REGULAR) {
      record.land_slot = 1;
      record.at = 255;
      ClsGroundTransProgram prog;
      prog.Attach(land_route_slots(base));
      const int slot = *key >= 0 ? *key : prog.GetFreeRoute();
      // The lower bound also catches the -1 that GetFreeRoute gives when the base has no slot
      // left.
      if (slot >= 0 && slot < LAND_ROUTE_PER_BASE) prog.SetRouteData(slot, &record);
    } else if (kind == ROUTE_ORDER) {
      // A one-shot order keeps 255 where a transport under way keeps the
      // base it stands at; the turn end sets that when the order starts.
      record.land_slot = 0;
      record.at = 255;
      int index = *key;
      if (index == -1) index = trans_route_alloc(base);
      if (index >= 0 && index < TRANS_ROUTE_MAX) campaign().trans_route[index] = record;
    }
    return kind;
  }
  if (command == COM29_STOP) {
    if (*key != -1) {
      if (kind == ROUTE_UNDER_WAY) {
        // Unloading goes by the transport's id, so it has to come before the entry is deleted.
        ground_trans_unload(*key, base);
        ClsGroundTransList view;
        view.DeleteData(*key);
      } else if (kind == ROUTE_REGULAR) {
        ClsGroundTransProgram prog;
        prog.Attach(land_route_slots(base));
        prog.ClearRouteData(*key);
      } else {
        trans_route_clear(*key);
      }
    }
    *key = -1;
    return 0;
  }
  // Cancel and other commands change nothing and return the kind, since 0 would mean that the
  // route was stopped.
  return kind;
}

std::string com29_path_text(int from, int to) {
  ROAD_PATH path{0, nullptr};
  if (road_path_get(from, to, &path) != 1) return "";
  std::string text;
  // The path includes both ends, so the turns are one fewer than the bases: three names are
  // followed by 2 turns.
  for (int k = 0; k < path.count; ++k) {
    if (k > 0) text += " → ";
    if (valid_base(path.bases[k])) text += field_text(bs_data_get(path.bases[k]).name);
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "　%dターン後に到着予定！", path.count - 1);
  text += tail;
  // The array is owned here once road_path_get has returned 1, and is released after its last use.
  delete[] path.bases;
  return text;
}

int com29_after_arrival(int dest, int cell, const TRANS_ROUTE& record) {
  // Added as long long, so that two large figures cannot overflow before the cap is applied.
  const long long sum = static_cast<long long>(com29_holding(dest, cell)) + com29_quantity(record, cell);
  const Com29Cell c = com29_cell(cell);
  const long long cap = c.group == 0 ? TROOP_CAP : c.group == 1 ? STOCK_CAP : CREW_CAP;
  return static_cast<int>(std::min(sum, cap));
}

// ---- the land-transport list ---------------------------------------------------

std::vector<int> com40_reachable_bases(int base) {
  std::vector<int> out;
  if (!valid_base(base)) return out;
  std::vector<bool> listed(BASE_MAX, false);
  // Marked as listed at the start, so a road leading back does not list the base itself.
  listed[static_cast<std::size_t>(base)] = true;
  auto links_of = [&](int from) {
    const BS_DATA& b = bs_data_get(from);
    for (int k = 0; k < 5; ++k) {
      const int to = b.road[k];
      // 255 ends the road entries before the fifth. A base of another nation is neither listed nor
      // followed, so nothing is reached through it.
      if (to == 255) break;
      if (!valid_base(to) || listed[static_cast<std::size_t>(to)]) continue;
      if (bs_data_get(to).nation != 0) continue;
      listed[static_cast<std::size_t>(to)] = true;
      out.push_back(to);
    }
  };
  links_of(base);
  // `out` is the result and the search queue in one: base 1 joined to 2 and 3, with 4 behind 2,
  // gives 2, 3, 4. It grows during the loop, so it is walked by index; an iterator could be
  // invalidated by push_back.
  for (std::size_t i = 0; i < out.size(); ++i) links_of(out[i]);
  return out;
}

int com40_find_key(int base, int dest, int n) {
  if (n == 0) {
    for (int r = 0; r < TRANS_ROUTE_MAX; ++r) {
      const TRANS_ROUTE& t = campaign().trans_route[r];
      if (t.in_use == 1 && t.from == base && t.to == dest) return r;
    }
    return -1;
  }
  if (n == 1) {
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(base));
    for (int slot = 0; slot < LAND_ROUTE_PER_BASE; ++slot) {
      TRANS_ROUTE t;
      // The first slot that does not answer 1 ends the search, so a route behind it would not be
      // found.
      if (prog.GetRouteData(slot, &t) != 1) break;
      if (t.to == dest) return slot;
    }
    return -1;
  }
  ClsGroundTransList view;
  int seen = 0;
  for (int pos = 0;; ++pos) {
    TRANS_ROUTE t;
    if (view.GetDataAt(pos, &t) != 1) return -1;
    // The base compared is the one the transport stands at, not its origin. The count rises only
    // when both other tests hold, so n = 3 gives the second match. The list id is returned, as a
    // position changes when entries are deleted.
    if (t.to == dest && t.at == base && ++seen == n - 1) return view.GetId(pos);
  }
}

std::vector<COM40_ENTRY> com40_build_list(int base, int mode) {
  std::vector<COM40_ENTRY> out;
  const std::vector<int> bases = com40_reachable_bases(base);
  // One line for each reachable base, with or without a key, so that a new route can be started
  // from it.
  for (int dest : bases) {
    COM40_ENTRY e;
    e.destination = dest;
    e.kind = mode == 1 ? ROUTE_REGULAR : ROUTE_ORDER;
    e.key = com40_find_key(base, dest, mode == 1 ? 1 : 0);
    out.push_back(e);
  }
  if (mode == 0) {
    for (int dest : bases) {
      // Asks for the next match until there is none: two transports to the same base give two
      // lines, with n = 2 and n = 3.
      for (int n = 2;; ++n) {
        const int id = com40_find_key(base, dest, n);
        if (id == -1) break;
        COM40_ENTRY e;
        e.kind = ROUTE_UNDER_WAY;
        e.destination = dest;
        e.key = id;
        out.push_back(e);
      }
    }
  }
  return out;
}

void com40_refind_keys(int base, std::vector<COM40_ENTRY>& list) {
  for (COM40_ENTRY& e : list) {
    // Transports under way keep their key, which is a list id and not a slot.
    if (e.kind == ROUTE_REGULAR) e.key = com40_find_key(base, e.destination, 1);
    if (e.kind == ROUTE_ORDER) e.key = com40_find_key(base, e.destination, 0);
  }
}

std::string com40_line_text(int base, int mode, const COM40_ENTRY& entry) {
  const std::string name = valid_base(entry.destination) ? field_text(bs_data_get(entry.destination).name) : "";
  // Stays in force for a regular route that has a key but whose record is not in use.
  const char* state = ":定期[停止]";
  if (entry.key == -1) {
    state = ":未実行";
  } else if (mode == 0) {
    state = entry.kind == ROUTE_UNDER_WAY ? ":経由中" : ":実行中";
  } else {
    TRANS_ROUTE t;
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(base));
    if (prog.GetRouteData(entry.key, &t) == 1 && t.in_use == 1) state = ":定期";
  }
  char text[64];
  // The width counts bytes, not characters, so a multibyte name gets less padding than its visible
  // length suggests.
  std::snprintf(text, sizeof text, "%-16s%s", name.c_str(), state);
  return text;
}

const char* com40_refusal(int base, const COM40_ENTRY& entry) {
  // An existing route is edited in place and needs no room, so it is not refused even when the
  // tables are full.
  if (entry.key != -1) return nullptr;
  if (entry.kind == ROUTE_ORDER) {
    // Looking for a free order changes nothing: alloc only clears a free
    // record, and the goods dialog clears it again when it stores.
    bool free = false;
    for (int r = 0; r < TRANS_ROUTE_MAX && !free; ++r) free = campaign().trans_route[r].in_use == 0;
    if (!free) return "輸送命令が多過ぎます。これ以上設定する事はできません。";
  }
  if (entry.kind == ROUTE_REGULAR) {
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(base));
    if (prog.GetFreeRoute() == -1) return "定期輸送命令は１根拠地につき５箇所までです。";
  }
  return nullptr;
}

void com40_after_goods(int base, int mode, std::vector<COM40_ENTRY>& list, int index, int c) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  COM40_ENTRY& e = list[static_cast<std::size_t>(index)];
  // A route may have been stored for a line that had none, so its key is looked up. After a cancel
  // the search finds nothing and the key stays -1.
  if (c != 0 && e.key == -1) {
    e.key = com40_find_key(base, e.destination, e.kind == ROUTE_REGULAR ? 1 : 0);
  } else if (c == 0 && e.key != -1) {
    if (mode == 1) {
      // Clearing one regular route can move the others to new slots, so the keys of the whole list
      // are searched again.
      com40_refind_keys(base, list);
    } else if (e.kind == ROUTE_UNDER_WAY) {
      // The line stood for that one transport and goes with it. `e` refers into the list and must
      // not be used after this.
      list.erase(list.begin() + index);
    } else {
      // An order's line belongs to the destination and stays, now shown as not ordered.
      e.key = -1;
    }
  }
}

// ---- the regular sea transport -------------------------------------------------

std::vector<int> com41_fleets_collect(int base) {
  std::vector<int> out;
  for (int fleet = TF_COMBAT_MAX; fleet < TF_MAX; ++fleet) {
    if (campaign().tf[0][fleet].exists != 1) continue;
    // The loop stays within the transport fleets, for which trans_order_of does not return null.
    if (static_cast<int>(trans_order_of(fleet)->get_origin()) == base) out.push_back(fleet);
  }
  return out;
}

// The picture already has room for one fleet: 0 or 1 leaves its height as it is, and 3 adds 36
// pixels.
int com41_height(int picture_height, int count) { return picture_height + (count > 1 ? (count - 1) * 18 : 0); }
