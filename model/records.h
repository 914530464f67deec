// Campaign records: the byte-exact layouts of the tables the game keeps.
//
// Scenario and save files hold these tables exactly as they lie in memory,
// so every record is packed, little-endian and free of padding; each layout
// is asserted below. Bytes the game never interprets are kept in `carried`
// arrays so that a load followed by a save gives them back unchanged.
// Packed words with several fields are reached only through get_/set_
// helpers (bits.h): a set_ clamps its value to the field's width.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "bits.h"

static_assert(std::endian::native == std::endian::little,
              "the campaign records are little-endian file images");

using u8 = std::uint8_t;
using i8 = std::int8_t;
using u16 = std::uint16_t;
using i16 = std::int16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// get_NAME() / set_NAME(v) for a field of `width` bits from bit `lo` of `word`.
#define MODEL_BITS(name, word, lo, width)                                        \
  unsigned get_##name() const { return bits::get<lo, width>(word); }              \
  void set_##name(long long v) { word = bits::put<lo, width>(word, v); }

// ---- shared constants ----------------------------------------------------

constexpr int NG = -1;
constexpr int SIDES = 2;
constexpr int SHIP_MAX = 1200;
constexpr int WARSHIP_SLOTS = 950;  // 0-949 warships and submarines, 950-1199 merchant ships
constexpr int SHIP_CLASS_MAX = 90;
constexpr int SUBM_CLASS_MAX = 30;
constexpr int AC_TYPE_MAX = 100;
constexpr int BASE_MAX = 170;
constexpr int BASE_ON_MAP = 165;
constexpr int TF_MAX = 30;        // 0-14 task forces, 15-29 transport fleets
constexpr int TF_COMBAT_MAX = 15;
constexpr int SF_MAX = 15;
constexpr int AF_MAX = 64;
constexpr int AC_STACK_MAX = 16;
constexpr int SCOUT_SLOT_MAX = 12;
constexpr int WAYPOINT_MAX = 10;
constexpr int TRANS_ORDER_MAX = 15;
constexpr int LAND_ORDER_MAX = 12;
constexpr int TRANS_ROUTE_MAX = 177;
constexpr int LAND_ROUTE_PER_BASE = 5;
constexpr int MISSION_MAX = 15;
constexpr int JP_DOCK_MAX = 7;
constexpr int AL_DOCK_MAX = 12;
constexpr int AC_PLANT_MAX = 7;
constexpr int SUNK_LIST_MAX = 1200;
constexpr int WEATHER_ROWS = 6;
constexpr int WEATHER_COLS = 13;
constexpr int WEATHER_CELL = 2000;

// Ship kinds (bits 0-2 of the ship's flags word).
enum ShipKind : int { KIND_CARRIER = 0, KIND_WARSHIP = 1, KIND_MERCHANT = 2, KIND_SUBMARINE = 3, KIND_EMPTY = 7 };
// Ship states (bits 9-11).
enum ShipState : int {
  ST_INTACT = 0, ST_LIGHT = 1, ST_MEDIUM = 2, ST_HEAVY = 3,
  ST_SUNK = 4, ST_DOCK = 5, ST_PLANNED = 6, ST_UNDECIDED = 7
};
// Owners of a ship (BELONG).
enum Belong : int {
  BEL_TF = 0, BEL_TRANSPORT = 1, BEL_SF = 2, BEL_BASE = 3, BEL_WAIT_DOCK = 4, BEL_DOCK = 5
};
// Ship types of a class (bits 3-6 of the class flags).
enum ShipType : int {
  TYPE_ARMOURED_CARRIER = 0, TYPE_CARRIER = 1, TYPE_LIGHT_CARRIER = 2, TYPE_ESCORT_CARRIER = 3,
  TYPE_BATTLESHIP = 4, TYPE_AVIATION_BATTLESHIP = 5, TYPE_HEAVY_CRUISER = 6, TYPE_LIGHT_CRUISER = 7,
  TYPE_AVIATION_CRUISER = 8, TYPE_DESTROYER = 9, TYPE_ESCORT = 10, TYPE_TRANSPORT = 11, TYPE_TANKER = 12
};
constexpr int SHIP_TYPE_COUNT = 13;
// Goods codes: 0-9 the ten base stocks, 10-12 the three kinds of troops.
enum Goods : int {
  GOODS_CRUDE = 0, GOODS_IRON_ORE = 1, GOODS_COAL = 2, GOODS_BAUXITE = 3, GOODS_FOOD = 4,
  GOODS_IRON = 5, GOODS_ALUMINIUM = 6, GOODS_AMMO = 7, GOODS_HEAVY_OIL = 8, GOODS_GASOLINE = 9,
  GOODS_COMBAT = 10, GOODS_CONSTRUCTION = 11, GOODS_MAINTENANCE = 12, GOODS_NONE = 13
};
constexpr int STOCK_KINDS = 10;
constexpr int STOCK_CAP = 999999;
constexpr int TROOP_CAP = 255;
constexpr int CREW_CAP = 9999;

#pragma pack(push, 1)

// A waypoint or route point; -1, -1 = unused.
struct WAYPOINT {
  i16 x;
  i16 y;
};

// ---- ships, classes, aircraft types ---------------------------------------

// One stack of aircraft of one type; count 0 ready, counts 1-6 not yet ready.
struct AC_STACK {
  u8 type;  // 255 = empty entry
  i16 count[7];
};

struct SHIP_DATA {
  u16 flags;      // kind 0-2, cargo kind 3-8, STATE 9-11, 12-15 carried
  u16 class_word; // class 0-6, 7-15 carried
  u16 step_word;  // NOW_STEP 0-11, 12-15 carried
  u16 gas_word;   // gasoline 0-11, BELONG 12-14, bit 15 kept on every change of owner
  u8 BEL_VAL;
  char name[21];
  i32 heavy_oil;  // thousandths of a base stock unit
  u16 range;
  AC_STACK ac[AC_STACK_MAX];
  i32 cargo;
  i16 out_goods;  // outbound leg of a regular transport, 13 = none
  i16 ret_goods;  // return leg
  i32 out_amount;
  i32 ret_amount;
  u8 carried292[32];

  MODEL_BITS(ship_type, flags, 0, 3)
  MODEL_BITS(cargo_kind, flags, 3, 6)
  MODEL_BITS(STATE, flags, 9, 3)
  MODEL_BITS(class, class_word, 0, 7)
  MODEL_BITS(NOW_STEP, step_word, 0, 12)
  MODEL_BITS(gasoline, gas_word, 0, 12)
  MODEL_BITS(BELONG, gas_word, 12, 3)

  // The cargo kind as the rules read it: a code above 13 carries nothing.
  int cargo_goods() const {
    const int k = static_cast<int>(get_cargo_kind());
    return k > GOODS_NONE ? GOODS_NONE : k;
  }
};

struct SHIP_LINK {
  i8 kind;   // the ship's kind 0-3, -1 for an empty slot
  i16 front; // previous ship in the list, -1 at the head
  i16 next;  // next ship, -1 at the end
};

struct SHIP_CLASS {
  u16 flags;        // exists 0, kind 1-2, ship type 3-6, variant 7-9
  u8 firepower;
  u8 aa_word;       // anti-aircraft 0-5
  u16 armour_word;  // gunnery armour 0-7, bomb armour class 8-9, anti-submarine 10-12
  u16 torpedo_word; // torpedo 0-6, aircraft capacity 7-14
  u8 refit_class;
  u8 refit_work;
  i16 avail_turn;
  u16 picture;
  i16 gas_capacity;
  i32 oil_capacity; // thousandths of a base stock unit
  u16 consumption;
  i16 full_range;
  i16 size;         // full strength, and the order key of ship lists
  i8 battle_speed;
  u8 knots;         // cruising speed
  u16 repair_capacity;
  u8 buildable;
  u8 carried31;

  MODEL_BITS(exists, flags, 0, 1)
  MODEL_BITS(kind, flags, 1, 2)
  MODEL_BITS(ship_type, flags, 3, 4)
  MODEL_BITS(variant, flags, 7, 3)
  MODEL_BITS(aa, aa_word, 0, 6)
  MODEL_BITS(gun_armour, armour_word, 0, 8)
  MODEL_BITS(bomb_armour, armour_word, 8, 2)
  MODEL_BITS(asw, armour_word, 10, 3)
  MODEL_BITS(torpedo, torpedo_word, 0, 7)
  MODEL_BITS(ac_capacity, torpedo_word, 7, 8)
};

struct SUBM_CLASS {
  u16 flags;  // torpedo 2-8, concealment 9-12, aircraft capacity 13-14
  i16 avail_turn;
  i16 gas_capacity;
  i32 oil_capacity;
  u16 consumption;
  i16 full_range;
  i16 size;
  i8 evasion;
  u8 knots;
  u8 carried18[4];

  MODEL_BITS(torpedo, flags, 2, 7)
  MODEL_BITS(concealment, flags, 9, 4)
  MODEL_BITS(ac_capacity, flags, 13, 2)
};

struct CLASS_DOC {
  char name[25];
  i16 used;  // -1 marks an unused sheet
  u8 carried27[22];
  u8 nation;
  char text[3][52];
  u8 carried206;
};

// One loadout of an aircraft type.
struct EQD {
  u16 weapon;        // 0 = no weapon
  u16 weapon_count;
  u16 attack3;
  i16 range;
  u8 gas;            // gasoline per aircraft
  u8 grade;
};

struct AC_TYPE {
  u16 flags;       // in use 0, crew group 1-3, category 4-7, attack vs fighters 8-11, vs bombers 12-15
  u8 defence;      // first 0-3, second 4-7
  u8 ready_word;   // readiness offset 0-1, developed 2
  i16 movie_row;
  i16 picture;
  u8 carried8[2];
  char name[13];
  u16 speed;
  u8 iron;
  u8 aluminium;
  u8 effort;
  i16 dev_work;
  i16 repair_work;
  u8 carried32[4];
  i16 family;
  EQD eqd[5];
  u16 maker;
  u8 carried90;

  MODEL_BITS(in_use, flags, 0, 1)
  MODEL_BITS(crew_group, flags, 1, 3)
  MODEL_BITS(category, flags, 4, 4)
  MODEL_BITS(atk_fighter, flags, 8, 4)
  MODEL_BITS(atk_bomber, flags, 12, 4)
  MODEL_BITS(defence1, defence, 0, 4)
  MODEL_BITS(defence2, defence, 4, 4)
  MODEL_BITS(ready_offset, ready_word, 0, 2)
  MODEL_BITS(developed, ready_word, 2, 1)
};

// ---- bases, fleets, formations ----------------------------------------------

// One search sector of a base or task force; members live in a pool of the
// campaign state, reached by the handle in `oad` (0 = none).
struct SCOUT_SLOT {
  i16 state;   // -1 free, 1 searching
  i16 radius;
  u16 count;
  u32 oad;
};

struct AF_MEMBER {
  i16 type;            // -1 = empty entry
  i16 equip_val;       // loadout 0-4, -1 none
  i32 by_class[4];     // aircraft by crew skill class
  i32 total;
  i16 belong_ship_val; // -1 = from a base
};

struct BS_DATA {
  u8 kind;
  u8 nation;           // holding nation; 0 = Japan (side 0), anything else side 1
  u16 af_cap_full;
  u16 af_cap;
  u8 factory;
  u8 raw_goods;
  u8 af_sent;          // cleared every phase
  u8 raid_reported;    // cleared every phase
  u8 captured;         // changed hands this turn
  i16 x;
  i16 y;
  char name[17];
  i16 port_cap;        // ship-size units, -1 unlimited
  i16 ships_in_port;
  i16 factory_cap;
  i32 raw_output;
  u8 defences;
  u8 troops[3];        // goods 10, 11, 12
  AC_STACK ac[AC_STACK_MAX];
  i16 list_head[4];    // carriers, warships, merchant ships, submarines
  i32 stock[STOCK_KINDS];
  i32 fighter_crew[4];
  i32 bomber_crew[4];
  u8 road[5];          // 255 ends the list
  u8 road_class[5];
  SCOUT_SLOT scout[SCOUT_SLOT_MAX];
  i16 factory_cap_max;
  u8 scn_mask;
};

struct TF_DATA {
  u8 exists;
  u8 acted;
  u8 raid_reported;
  u8 carried3;
  u8 stance;           // 6 attack, 7 withdraw when losing, 8 withdraw, 255 none
  u8 target;
  u8 contact_tf[30];
  u8 contact_sf[15];
  i16 x;
  i16 y;
  i16 port;            // base the fleet lies in, -1 at sea
  char name[21];
  u8 speed;
  i16 range;
  i16 aircraft;
  i16 ships;
  WAYPOINT way[WAYPOINT_MAX];
  u8 dest;             // 255 none
  i16 list_head[3];    // carriers, warships, merchant ships
  SCOUT_SLOT scout[SCOUT_SLOT_MAX];
  i16 pursue_side;
  i16 pursue_index;
};

struct SF_DATA {
  u8 exists;
  u8 acted;
  u8 target_prio;
  i16 x;
  i16 y;
  i16 port;
  char name[21];
  u8 speed;
  i16 range;
  i16 aircraft;
  i16 boats;
  WAYPOINT way[WAYPOINT_MAX];
  u8 dest;
  i16 list_head;
  i16 pursue_side;
  i16 pursue_index;
};

struct AF_DATA {
  u8 exists;
  u8 flight_state;
  u8 home_kind;        // 0 base, 1 task force, 2 submarine fleet
  u8 base_target;
  u8 ship_target;
  i16 x;
  i16 y;
  u16 member_count;
  u32 oad;             // handle of the member array in the campaign state's pool
  i16 full_range;
  i16 range_left;
  WAYPOINT way[WAYPOINT_MAX];
  u8 land_mask;
  u8 home_index;
  i16 trans_cap;
  i32 fighter_crew[4];
  i32 bomber_crew[4];
  i16 carried95;
  i16 carried97;
  i16 condition;
  i16 mission;
  i16 recon_target;
};

// An Allied mission: kind and two arguments, all bytes.
struct MISSION {
  u8 kind;
  u8 arg1;
  u8 arg2;
};

// ---- campaign-wide records --------------------------------------------------

struct GAME_DATE {
  i16 turn;
  u8 phase;
  u8 year;
  u8 month;
  u8 day;
  u8 load_mode;
  i16 last_turn;
  i16 hold_needed;
  i16 allied_kind1;
  i16 japan_kind2;
  i16 japan_held;
  u8 scn_kind;
  u8 season;
};

struct ENV_SETTING {
  i16 reports;
  i16 auto_close;
  i16 music;
  i16 effects;
  i16 voice;
  i16 movies;
  i16 speed;
  i32 track;
  i16 tactical;
};

struct LEVEL_DATA {
  i16 weather;
  i16 supply;
  i16 fog;
  i32 class_avail;
  i32 yard_list;
  i32 class_convert;
  i32 aircrew;
  i32 enemy_knowledge;
  i32 research;
  i32 dev_rate;
  i32 yard_passes;
  i32 factory_growth;
  i32 crew_factor1;
  i32 crew_factor2;
  i32 crew_growth;
};

struct PLANT_MAKER {
  u8 maker;
  u8 type_flag[12][2];  // aircraft type, producible flag
};

struct PROD_LINE {
  i16 output;
  i16 carry;
  char name[21];
  u8 type;         // 255 = idle line
  i16 planned;
  i16 this_turn;
  u8 next_type;
  i16 change_turns;
  u16 maker;
};

struct AC_PLANT {
  PLANT_MAKER maker[13];
  u8 home_base;
  i8 lines;
  PROD_LINE line[24];
};

struct DOCK_DATA {
  u8 base;
  i16 ship[8];
  i16 work[8];
  u8 job[8];       // 1 new construction, 2 refit, 3 repair
  u8 carried41;
};

struct LOSS_STAT {
  i32 ships[SHIP_TYPE_COUNT];
  i32 submarines;
  i32 aircraft[13];
  i32 fighter_crew[4];
  i32 bomber_crew[4];
  i32 combat;        // goods 10
  i32 maintenance;   // goods 12
  i32 construction;  // goods 11
};

struct NEWS_BLOCK {
  i16 news[700];
  char file[25];
  u8 war_flags;
  char page[3][301];
};

struct TECH_LEVEL {
  i16 level[SIDES][7];
  i8 research[SIDES][7];
};

struct DEV_ROW {
  char name[21];
  u8 type;         // 255 = line finished
  i16 work;
  i16 progress;
  i8 rate;
  u8 sequence[6];
  i16 maker;
  i8 bonus_cap;
  i8 bonus;
};

struct TRANS_ROUTE {
  u8 in_use;
  u8 land_slot;
  u8 from;
  u8 to;
  u8 at;
  u8 troops[3];
  i32 goods[STOCK_KINDS];
  i32 fighter_crew[4];
  i32 bomber_crew[4];
};

struct TRANS_ORDER {
  u16 flags;  // active 0, waiting at destination 1, at origin 2, stop 3, origin 4-11
  u8 dest;
  u8 carried3;
  WAYPOINT route[WAYPOINT_MAX];

  MODEL_BITS(active, flags, 0, 1)
  MODEL_BITS(wait_dest, flags, 1, 1)
  MODEL_BITS(wait_origin, flags, 2, 1)
  MODEL_BITS(stop, flags, 3, 1)
  MODEL_BITS(origin, flags, 4, 8)
};

struct LAND_ORDER {
  u16 flags;        // in use 0, landing 1, bombardment 2, issued 3, source 4-12
  u16 target_word;  // target base 0-8
  u8 troops;
  i32 ammo;
  i32 supplies;
  u8 troops_start;
  i32 ammo_start;

  MODEL_BITS(in_use, flags, 0, 1)
  MODEL_BITS(landing, flags, 1, 1)
  MODEL_BITS(bombard, flags, 2, 1)
  MODEL_BITS(issued, flags, 3, 1)
  MODEL_BITS(source, flags, 4, 9)
  MODEL_BITS(target, target_word, 0, 9)
};

struct OFFICER_ENTRY {
  u16 carried0;
  i32 value;
  i32 maximum;
};

struct OFFICER_BLOCK {
  i32 pool;
  OFFICER_ENTRY entry[BASE_MAX];
};

#pragma pack(pop)

// Weather grid cell: climate zone 0-2, present weather 3-10.
inline unsigned weather_code(u16 cell) { return bits::get<3, 8>(cell); }
inline u16 weather_code_put(u16 cell, long long code) { return bits::put<3, 8>(cell, code); }
inline unsigned climate_zone(u16 cell) { return bits::get<0, 3>(cell); }

// Stock updates by goods code: 0-9 the stocks (at most 999,999), 10-12 the
// troop counts (at most 255). A code outside 0-12 names no field and is
// ignored, so a corrupt cargo kind never lands in a neighbouring field.
// Returns true when the result had to be capped.
bool bs_stock_add(BS_DATA& base, int goods, long long amount);
// The stock or troop count of a goods code; 0 for a code outside 0-12.
long long bs_stock_get(const BS_DATA& base, int goods);

// Sum of the seven counts of a stack; 0 for an empty entry.
int ac_stack_aircraft(const AC_STACK& stack);

// ---- layout checks ------------------------------------------------------------

#define MODEL_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

static_assert(sizeof(WAYPOINT) == 4);
static_assert(sizeof(AC_STACK) == 15);
MODEL_AT(AC_STACK, count, 1);

static_assert(sizeof(SHIP_DATA) == 324);
MODEL_AT(SHIP_DATA, class_word, 2);
MODEL_AT(SHIP_DATA, step_word, 4);
MODEL_AT(SHIP_DATA, gas_word, 6);
MODEL_AT(SHIP_DATA, BEL_VAL, 8);
MODEL_AT(SHIP_DATA, name, 9);
MODEL_AT(SHIP_DATA, heavy_oil, 30);
MODEL_AT(SHIP_DATA, range, 34);
MODEL_AT(SHIP_DATA, ac, 36);
MODEL_AT(SHIP_DATA, cargo, 276);
MODEL_AT(SHIP_DATA, out_goods, 280);
MODEL_AT(SHIP_DATA, ret_goods, 282);
MODEL_AT(SHIP_DATA, out_amount, 284);
MODEL_AT(SHIP_DATA, ret_amount, 288);
MODEL_AT(SHIP_DATA, carried292, 292);

static_assert(sizeof(SHIP_LINK) == 5);
MODEL_AT(SHIP_LINK, front, 1);
MODEL_AT(SHIP_LINK, next, 3);

static_assert(sizeof(SHIP_CLASS) == 32);
MODEL_AT(SHIP_CLASS, firepower, 2);
MODEL_AT(SHIP_CLASS, aa_word, 3);
MODEL_AT(SHIP_CLASS, armour_word, 4);
MODEL_AT(SHIP_CLASS, torpedo_word, 6);
MODEL_AT(SHIP_CLASS, refit_class, 8);
MODEL_AT(SHIP_CLASS, refit_work, 9);
MODEL_AT(SHIP_CLASS, avail_turn, 10);
MODEL_AT(SHIP_CLASS, picture, 12);
MODEL_AT(SHIP_CLASS, gas_capacity, 14);
MODEL_AT(SHIP_CLASS, oil_capacity, 16);
MODEL_AT(SHIP_CLASS, consumption, 20);
MODEL_AT(SHIP_CLASS, full_range, 22);
MODEL_AT(SHIP_CLASS, size, 24);
MODEL_AT(SHIP_CLASS, battle_speed, 26);
MODEL_AT(SHIP_CLASS, knots, 27);
MODEL_AT(SHIP_CLASS, repair_capacity, 28);
MODEL_AT(SHIP_CLASS, buildable, 30);
MODEL_AT(SHIP_CLASS, carried31, 31);

static_assert(sizeof(SUBM_CLASS) == 22);
MODEL_AT(SUBM_CLASS, avail_turn, 2);
MODEL_AT(SUBM_CLASS, gas_capacity, 4);
MODEL_AT(SUBM_CLASS, oil_capacity, 6);
MODEL_AT(SUBM_CLASS, consumption, 10);
MODEL_AT(SUBM_CLASS, full_range, 12);
MODEL_AT(SUBM_CLASS, size, 14);
MODEL_AT(SUBM_CLASS, evasion, 16);
MODEL_AT(SUBM_CLASS, knots, 17);
MODEL_AT(SUBM_CLASS, carried18, 18);

static_assert(sizeof(CLASS_DOC) == 207);
MODEL_AT(CLASS_DOC, used, 25);
MODEL_AT(CLASS_DOC, carried27, 27);
MODEL_AT(CLASS_DOC, nation, 49);
MODEL_AT(CLASS_DOC, text, 50);
MODEL_AT(CLASS_DOC, carried206, 206);

static_assert(sizeof(EQD) == 10);
MODEL_AT(EQD, weapon_count, 2);
MODEL_AT(EQD, attack3, 4);
MODEL_AT(EQD, range, 6);
MODEL_AT(EQD, gas, 8);
MODEL_AT(EQD, grade, 9);

static_assert(sizeof(AC_TYPE) == 91);
MODEL_AT(AC_TYPE, defence, 2);
MODEL_AT(AC_TYPE, ready_word, 3);
MODEL_AT(AC_TYPE, movie_row, 4);
MODEL_AT(AC_TYPE, picture, 6);
MODEL_AT(AC_TYPE, carried8, 8);
MODEL_AT(AC_TYPE, name, 10);
MODEL_AT(AC_TYPE, speed, 23);
MODEL_AT(AC_TYPE, iron, 25);
MODEL_AT(AC_TYPE, aluminium, 26);
MODEL_AT(AC_TYPE, effort, 27);
MODEL_AT(AC_TYPE, dev_work, 28);
MODEL_AT(AC_TYPE, repair_work, 30);
MODEL_AT(AC_TYPE, carried32, 32);
MODEL_AT(AC_TYPE, family, 36);
MODEL_AT(AC_TYPE, eqd, 38);
MODEL_AT(AC_TYPE, maker, 88);
MODEL_AT(AC_TYPE, carried90, 90);

static_assert(sizeof(SCOUT_SLOT) == 10);
MODEL_AT(SCOUT_SLOT, radius, 2);
MODEL_AT(SCOUT_SLOT, count, 4);
MODEL_AT(SCOUT_SLOT, oad, 6);

static_assert(sizeof(AF_MEMBER) == 26);
MODEL_AT(AF_MEMBER, equip_val, 2);
MODEL_AT(AF_MEMBER, by_class, 4);
MODEL_AT(AF_MEMBER, total, 20);
MODEL_AT(AF_MEMBER, belong_ship_val, 24);

static_assert(sizeof(BS_DATA) == 499);
MODEL_AT(BS_DATA, nation, 1);
MODEL_AT(BS_DATA, af_cap_full, 2);
MODEL_AT(BS_DATA, af_cap, 4);
MODEL_AT(BS_DATA, factory, 6);
MODEL_AT(BS_DATA, raw_goods, 7);
MODEL_AT(BS_DATA, af_sent, 8);
MODEL_AT(BS_DATA, raid_reported, 9);
MODEL_AT(BS_DATA, captured, 10);
MODEL_AT(BS_DATA, x, 11);
MODEL_AT(BS_DATA, y, 13);
MODEL_AT(BS_DATA, name, 15);
MODEL_AT(BS_DATA, port_cap, 32);
MODEL_AT(BS_DATA, ships_in_port, 34);
MODEL_AT(BS_DATA, factory_cap, 36);
MODEL_AT(BS_DATA, raw_output, 38);
MODEL_AT(BS_DATA, defences, 42);
MODEL_AT(BS_DATA, troops, 43);
MODEL_AT(BS_DATA, ac, 46);
MODEL_AT(BS_DATA, list_head, 286);
MODEL_AT(BS_DATA, stock, 294);
MODEL_AT(BS_DATA, fighter_crew, 334);
MODEL_AT(BS_DATA, bomber_crew, 350);
MODEL_AT(BS_DATA, road, 366);
MODEL_AT(BS_DATA, road_class, 371);
MODEL_AT(BS_DATA, scout, 376);
MODEL_AT(BS_DATA, factory_cap_max, 496);
MODEL_AT(BS_DATA, scn_mask, 498);

static_assert(sizeof(TF_DATA) == 256);
MODEL_AT(TF_DATA, acted, 1);
MODEL_AT(TF_DATA, raid_reported, 2);
MODEL_AT(TF_DATA, carried3, 3);
MODEL_AT(TF_DATA, stance, 4);
MODEL_AT(TF_DATA, target, 5);
MODEL_AT(TF_DATA, contact_tf, 6);
MODEL_AT(TF_DATA, contact_sf, 36);
MODEL_AT(TF_DATA, x, 51);
MODEL_AT(TF_DATA, y, 53);
MODEL_AT(TF_DATA, port, 55);
MODEL_AT(TF_DATA, name, 57);
MODEL_AT(TF_DATA, speed, 78);
MODEL_AT(TF_DATA, range, 79);
MODEL_AT(TF_DATA, aircraft, 81);
MODEL_AT(TF_DATA, ships, 83);
MODEL_AT(TF_DATA, way, 85);
MODEL_AT(TF_DATA, dest, 125);
MODEL_AT(TF_DATA, list_head, 126);
MODEL_AT(TF_DATA, scout, 132);
MODEL_AT(TF_DATA, pursue_side, 252);
MODEL_AT(TF_DATA, pursue_index, 254);

static_assert(sizeof(SF_DATA) == 84);
MODEL_AT(SF_DATA, acted, 1);
MODEL_AT(SF_DATA, target_prio, 2);
MODEL_AT(SF_DATA, x, 3);
MODEL_AT(SF_DATA, y, 5);
MODEL_AT(SF_DATA, port, 7);
MODEL_AT(SF_DATA, name, 9);
MODEL_AT(SF_DATA, speed, 30);
MODEL_AT(SF_DATA, range, 31);
MODEL_AT(SF_DATA, aircraft, 33);
MODEL_AT(SF_DATA, boats, 35);
MODEL_AT(SF_DATA, way, 37);
MODEL_AT(SF_DATA, dest, 77);
MODEL_AT(SF_DATA, list_head, 78);
MODEL_AT(SF_DATA, pursue_side, 80);
MODEL_AT(SF_DATA, pursue_index, 82);

static_assert(sizeof(AF_DATA) == 105);
MODEL_AT(AF_DATA, flight_state, 1);
MODEL_AT(AF_DATA, home_kind, 2);
MODEL_AT(AF_DATA, base_target, 3);
MODEL_AT(AF_DATA, ship_target, 4);
MODEL_AT(AF_DATA, x, 5);
MODEL_AT(AF_DATA, y, 7);
MODEL_AT(AF_DATA, member_count, 9);
MODEL_AT(AF_DATA, oad, 11);
MODEL_AT(AF_DATA, full_range, 15);
MODEL_AT(AF_DATA, range_left, 17);
MODEL_AT(AF_DATA, way, 19);
MODEL_AT(AF_DATA, land_mask, 59);
MODEL_AT(AF_DATA, home_index, 60);
MODEL_AT(AF_DATA, trans_cap, 61);
MODEL_AT(AF_DATA, fighter_crew, 63);
MODEL_AT(AF_DATA, bomber_crew, 79);
MODEL_AT(AF_DATA, carried95, 95);
MODEL_AT(AF_DATA, carried97, 97);
MODEL_AT(AF_DATA, condition, 99);
MODEL_AT(AF_DATA, mission, 101);
MODEL_AT(AF_DATA, recon_target, 103);

static_assert(sizeof(MISSION) == 3);

static_assert(sizeof(GAME_DATE) == 19);
MODEL_AT(GAME_DATE, phase, 2);
MODEL_AT(GAME_DATE, year, 3);
MODEL_AT(GAME_DATE, month, 4);
MODEL_AT(GAME_DATE, day, 5);
MODEL_AT(GAME_DATE, load_mode, 6);
MODEL_AT(GAME_DATE, last_turn, 7);
MODEL_AT(GAME_DATE, hold_needed, 9);
MODEL_AT(GAME_DATE, allied_kind1, 11);
MODEL_AT(GAME_DATE, japan_kind2, 13);
MODEL_AT(GAME_DATE, japan_held, 15);
MODEL_AT(GAME_DATE, scn_kind, 17);
MODEL_AT(GAME_DATE, season, 18);

static_assert(sizeof(ENV_SETTING) == 20);
MODEL_AT(ENV_SETTING, auto_close, 2);
MODEL_AT(ENV_SETTING, music, 4);
MODEL_AT(ENV_SETTING, effects, 6);
MODEL_AT(ENV_SETTING, voice, 8);
MODEL_AT(ENV_SETTING, movies, 10);
MODEL_AT(ENV_SETTING, speed, 12);
MODEL_AT(ENV_SETTING, track, 14);
MODEL_AT(ENV_SETTING, tactical, 18);

static_assert(sizeof(LEVEL_DATA) == 54);
MODEL_AT(LEVEL_DATA, supply, 2);
MODEL_AT(LEVEL_DATA, fog, 4);
MODEL_AT(LEVEL_DATA, class_avail, 6);
MODEL_AT(LEVEL_DATA, yard_list, 10);
MODEL_AT(LEVEL_DATA, class_convert, 14);
MODEL_AT(LEVEL_DATA, aircrew, 18);
MODEL_AT(LEVEL_DATA, enemy_knowledge, 22);
MODEL_AT(LEVEL_DATA, research, 26);
MODEL_AT(LEVEL_DATA, dev_rate, 30);
MODEL_AT(LEVEL_DATA, yard_passes, 34);
MODEL_AT(LEVEL_DATA, factory_growth, 38);
MODEL_AT(LEVEL_DATA, crew_factor1, 42);
MODEL_AT(LEVEL_DATA, crew_factor2, 46);
MODEL_AT(LEVEL_DATA, crew_growth, 50);

static_assert(sizeof(PLANT_MAKER) == 25);
static_assert(sizeof(PROD_LINE) == 35);
MODEL_AT(PROD_LINE, carry, 2);
MODEL_AT(PROD_LINE, name, 4);
MODEL_AT(PROD_LINE, type, 25);
MODEL_AT(PROD_LINE, planned, 26);
MODEL_AT(PROD_LINE, this_turn, 28);
MODEL_AT(PROD_LINE, next_type, 30);
MODEL_AT(PROD_LINE, change_turns, 31);
MODEL_AT(PROD_LINE, maker, 33);
static_assert(sizeof(AC_PLANT) == 1167);
MODEL_AT(AC_PLANT, home_base, 325);
MODEL_AT(AC_PLANT, lines, 326);
MODEL_AT(AC_PLANT, line, 327);

static_assert(sizeof(DOCK_DATA) == 42);
MODEL_AT(DOCK_DATA, ship, 1);
MODEL_AT(DOCK_DATA, work, 17);
MODEL_AT(DOCK_DATA, job, 33);
MODEL_AT(DOCK_DATA, carried41, 41);

static_assert(sizeof(LOSS_STAT) == 152);
MODEL_AT(LOSS_STAT, submarines, 52);
MODEL_AT(LOSS_STAT, aircraft, 56);
MODEL_AT(LOSS_STAT, fighter_crew, 108);
MODEL_AT(LOSS_STAT, bomber_crew, 124);
MODEL_AT(LOSS_STAT, combat, 140);
MODEL_AT(LOSS_STAT, maintenance, 144);
MODEL_AT(LOSS_STAT, construction, 148);

static_assert(sizeof(NEWS_BLOCK) == 2329);
MODEL_AT(NEWS_BLOCK, file, 1400);
MODEL_AT(NEWS_BLOCK, war_flags, 1425);
MODEL_AT(NEWS_BLOCK, page, 1426);

static_assert(sizeof(TECH_LEVEL) == 42);
MODEL_AT(TECH_LEVEL, research, 28);

static_assert(sizeof(DEV_ROW) == 37);
MODEL_AT(DEV_ROW, type, 21);
MODEL_AT(DEV_ROW, work, 22);
MODEL_AT(DEV_ROW, progress, 24);
MODEL_AT(DEV_ROW, rate, 26);
MODEL_AT(DEV_ROW, sequence, 27);
MODEL_AT(DEV_ROW, maker, 33);
MODEL_AT(DEV_ROW, bonus_cap, 35);
MODEL_AT(DEV_ROW, bonus, 36);

static_assert(sizeof(TRANS_ROUTE) == 80);
MODEL_AT(TRANS_ROUTE, land_slot, 1);
MODEL_AT(TRANS_ROUTE, from, 2);
MODEL_AT(TRANS_ROUTE, to, 3);
MODEL_AT(TRANS_ROUTE, at, 4);
MODEL_AT(TRANS_ROUTE, troops, 5);
MODEL_AT(TRANS_ROUTE, goods, 8);
MODEL_AT(TRANS_ROUTE, fighter_crew, 48);
MODEL_AT(TRANS_ROUTE, bomber_crew, 64);

static_assert(sizeof(TRANS_ORDER) == 44);
MODEL_AT(TRANS_ORDER, dest, 2);
MODEL_AT(TRANS_ORDER, carried3, 3);
MODEL_AT(TRANS_ORDER, route, 4);

static_assert(sizeof(LAND_ORDER) == 18);
MODEL_AT(LAND_ORDER, target_word, 2);
MODEL_AT(LAND_ORDER, troops, 4);
MODEL_AT(LAND_ORDER, ammo, 5);
MODEL_AT(LAND_ORDER, supplies, 9);
MODEL_AT(LAND_ORDER, troops_start, 13);
MODEL_AT(LAND_ORDER, ammo_start, 14);

static_assert(sizeof(OFFICER_ENTRY) == 10);
MODEL_AT(OFFICER_ENTRY, value, 2);
MODEL_AT(OFFICER_ENTRY, maximum, 6);
static_assert(sizeof(OFFICER_BLOCK) == 4 + 1700);

#undef MODEL_AT
