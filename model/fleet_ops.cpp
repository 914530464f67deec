/*
 * Creates and disbands fleets and moves ships between bases and fleets. A ship's place is kept
 * twice, as the owner in its own record and as membership of that owner's list, and each move must
 * change both. Ships leaving a base are checked for kind, supply and load before anything is
 * charged, and landing ships go through one routine that settles fuel and cargo before the base
 * takes them. The create functions count the ships already linked in the fleet's lists, so the
 * lists must be filled before they run.
 */
#include "fleet_ops.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "fleet_reset.h"
#include "model_error.h"
#include "ship_list.h"
#include "narration.h"
#include "window_message.h"
#include "name_input.h"
#include "question.h"

namespace {

constexpr int NAME_MAX = 20;
constexpr int ALLIED_CARRIER_MAX = 6;

// Index 0 holds the first number, so slot 9 is written as 十. The 15 entries match the 15 slots
// fleet_new searches.
const char* const numeral[15] = {"一", "二", "三", "四", "五", "六", "七", "八",
                                 "九", "十", "十一", "十二", "十三", "十四", "十五"};

bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }
bool valid_tf(int fleet) { return fleet >= 0 && fleet < TF_MAX; }
bool valid_sf(int fleet) { return fleet >= 0 && fleet < SF_MAX; }
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }

void name_set(char* dest, const char* fmt, const char* num) {
  char buf[NAME_MAX + 1] = {};  // the bytes after the name are saved too
  std::snprintf(buf, sizeof buf, fmt, num);
  // Copies all 21 bytes, so dest needs room for NAME_MAX + 1. A longer name is cut to 20 bytes and
  // stays terminated.
  std::memcpy(dest, buf, sizeof buf);
}

// The fixed names the Allied task forces carry by slot; in scenario kind 2
// the British and Pacific slots are numbered fleets instead.
void allied_tf_name(char* dest, int fleet) {
  // With numbering on, slot 10 becomes 第十一艦隊. The fixed names contain no %s, and snprintf ignores
  // the spare argument. Slots above 14 keep the name they have.
  const bool numbered = campaign().date.scn_kind == 2;
  if (fleet < 8)
    name_set(dest, "第%s機動艦隊", numeral[fleet]);
  else if (fleet == 8)
    name_set(dest, "%s", "第一上陸艦隊");
  else if (fleet == 9)
    name_set(dest, "%s", "第二上陸艦隊");
  else if (fleet <= 13)
    name_set(dest, numbered ? "第%s艦隊" : "英東洋艦隊", numeral[fleet]);
  else if (fleet == 14)
    name_set(dest, numbered ? "第%s艦隊" : "太平洋艦隊", numeral[fleet]);
}

void waypoints_clear(WAYPOINT* way) {
  for (int k = 0; k < WAYPOINT_MAX; ++k) way[k] = WAYPOINT{-1, -1};
}

void scout_slots_clear(SCOUT_SLOT* slots, i16 radius) {
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT& s = slots[k];
    // The array is released while the slot still holds its handle; zeroing the handle first would
    // leave the array in the pool with nothing naming it. An unused slot's 0 is ignored by
    // release.
    campaign().members.release(s.oad);
    s.oad = 0;
    s.state = -1;
    s.radius = radius;
    s.count = 0;
  }
}

}  // namespace

// Returns 0 to sail and -1 to stay. A non-zero quiet asks nothing and refuses, and any answer
// other than yes is also a refusal.
int gas_short_confirm(int quiet) {
  if (quiet != 0) return -1;
  const int answer = WindowUNION(GetActiveWindow(), "ガソリンが不足しています。このまま出港しますか？", nullptr, 1);
  return answer == kUnionYes ? 0 : -1;
}

// Kind 0 takes index as a base and ignores side; kind 1 takes it as a task force of that side.
// Other kinds and out-of-range indexes do nothing.
void scout_clear(int side, int kind, int index) {
  if (kind == 0 && index >= 0 && index < BASE_MAX)
    scout_slots_clear(bs_data_get(index).scout, -1);
  else if (kind == 1 && index >= 0 && index < TF_MAX)
    scout_slots_clear(campaign().tf[side_of(side)][index].scout, -1);
}

void cargo_clear(SHIP_DATA& s) {
  s.cargo = 0;
  s.set_cargo_kind(GOODS_NONE);
}

// Empties the ship's tanks and range in either case; give_back decides whether the base receives
// the contents.
void fuel_to_base(SHIP_DATA& s, BS_DATA& b, bool give_back) {
  if (give_back) {
    // The ship counts heavy oil in units a thousand times smaller than the base does: 12500 aboard
    // returns 12, and the remaining 500 is dropped. Gasoline goes over one to one.
    bs_stock_add(b, GOODS_HEAVY_OIL, s.heavy_oil / 1000);
    bs_stock_add(b, GOODS_GASOLINE, s.get_gasoline());
  }
  s.heavy_oil = 0;
  s.set_gasoline(0);
  s.range = 0;
}

void cargo_unload(SHIP_DATA& s, BS_DATA& b) {
  const int kind = s.cargo_goods();
  // An amount of zero or less adds nothing to the base, but the ship's cargo is cleared all the
  // same.
  if (kind != GOODS_NONE && s.cargo > 0) bs_stock_add(b, kind, s.cargo);
  cargo_clear(s);
}

namespace {

// Unloads a merchant ship: its cargo into the base's stocks or troops
// (capped), and no cargo or regular legs left aboard.
void cargo_to_base(SHIP_DATA& s, BS_DATA& b) {
  cargo_unload(s, b);
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  s.out_amount = 0;
  s.ret_amount = 0;
}

// The caller must already have unlinked the ship from its fleet, since this only writes the new
// owner and hands the ship to bs_ins. Only merchants unload cargo.
void ship_lands(SHIP_DATA& s, int ship, int base, int side, bool give_back) {
  BS_DATA& b = bs_data_get(base);
  fuel_to_base(s, b, give_back);
  if (s.get_ship_type() == KIND_MERCHANT) cargo_to_base(s, b);
  s.set_BELONG(BEL_BASE);
  s.BEL_VAL = static_cast<u8>(base);
  bs_ins(base, ship, side);
}

bool base_of_side(int base, int side) {
  // Both sides are reduced to 0 or 1 before comparing, so any Allied nation code matches any
  // Allied base. The base number is not checked here; callers test it first.
  if (bs_side(bs_data_get(base)) == side_of(side)) return true;
  model_error_box("%s(%d) : base %d is not held by side %d\n", MODEL_SRC, __LINE__, base, side);
  return false;
}

// Fuel and gasoline from the base: the base pays the class's heavy oil (not
// below 0) and the tank is full; gasoline as much as wanted or as the base
// has.
void fuel_from_base(SHIP_DATA& s, BS_DATA& b, i32 oil_capacity, int gas_capacity, int gasoline) {
  // A capacity of 5500 costs the base 5 units, while the ship receives the full 5500.
  const i32 oil = oil_capacity / 1000;
  b.stock[GOODS_HEAVY_OIL] = b.stock[GOODS_HEAVY_OIL] > oil ? b.stock[GOODS_HEAVY_OIL] - oil : 0;
  s.heavy_oil = oil_capacity;
  // -1 asks for a full tank. Any other negative request counts as 0, so it cannot add gasoline to
  // the base.
  int want = gasoline == -1 ? gas_capacity : gasoline;
  if (want < 0) want = 0;
  const i32 have = b.stock[GOODS_GASOLINE];
  if (have < want) {
    s.set_gasoline(have);
    b.stock[GOODS_GASOLINE] = 0;
  } else {
    s.set_gasoline(want);
    b.stock[GOODS_GASOLINE] = have - want;
  }
}

// The supply checks shared by both loadings: enough heavy oil, and either
// enough gasoline or the player's consent to sail short of it.
bool supply_allows(const BS_DATA& b, int side, i32 oil_needed, int gas_capacity, int gasoline) {
  // Too little heavy oil is always a refusal, with no question asked; only side 0 is told why.
  if (b.stock[GOODS_HEAVY_OIL] < oil_needed) {
    if (side == 0) narration(39, "根拠地の重油が足りません。", nullptr);
    return false;
  }
  // Only a request for a full tank can raise the question. A stated amount passes, and
  // fuel_from_base then gives what the base has. The Allied side is never asked, so for it a
  // shortage is a refusal.
  if (gasoline == -1 && b.stock[GOODS_GASOLINE] < gas_capacity)
    return gas_short_confirm(side != 0) == 0;
  return true;
}

// A ship is only taken from the owner whose list holds it; any other call
// would unlink it from a list the caller did not name.
bool lies_in(const SHIP_DATA& s, int belong, int owner) {
  return static_cast<int>(s.get_BELONG()) == belong && s.BEL_VAL == owner;
}
// Transport fleets share the task force table but carry their own owner kind, so ownership tests
// and updates must take it from here.
int tf_belong(int fleet) { return fleet >= TF_COMBAT_MAX ? BEL_TRANSPORT : BEL_TF; }

// The load is only planned at this point and the base has not paid for it, so clearing it returns
// nothing to the stocks. Use this only before the base is charged.
int refuse(SHIP_DATA& s) {
  cargo_clear(s);
  return -1;
}

}  // namespace

// Capacity depends on the class's place relative to the side's first merchant class. If that is
// 20, a transport of class 20 gets the smaller pair and other transports the larger; among the
// remaining merchants, class 22 gets 36000 and the rest 45000, with no troops.
CargoCapacity merchant_capacity(int side, int cls) {
  const int first = campaign().first_merchant_class[side_of(side)];
  if (ship_class_get(side, cls).get_ship_type() == TYPE_TRANSPORT)
    return cls == first ? CargoCapacity{36000, 2} : CargoCapacity{45000, 3};
  return cls == first + 2 ? CargoCapacity{36000, 0} : CargoCapacity{45000, 0};
}

// Picks the first free slot of side 0, resets it, gives it a default name and lets the player edit
// that name. Returns the slot, or -1 when the kind is unknown, all slots are taken or the dialog
// is not confirmed.
int fleet_new(HWND owner, int kind) {
  int lo;
  const char* full;
  const char* fmt;
  int numeral_base;
  switch (kind) {
    case FLEET_NEW_TF:
      lo = 0;
      full = "通常艦隊の数が多すぎます。これ以上を編成することはできません。";
      fmt = "第%s艦隊";
      numeral_base = 0;
      break;
    case FLEET_NEW_SF:
      lo = 0;
      full = "潜水艦隊の数が多すぎます。これ以上編成することはできません。";
      fmt = "第%s潜水艦隊";
      numeral_base = 0;
      break;
    case FLEET_NEW_TRANSPORT:
      lo = TF_COMBAT_MAX;
      full = "輸送艦隊の数が多すぎます。これ以上編成することはできません。";
      fmt = "第%s輸送艦隊";
      // Transport slots start at TF_COMBAT_MAX, and subtracting it numbers the first of them 一
      // again.
      numeral_base = TF_COMBAT_MAX;
      break;
    default:
      return -1;
  }
  int slot = -1;
  for (int i = lo; i < lo + 15; ++i) {
    const bool used = kind == FLEET_NEW_SF ? campaign().sf[0][i].exists != 0
                                           : campaign().tf[0][i].exists != 0;
    if (!used) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    WindowMessage(full, 0, 1, nullptr, owner);
    return -1;
  }
  char* name;
  if (kind == FLEET_NEW_SF) {
    // The reset precedes the naming, so nothing it does to the record can touch the new name.
    sf_reset(slot, 0);
    name = campaign().sf[0][slot].name;
  } else {
    tf_reset(slot, 0);
    name = campaign().tf[0][slot].name;
  }
  name_set(name, fmt, numeral[slot - numeral_base]);
  // The dialog writes at most the length it is given back into the name.
  char edit[NAME_MAX + 1];
  // The player edits a copy, so leaving the dialog without confirming keeps the default name in
  // the record.
  std::memcpy(edit, name, sizeof edit);
  if (WindowMojiInp(owner, edit, NAME_MAX, NAME_MAX) != 1) return -1;
  edit[NAME_MAX] = '\0';
  std::memcpy(name, edit, sizeof edit);
  return slot;
}

// Source is a fleet when from_fleet is non-zero, otherwise a base. Ships must already hang in the
// three lists, because they are counted here and the fleet's values are worked out after that.
void tf_create(int source, int fleet, int side, int from_fleet) {
  if (!valid_tf(fleet)) return;
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  f.exists = 1;
  // A fleet formed out of another takes over its flags and position; one formed at a base starts
  // with clear flags at the base's position. If the source fits neither, the old position stays.
  if (from_fleet != 0 && valid_tf(source)) {
    const TF_DATA& src = campaign().tf[sd][source];
    f.acted = src.acted;
    f.raid_reported = src.raid_reported;
    f.carried3 = src.carried3;
    f.x = src.x;
    f.y = src.y;
  } else {
    f.acted = f.raid_reported = f.carried3 = 0;
    if (valid_base(source)) {
      f.x = bs_data_get(source).x;
      f.y = bs_data_get(source).y;
    }
  }
  // Disbanding writes the same 255 and -1 values, so a new fleet starts without orders left from
  // an earlier use of the slot.
  f.stance = 255;
  f.target = 255;
  waypoints_clear(f.way);
  f.dest = 255;
  f.port = -1;
  scout_slots_clear(f.scout, 0);
  int n = 0;
  for (int k = 0; k < 3; ++k) n += list_count(f.list_head[k], sd);
  f.ships = static_cast<i16>(n);
  tf_values_calc(fleet, sd);
  // Allied task forces get their slot's name each time they are formed. Side 0 keeps the name from
  // fleet_new, and Allied transport fleets are not named here.
  if (sd != 0 && fleet < TF_COMBAT_MAX) allied_tf_name(f.name, fleet);
}

// Works like tf_create, but with a single ship list. A fleet formed from another also copies its
// exists flag, so the source must still be marked as existing when this runs.
void sf_create(int source, int fleet, int side, int from_fleet) {
  if (!valid_sf(fleet)) return;
  const int sd = side_of(side);
  SF_DATA& f = campaign().sf[sd][fleet];
  if (from_fleet != 0 && valid_sf(source)) {
    const SF_DATA& src = campaign().sf[sd][source];
    f.exists = src.exists;
    f.acted = src.acted;
    f.x = src.x;
    f.y = src.y;
  } else {
    f.exists = 1;
    f.acted = 0;
    if (valid_base(source)) {
      f.x = bs_data_get(source).x;
      f.y = bs_data_get(source).y;
    }
  }
  f.target_prio = 255;
  waypoints_clear(f.way);
  f.dest = 255;
  f.port = -1;
  f.boats = static_cast<i16>(list_count(f.list_head, sd));
  sf_values_calc(fleet, sd);
  if (sd != 0) name_set(f.name, "第%s潜水艦隊", numeral[fleet]);
}

// Returns 0 once the ship has joined, else -1. The planned cargo is read from the ship's record,
// so it must be set before the call; gasoline -1 means a full tank. The fleet's ship count and
// values are not updated here; tf_create works them out from the lists.
int tf_ship_from_base(int base, int fleet, int ship, int side, int gasoline) {
  if (!valid_base(base) || !valid_tf(fleet) || !valid_ship(ship)) return -1;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  // A ship that is not at this base keeps its cargo record, unlike the later refusals, which clear
  // it.
  if (!lies_in(s, BEL_BASE, base)) return -1;
  BS_DATA& b = bs_data_get(base);
  TF_DATA& f = campaign().tf[sd][fleet];
  // The kind is checked before anything moves, so that a ship that cannot
  // join never takes fuel or cargo from the base.
  const int kind = static_cast<int>(s.get_ship_type());
  if (kind > KIND_MERCHANT) {
    model_error_box("%s(%d) : Type is Default\n", MODEL_SRC, __LINE__);
    return refuse(s);
  }
  const SHIP_CLASS& cls = ship_class_get(sd, static_cast<int>(s.get_class()));
  const int cargo_kind = s.cargo_goods();
  i32 oil_needed = cls.oil_capacity / 1000;
  // Fuel and an oil cargo come from the same stock, so they are tested as one sum: a capacity of
  // 12000 with 500 oil as cargo needs 512 in the base.
  if (cargo_kind == GOODS_HEAVY_OIL) oil_needed += s.cargo;

  // With six carriers already in the list, a seventh is refused. Only the Allied side has this
  // limit.
  if (sd != 0 && kind == KIND_CARRIER && list_count(f.list_head[KIND_CARRIER], sd) >= ALLIED_CARRIER_MAX)
    return refuse(s);
  if (supply_set() && !supply_allows(b, sd, oil_needed, cls.gas_capacity, gasoline)) return refuse(s);

  const bool loads = kind == KIND_MERCHANT && cargo_kind != GOODS_NONE;
  if (loads) {
    const CargoCapacity cap = merchant_capacity(sd, static_cast<int>(s.get_class()));
    // Cargo kinds from GOODS_COMBAT upwards are troops and are measured against the troop limit,
    // the others against the goods limit.
    const bool troops = cargo_kind >= GOODS_COMBAT;
    // A negative amount would add to the base's stocks: refused like an
    // overload.
    if (s.cargo < 0 || s.cargo > (troops ? cap.troops : cap.goods)) {
      if (sd == 0) WindowMessage("搭載能力超過！", 0, 1, nullptr, nullptr);
      return refuse(s);
    }
    if (s.cargo > bs_stock_get(b, cargo_kind)) {
      if (sd == 0) narration(40, "根拠地の物資が不足してます。", nullptr);
      return refuse(s);
    }
  }

  // With the supply option off the base pays no fuel and the tanks stay as they are, though the
  // ship still gets its full range below. Cargo is charged under either setting.
  if (supply_set()) fuel_from_base(s, b, cls.oil_capacity, cls.gas_capacity, gasoline);
  if (loads) {
    bs_stock_add(b, cargo_kind, -static_cast<long long>(s.cargo));
    // A load of 0 passes the tests above; its kind is reset so that the record does not name goods
    // that are not aboard.
    if (s.cargo == 0) s.set_cargo_kind(GOODS_NONE);
  }
  s.set_BELONG(tf_belong(fleet));
  s.BEL_VAL = static_cast<u8>(fleet);
  s.range = static_cast<u16>(cls.full_range);
  // Each ship has a single link record, so it must leave the base's list before it joins the
  // fleet's.
  list_unlink(&b.list_head[kind], ship, sd);
  ship_list_add(&f.list_head[kind], ship, sd);
  return 0;
}

// The submarine counterpart of tf_ship_from_base. There is no cargo to check or clear, so a
// refusal leaves the ship's record untouched. The boat count is left to sf_create.
int sf_ship_from_base(int base, int fleet, int ship, int side, int gasoline) {
  if (!valid_base(base) || !valid_sf(fleet) || !valid_ship(ship)) return -1;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  if (s.get_ship_type() != KIND_SUBMARINE || !lies_in(s, BEL_BASE, base)) return -1;
  BS_DATA& b = bs_data_get(base);
  const SUBM_CLASS& cls = subm_class_get(sd, static_cast<int>(s.get_class()));
  if (supply_set()) {
    if (!supply_allows(b, sd, cls.oil_capacity / 1000, cls.gas_capacity, gasoline)) return -1;
    fuel_from_base(s, b, cls.oil_capacity, cls.gas_capacity, gasoline);
  }
  s.set_BELONG(BEL_SF);
  s.BEL_VAL = static_cast<u8>(fleet);
  s.range = static_cast<u16>(cls.full_range);
  list_unlink(&b.list_head[KIND_SUBMARINE], ship, sd);
  ship_list_add(&campaign().sf[sd][fleet].list_head, ship, sd);
  return 0;
}

void tf_ship_move(int from_fleet, int to_fleet, int ship, int side) {
  if (!valid_tf(from_fleet) || !valid_tf(to_fleet) || !valid_ship(ship)) return;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  const int kind = static_cast<int>(s.get_ship_type());
  // Checked before the ship leaves its fleet, so that a ship the new fleet
  // cannot take is not left in no list at all.
  if (kind > KIND_MERCHANT) {
    model_error_box("%s(%d) : tf_ship_move() : Ship Type is Unknown\n", MODEL_SRC, __LINE__);
    return;
  }
  // A move within the same fleet ends here, before the count below could be lowered for a ship
  // that never left.
  if (!lies_in(s, tf_belong(from_fleet), from_fleet) || from_fleet == to_fleet) return;
  TF_DATA& from = campaign().tf[sd][from_fleet];
  s.BEL_VAL = static_cast<u8>(to_fleet);
  // A move between a task force and a transport fleet changes the kind of
  // owner too.
  s.set_BELONG(tf_belong(to_fleet));
  list_unlink(&from.list_head[kind], ship, sd);
  tf_ins(to_fleet, ship, sd);
  // tf_ins is given the receiving fleet; the losing fleet is brought up to date here, after the
  // unlink, so its values come from the ships that remain.
  from.ships = static_cast<i16>(from.ships - 1);
  tf_values_calc(from_fleet, sd);
}

// Needs no kind test, because a submarine fleet has one list, and the kind of owner stays BEL_SF.
void sf_ship_move(int from_fleet, int to_fleet, int ship, int side) {
  if (!valid_sf(from_fleet) || !valid_sf(to_fleet) || !valid_ship(ship)) return;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  if (!lies_in(s, BEL_SF, from_fleet) || from_fleet == to_fleet) return;
  SF_DATA& from = campaign().sf[sd][from_fleet];
  s.BEL_VAL = static_cast<u8>(to_fleet);
  list_unlink(&from.list_head, ship, sd);
  sf_ins(to_fleet, ship, sd);
  from.boats = static_cast<i16>(from.boats - 1);
  sf_values_calc(from_fleet, sd);
}

// Clears the fleet's own fields first, then lands its ships one by one from the three lists.
// Nothing is changed if the base is held by the other side.
void tf_disband_to_base(int base, int fleet, int side) {
  if (!valid_base(base) || !valid_tf(fleet) || !base_of_side(base, side)) return;
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  f.exists = f.acted = f.raid_reported = f.carried3 = 0;
  f.stance = 255;
  f.target = 255;
  f.x = f.y = -1;
  waypoints_clear(f.way);
  f.dest = 255;
  f.ships = 0;
  // Also releases the member arrays of the search slots, which would otherwise outlive the fleet.
  scout_slots_clear(f.scout, -1);
  f.range = 0;
  f.speed = 0;
  f.aircraft = 0;
  for (int k = 0; k < 3; ++k) {
    // Bounded like every list walk, so that a damaged list cannot hang.
    for (int guard = 0; guard < SHIP_MAX && valid_ship(f.list_head[k]); ++guard) {
      // The head is read afresh each round. Unlinking it brings up the next ship, so no link has
      // to be remembered while the landing puts this one into the base's list.
      const int ship = f.list_head[k];
      list_unlink(&f.list_head[k], ship, sd);
      // Disbanding returns fuel whatever the supply option says, unlike the landing of a single
      // ship.
      ship_lands(ship_data_get(sd, ship), ship, base, sd, true);
    }
  }
}

// Follows tf_disband_to_base with one list and no search slots to release.
void sf_disband_to_base(int base, int fleet, int side) {
  if (!valid_base(base) || !valid_sf(fleet) || !base_of_side(base, side)) return;
  const int sd = side_of(side);
  SF_DATA& f = campaign().sf[sd][fleet];
  f.exists = f.acted = 0;
  f.target_prio = 255;
  f.x = f.y = -1;
  waypoints_clear(f.way);
  f.boats = 0;
  f.range = 0;
  f.speed = 0;
  f.aircraft = 0;
  f.dest = 255;
  for (int guard = 0; guard < SHIP_MAX && valid_ship(f.list_head); ++guard) {
    const int ship = f.list_head;
    list_unlink(&f.list_head, ship, sd);
    ship_lands(ship_data_get(sd, ship), ship, base, sd, true);
  }
}

// Lands one ship of a combat task force; transport fleets are turned away with -1. The fleet's
// count and values are not touched here.
int tf_ship_to_base(int side, int fleet, int base, int ship) {
  if (!valid_tf(fleet) || fleet >= TF_COMBAT_MAX) return -1;
  if (!valid_base(base) || !valid_ship(ship) || !base_of_side(base, side)) return -1;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  const int kind = static_cast<int>(s.get_ship_type());
  // A kind without a ship list gives 0 although the ship stays where it is, so 0 alone does not
  // prove a landing.
  if (kind > KIND_MERCHANT) return 0;
  if (!lies_in(s, BEL_TF, fleet)) return -1;
  list_unlink(&campaign().tf[sd][fleet].list_head[kind], ship, sd);
  // With the supply option off the base paid no fuel at departure, so it gets none back.
  ship_lands(s, ship, base, sd, supply_set());
  return 0;
}

int sf_ship_to_base(int side, int fleet, int base, int ship) {
  if (!valid_sf(fleet) || !valid_base(base) || !valid_ship(ship)) return -1;
  const int sd = side_of(side);
  SHIP_DATA& s = ship_data_get(sd, ship);
  // Kind and ownership are settled before base_of_side, which can open an error box.
  if (s.get_ship_type() != KIND_SUBMARINE || !lies_in(s, BEL_SF, fleet)) return -1;
  if (!base_of_side(base, side)) return -1;
  list_unlink(&campaign().sf[sd][fleet].list_head, ship, sd);
  ship_lands(s, ship, base, sd, supply_set());
  return 0;
}

// One numbering covers stocks and troops, up to GOODS_MAINTENANCE. Returns 0 for a bad base or
// kind as well as when bs_stock_add reports failure.
int bs_goods_add(int base, int goods, int amount) {
  if (!valid_base(base) || goods < 0 || goods > GOODS_MAINTENANCE) return 0;
  return bs_stock_add(bs_data_get(base), goods, amount) ? 1 : 0;
}
