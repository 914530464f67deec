/*
 * Keeps the slots of land attack orders and settles what a battle on land costs and changes. An
 * order is allocated, then issued; after the fighting its source is charged for the losses, for
 * the whole force, or as part of the occupation, which rewrites the base record for its new
 * holder. The landing flag decides whether the source number means a fleet or a base, and so
 * whether merchant holds or base stocks pay. The settling functions read the order's amounts, so
 * an order may be cleared only after them.
 */
#include "land_aftermath.h"

#include "campaign_state.h"
#include "random.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "narration.h"
#include "trans_route.h"
#include "fleet_ops.h"
#include "record_hooks.h"

// Indexed by base number, giving the nation that holds the base after an Allied capture. bs_occupy
// raises entries below 2 to 2: base 5 goes to nation 5, base 165 with its 0 to nation 2.
const signed char allied_owner_tbl[168] = {
    4, 2, 4, 2, 2, 5, 2, 5, 5, 4, 2, 3, 5, 5, 2,  // 0-14
    3, 2, 3, 3, 2, 2, 4, 6, 2, 3, 2, 3, 2, 2, 6,  // 15-29
    3, 2, 3, 4, 6, 4, 2, 3, 2, 2, 3, 3, 4, 3, 2,  // 30-44
    3, 6, 6, 6, 2, 4, 5, 6, 4, 5, 4, 6, 2, 5, 3,  // 45-59
    5, 2, 5, 3, 3, 3, 3, 2, 3, 2, 5, 2, 5, 4, 5,  // 60-74
    4, 3, 5, 2, 2, 2, 3, 2, 6, 6, 2, 4, 2, 5, 5,  // 75-89
    3, 4, 2, 4, 5, 2, 3, 5, 2, 4, 2, 6, 4, 3, 3,  // 90-104
    2, 2, 4, 3, 5, 5, 3, 3, 6, 5, 4, 2, 2, 5, 3,  // 105-119
    3, 3, 3, 5, 2, 5, 4, 2, 2, 2, 3, 4, 3, 4, 2,  // 120-134
    5, 3, 2, 4, 3, 3, 2, 3, 3, 2, 4, 4, 2, 3, 3,  // 135-149
    2, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2,  // 150-164
    0, 0, 0,                                      // 165-167
};

namespace {

constexpr int NATION_US_NAVY = 2;

bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }
bool valid_order(int slot) { return slot >= 0 && slot < LAND_ORDER_MAX; }
LAND_ORDER& order_of(int slot, int side) { return campaign().land_order[side_of(side)][slot]; }

// Runs f on both loss records of the side. Since f runs twice, it must only add to the record it
// is given; callers zero the base's own counts after this call, not inside f.
template <class F>
void both_stats(int side, F f) {
  f(campaign().loss[side_of(side)][0]);
  f(campaign().loss[side_of(side)][1]);
}

// Takes goods from the cargo of a fleet's merchant ships: for each ship in
// list order, each listed code in turn takes what the ship carries of it
// towards the amount still owed.
void fleet_cargo_deduct(int fleet, int side, const int* codes, long long* amounts, int n) {
  if (fleet < 0 || fleet >= TF_MAX) return;
  const int sd = side_of(side);
  int ship = campaign().tf[sd][fleet].list_head[KIND_MERCHANT];
  for (int guard = 0; guard < SHIP_MAX && ship >= 0 && ship < SHIP_MAX; ++guard) {
    // amounts is worked down in place, and the walk ends as soon as nothing is owed. If the ships
    // run out first, the rest stays in amounts and is not collected.
    bool owed = false;
    for (int k = 0; k < n; ++k) owed = owed || amounts[k] > 0;
    if (!owed) return;
    SHIP_DATA& s = ship_data_get(sd, ship);
    for (int k = 0; k < n; ++k) {
      if (amounts[k] <= 0 || s.cargo_goods() != codes[k]) continue;
      // With 50 owed, a ship carrying 30 is emptied and leaves 20 owed; a next ship carrying 40
      // keeps 20.
      if (amounts[k] >= s.cargo) {
        amounts[k] -= s.cargo;
        s.cargo = 0;
        s.set_cargo_kind(GOODS_NONE);
      } else {
        s.cargo = static_cast<i32>(s.cargo - amounts[k]);
        amounts[k] = 0;
      }
    }
    ship = ship_link_get(sd, ship).next;
  }
}

// What a fleet's merchant ships carry of one goods code.
long long fleet_cargo_sum(int fleet, int side, int code) {
  if (fleet < 0 || fleet >= TF_MAX) return 0;
  const int sd = side_of(side);
  long long sum = 0;
  int ship = campaign().tf[sd][fleet].list_head[KIND_MERCHANT];
  for (int guard = 0; guard < SHIP_MAX && ship >= 0 && ship < SHIP_MAX; ++guard) {
    const SHIP_DATA& s = ship_data_get(sd, ship);
    if (s.cargo_goods() == code && s.cargo > 0) sum += s.cargo;
    ship = ship_link_get(sd, ship).next;
  }
  return sum;
}

// Takes troops, ammunition and supplies from the order's source.
void source_pays(const LAND_ORDER& o, int side, long long troops, long long ammo,
                 long long supplies) {
  const int source = static_cast<int>(o.get_source());
  // A landing order's source is a fleet, whose merchant ships pay from their holds; otherwise it
  // is a base, which pays from its stocks.
  if (o.get_landing()) {
    const int codes[3] = {GOODS_COMBAT, GOODS_AMMO, GOODS_FOOD};
    long long amounts[3] = {troops, ammo, supplies};
    fleet_cargo_deduct(source, side, codes, amounts, 3);
    return;
  }
  if (!valid_base(source)) return;
  BS_DATA& b = bs_data_get(source);
  bs_stock_add(b, GOODS_COMBAT, -troops);
  bs_stock_add(b, GOODS_AMMO, -ammo);
  bs_stock_add(b, GOODS_FOOD, -supplies);
}

long long capped(long long v) { return v > STOCK_CAP ? STOCK_CAP : v; }

// The defender's aircraft and crews at the base, and those out on search,
// are lost.
void aircraft_lost(BS_DATA& b, int defender) {
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    AC_STACK& st = b.ac[k];
    if (st.type == 255) continue;
    const int n = ac_stack_aircraft(st);
    const unsigned category = ac_type_get(defender, st.type).get_category();
    // The test keeps the category inside the loss table's 13 entries; aircraft of a higher
    // category still leave the base but are not counted.
    if (category < 13) both_stats(defender, [&](LOSS_STAT& s) { s.aircraft[category] += n; });
    st = AC_STACK{255, {0, 0, 0, 0, 0, 0, 0}};
  }
  for (int k = 0; k < 4; ++k) {
    const i32 fighters = b.fighter_crew[k];
    const i32 bombers = b.bomber_crew[k];
    both_stats(defender, [&](LOSS_STAT& s) {
      s.fighter_crew[k] += fighters;
      s.bomber_crew[k] += bombers;
    });
    b.fighter_crew[k] = 0;
    b.bomber_crew[k] = 0;
  }
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    const SCOUT_SLOT& slot = b.scout[k];
    // Only slots in state 1 are counted. Their members are read here but not freed, which is left
    // to scout_clear.
    if (slot.state != 1) continue;
    const AF_MEMBER* m = scout_members(slot);
    if (!m) continue;
    const std::size_t count = campaign().members.size(slot.oad);
    for (std::size_t i = 0; i < count; ++i) {
      if (m[i].type < 0 || m[i].type >= AC_TYPE_MAX) continue;
      const AC_TYPE& t = ac_type_get(defender, m[i].type);
      const unsigned category = t.get_category();
      // Crew group 0 counts as fighter crews, any other group as bomber crews.
      const bool bomber = t.get_crew_group() != 0;
      both_stats(defender, [&](LOSS_STAT& s) {
        if (category < 13) s.aircraft[category] += m[i].total;
        for (int c = 0; c < 4; ++c) (bomber ? s.bomber_crew[c] : s.fighter_crew[c]) += m[i].by_class[c];
      });
    }
  }
}

void sabotage(BS_DATA& b) {
  if (b.factory == 0 || b.factory == 7 || b.factory_cap == 0) return;
  const int cap = b.factory_cap;
  // Each outcome has one chance in four, and 0 leaves the factory alone. The loss is rounded down:
  // a capacity of 10 falls to 5 or 3, while a capacity of 1 survives both partial cases unchanged.
  switch (kv::rand() % 4) {
    case 1:
      b.factory_cap = static_cast<i16>(cap - cap / 2);
      narration(36, "守備隊の破壊工作により工場能力が５０％低下！", nullptr);
      break;
    case 2:
      b.factory_cap = static_cast<i16>(cap - cap * 3 / 4);
      narration(36, "守備隊の破壊工作により工場能力が７５％低下！", nullptr);
      break;
    case 3:
      b.factory_cap = 0;
      narration(37, "守備隊の破壊工作により工場壊滅！！", nullptr);
      break;
    default:
      break;
  }
}

}  // namespace

int land_order_alloc(int source, int target, int side, int force) {
  // With force 0, a base whose captured flag is 1, as bs_occupy leaves it, cannot be the source of
  // an order; any other force value skips this test.
  if (force == 0 && valid_base(source) && bs_data_get(source).captured == 1) return -1;
  // An order already in use for the same source and target is returned with its amounts kept, so
  // asking again for the same pair does not take a second slot.
  for (int i = 0; i < LAND_ORDER_MAX; ++i) {
    const LAND_ORDER& o = order_of(i, side);
    if (o.get_in_use() && static_cast<int>(o.get_source()) == source &&
        static_cast<int>(o.get_target()) == target)
      return i;
  }
  // The slot is filled in but not marked in use. Until land_order_issue does that, another
  // allocation can hand out the same slot.
  for (int i = 0; i < LAND_ORDER_MAX; ++i) {
    LAND_ORDER& o = order_of(i, side);
    if (o.get_in_use() || o.get_issued()) continue;
    o.set_source(source);
    o.set_target(target);
    o.troops = 0;
    o.ammo = 0;
    o.supplies = 0;
    return i;
  }
  return -1;
}

void land_order_issue(int slot, int side) {
  if (!valid_order(slot)) return;
  LAND_ORDER& o = order_of(slot, side);
  o.set_in_use(1);
  o.set_issued(1);
  // Without the supply option the force marches with troops alone.
  if (!supply_set()) {
    o.ammo = 0;
    o.supplies = 0;
  }
}

void land_order_clear(int slot, int side) {
  if (!valid_order(slot)) return;
  LAND_ORDER& o = order_of(slot, side);
  // Just bits 0, 1, 2 and 12 are dropped; the other flag bits keep their values, as do the
  // starting amounts.
  o.flags = static_cast<u16>(o.flags & ~((1u << 0) | (1u << 1) | (1u << 2) | (1u << 12)));
  o.set_source(255);
  o.set_target(255);
  o.troops = 0;
  o.ammo = 0;
  o.supplies = 0;
}

// Charges the source with what the fighting used up: 100 troops committed and 70 left cost it 30.
// Supplies are not charged here, and the order itself is not changed.
void land_order_loss(int order, int side) {
  if (!valid_order(order)) return;
  const LAND_ORDER& o = order_of(order, side);
  // What is left can never exceed what was committed; a record saying so
  // charges nothing rather than adding to the source.
  const long long troops = o.troops_start > o.troops ? o.troops_start - o.troops : 0;
  const long long ammo = o.ammo_start > o.ammo ? static_cast<long long>(o.ammo_start) - o.ammo : 0;
  if (o.get_landing()) {
    const int codes[2] = {GOODS_COMBAT, GOODS_AMMO};
    long long amounts[2] = {troops, ammo};
    fleet_cargo_deduct(static_cast<int>(o.get_source()), side, codes, amounts, 2);
    return;
  }
  source_pays(o, side, troops, ammo, 0);
}

void land_order_wipe(int order, int side) {
  if (!valid_order(order)) return;
  const LAND_ORDER& o = order_of(order, side);
  // The starting amounts are charged, not the survivors. Calling land_order_loss as well for the
  // same starting amounts would make the source pay twice.
  source_pays(o, side, o.troops_start, o.ammo_start, o.supplies);
}

// Hands the target base to the attacker. The source pays for the whole starting force and the
// survivors become the garrison, so 100 sent with 70 left means 100 off the source and 70 in the
// base. The steps depend on their order, because later ones overwrite values that earlier ones
// count.
void bs_occupy(int order, int side) {
  if (!valid_order(order)) return;
  const int attacker = side_of(side);
  const int defender = 1 - attacker;
  const LAND_ORDER& o = order_of(order, attacker);
  const int base = static_cast<int>(o.get_target());
  if (!valid_base(base)) return;
  BS_DATA& b = bs_data_get(base);
  const bool landing = o.get_landing() != 0;
  GAME_DATE& date = campaign().date;

  // 1. The defender's troops there are lost.
  const int combat = landing ? 0 : b.troops[0];
  const int construction = b.troops[1];
  const int maintenance = b.troops[2];
  // After a landing, combat is 0, so the garrison's combat troops are not added to the losses
  // here.
  both_stats(defender, [&](LOSS_STAT& s) {
    s.combat += combat;
    s.construction += construction;
    s.maintenance += maintenance;
  });
  // troops[0] is left for step 6, which overwrites it with the attacker's survivors.
  b.troops[1] = 0;
  b.troops[2] = 0;

  // 2. The attacker's source pays for the force it sent.
  if (landing) {
    const int fleet = static_cast<int>(o.get_source());
    if (supply_set()) {
      source_pays(o, attacker, o.troops_start, o.ammo_start, o.supplies);
    } else {
      const int codes[1] = {GOODS_COMBAT};
      long long amounts[1] = {o.troops_start};
      fleet_cargo_deduct(fleet, attacker, codes, amounts, 1);
    }
    if (attacker == 1) {
      // Construction and maintenance troops aboard an Allied landing fleet go ashore too. Both
      // sums are taken before the holds are emptied, and the ships give up the full sums even
      // where the base's count stops at TROOP_CAP.
      const long long c = fleet_cargo_sum(fleet, attacker, GOODS_CONSTRUCTION);
      const long long m = fleet_cargo_sum(fleet, attacker, GOODS_MAINTENANCE);
      b.troops[1] = static_cast<u8>(c > TROOP_CAP ? TROOP_CAP : c);
      b.troops[2] = static_cast<u8>(m > TROOP_CAP ? TROOP_CAP : m);
      const int codes[2] = {GOODS_CONSTRUCTION, GOODS_MAINTENANCE};
      long long amounts[2] = {c, m};
      fleet_cargo_deduct(fleet, attacker, codes, amounts, 2);
    }
  } else {
    source_pays(o, attacker, o.troops_start, o.ammo_start, o.supplies);
  }

  // 3. The new holder.
  if (attacker == 1) {
    // Bases outside the sphere table (the home ports) go to the United
    // States rather than to "nation 0", which would hand them to Japan.
    const int owner = base < 168 ? allied_owner_tbl[base] : 0;
    b.nation = static_cast<u8>(owner >= NATION_US_NAVY ? owner : NATION_US_NAVY);
  } else {
    b.nation = 0;
    // The hook is optional. It runs with the nation already changed, but before the ships, stocks
    // and aircraft of the base are dealt with.
    if (record_hooks().capture_event != nullptr) record_hooks().capture_event(base);
  }
  b.captured = 1;
  // The end-of-game counts change only for bases the loader counted, by the
  // same rules: a Japanese base of kind 4 is not held, kind 2 is Japan's,
  // kind 1 the Allies'.
  if (base_counted(base)) {
    // When the Allies take a base of kind 1, gain is -1, so japan_held drops by one and
    // allied_kind1 rises by one.
    const int gain = attacker == 0 ? 1 : -1;
    if (b.kind != 4) date.japan_held = static_cast<i16>(date.japan_held + gain);
    if (b.kind == 1) date.allied_kind1 = static_cast<i16>(date.allied_kind1 - gain);
    if (b.kind == 2) date.japan_kind2 = static_cast<i16>(date.japan_kind2 + gain);
  }

  // 4. The defender's ships in the port are lost; Japanese fleets lying
  // there put to sea.
  for (int k = 0; k < 4; ++k) {
    // The ship numbers are copied out first, because disposing of a ship may change the links that
    // the walk follows.
    int lost[SHIP_MAX];
    int n = 0;
    int ship = b.list_head[k];
    for (; n < SHIP_MAX && ship >= 0 && ship < SHIP_MAX; ++n) {
      lost[n] = ship;
      ship = ship_link_get(defender, ship).next;
    }
    for (int i = 0; i < n; ++i) dispose_btm2(base, lost[i], defender);
    b.list_head[k] = -1;
  }
  b.ships_in_port = 0;
  if (defender == 0) {
    for (int f = 0; f < TF_MAX; ++f)
      if (campaign().tf[0][f].exists && campaign().tf[0][f].port == base) tf_leave_port(f, 0);
    for (int f = 0; f < SF_MAX; ++f)
      if (campaign().sf[0][f].exists && campaign().sf[0][f].port == base) sf_leave_port(f, 0);
  }

  // 5. The garrison's sabotage of the factory.
  sabotage(b);

  // 6. What the attacker finds.
  b.defences = 0;
  b.troops[0] = o.troops;
  b.stock[GOODS_FOOD] = static_cast<i32>(capped(static_cast<long long>(b.stock[GOODS_FOOD]) + o.supplies));
  const long long previous_ammo = b.stock[GOODS_AMMO];
  // Between 30 and 99 percent of the ammunition found is kept and the attacker's remainder added:
  // with 1,000 there, a roll of 50 and 200 brought along, the base has 700.
  b.stock[GOODS_AMMO] =
      static_cast<i32>(capped(o.ammo + (kv::rand() % 70 + 30) * previous_ammo / 100));
  // Heavy oil is set afresh, whatever was there before. A port_cap of -1 gives 48,750 to 80,600,
  // the same 75 to 124 percent roll applied to 65,000; a port_cap of 1,000 gives 750 to 1,240.
  if (b.port_cap == -1)
    b.stock[GOODS_HEAVY_OIL] = 650 * (kv::rand() % 50) + 48750;
  else
    b.stock[GOODS_HEAVY_OIL] = b.port_cap * (kv::rand() % 50 + 75) / 100;
  // Has to come before af_cap is zeroed on the next line, as the gasoline found is worked out from
  // it.
  b.stock[GOODS_GASOLINE] = b.af_cap * (kv::rand() % 50 + 75) / 10;
  b.af_cap = 0;

  // 7, 8. The defender's aircraft and crews, then the search sectors.
  aircraft_lost(b, defender);
  // Comes after aircraft_lost, which still needs the member arrays that this call frees; the other
  // way round, aircraft and crews out on search would go uncounted.
  scout_clear(defender, 0, base);
}

void garrison_retreat_candidates(int base, int side, int out[5]) {
  for (int k = 0; k < 5; ++k) out[k] = 255;
  if (!valid_base(base)) return;
  const BS_DATA& b = bs_data_get(base);
  int n = 0;
  // The road list ends at its first 255. Accepted neighbours are packed to the front of out and
  // the rest stays 255, so a reader can stop at the first 255.
  for (int k = 0; k < 5 && b.road[k] != 255; ++k) {
    const int to = b.road[k];
    if (!valid_base(to)) continue;
    if (bs_side(bs_data_get(to)) == side_of(side)) out[n++] = to;
  }
}

void garrison_retreat(int base, int side) {
  int candidates[5];
  garrison_retreat_candidates(base, side, candidates);
  const RecordHooks& hooks = record_hooks();
  // Side 0 goes to the player's hook, the other side to the computer's. The hook is called even
  // when all candidates are 255, and the array lives only until this function returns.
  if (side_of(side) == 0) {
    if (hooks.retreat_player != nullptr) hooks.retreat_player(base, candidates, GetActiveWindow());
  } else if (hooks.retreat_computer != nullptr) {
    hooks.retreat_computer(base, candidates);
  }
}
