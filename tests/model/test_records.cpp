/*
 * Pins the memory layout of the game records and the rules of the code that reads and writes them.
 * The layout tests compare the offset, width and total size of fields, records and tables with
 * literal numbers, so an inserted field or a stray padding byte fails at once. The bit-field tests
 * drive setters and getters against the raw words, looking for values that spill into a neighbour.
 * The later tests cover stocks, the campaign state, its accessors and queries, the member pool and
 * the name tables; those that use the shared campaign() state reset it or set the fields they
 * read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "names.h"
#include "records.h"
#include "support/model_fixtures.h"

namespace {

// ---- layouts -----------------------------------------------------------------------

struct FieldCase {
  const char* name;
  // The measured value sits beside the literal one, so a failure prints both under the field's
  // name.
  std::size_t offset, expected_offset;
  std::size_t size, expected_size;
};

// The macro writes the type and field once and derives the label, the offset and the width from
// them. For an array member the width is that of the whole array, not of one element.
#define FIELD(T, f, off, width) \
  FieldCase{#T "." #f, offsetof(T, f), off, sizeof(T::f), width}

TEST(RecordLayout, EveryFieldAtItsOffsetWithItsWidth) {
  // Within SHIP_DATA each offset plus width gives the next offset: name starts at 9 and takes 21
  // bytes, so heavy_oil starts at 30. That is no multiple of 4, so the four-byte field only fits
  // there while the records are packed; with natural alignment it would move to 32 and shift
  // everything after it.
  const FieldCase cases[] = {
      FIELD(AC_STACK, type, 0, 1), FIELD(AC_STACK, count, 1, 14),
      FIELD(SHIP_DATA, flags, 0, 2), FIELD(SHIP_DATA, class_word, 2, 2),
      FIELD(SHIP_DATA, step_word, 4, 2), FIELD(SHIP_DATA, gas_word, 6, 2),
      FIELD(SHIP_DATA, BEL_VAL, 8, 1), FIELD(SHIP_DATA, name, 9, 21),
      FIELD(SHIP_DATA, heavy_oil, 30, 4), FIELD(SHIP_DATA, range, 34, 2),
      FIELD(SHIP_DATA, ac, 36, 240), FIELD(SHIP_DATA, cargo, 276, 4),
      FIELD(SHIP_DATA, out_goods, 280, 2), FIELD(SHIP_DATA, ret_goods, 282, 2),
      FIELD(SHIP_DATA, out_amount, 284, 4), FIELD(SHIP_DATA, ret_amount, 288, 4),
      FIELD(SHIP_DATA, carried292, 292, 32),
      FIELD(SHIP_LINK, kind, 0, 1), FIELD(SHIP_LINK, front, 1, 2), FIELD(SHIP_LINK, next, 3, 2),
      FIELD(SHIP_CLASS, flags, 0, 2), FIELD(SHIP_CLASS, firepower, 2, 1),
      FIELD(SHIP_CLASS, aa_word, 3, 1), FIELD(SHIP_CLASS, armour_word, 4, 2),
      FIELD(SHIP_CLASS, torpedo_word, 6, 2), FIELD(SHIP_CLASS, refit_class, 8, 1),
      FIELD(SHIP_CLASS, refit_work, 9, 1), FIELD(SHIP_CLASS, avail_turn, 10, 2),
      FIELD(SHIP_CLASS, picture, 12, 2), FIELD(SHIP_CLASS, gas_capacity, 14, 2),
      FIELD(SHIP_CLASS, oil_capacity, 16, 4), FIELD(SHIP_CLASS, consumption, 20, 2),
      FIELD(SHIP_CLASS, full_range, 22, 2), FIELD(SHIP_CLASS, size, 24, 2),
      FIELD(SHIP_CLASS, battle_speed, 26, 1), FIELD(SHIP_CLASS, knots, 27, 1),
      FIELD(SHIP_CLASS, repair_capacity, 28, 2), FIELD(SHIP_CLASS, buildable, 30, 1),
      FIELD(SHIP_CLASS, carried31, 31, 1),
      FIELD(SUBM_CLASS, flags, 0, 2), FIELD(SUBM_CLASS, avail_turn, 2, 2),
      FIELD(SUBM_CLASS, gas_capacity, 4, 2), FIELD(SUBM_CLASS, oil_capacity, 6, 4),
      FIELD(SUBM_CLASS, consumption, 10, 2), FIELD(SUBM_CLASS, full_range, 12, 2),
      FIELD(SUBM_CLASS, size, 14, 2), FIELD(SUBM_CLASS, evasion, 16, 1),
      FIELD(SUBM_CLASS, knots, 17, 1), FIELD(SUBM_CLASS, carried18, 18, 4),
      FIELD(CLASS_DOC, name, 0, 25), FIELD(CLASS_DOC, used, 25, 2),
      FIELD(CLASS_DOC, carried27, 27, 22), FIELD(CLASS_DOC, nation, 49, 1),
      FIELD(CLASS_DOC, text, 50, 156), FIELD(CLASS_DOC, carried206, 206, 1),
      FIELD(EQD, weapon, 0, 2), FIELD(EQD, weapon_count, 2, 2), FIELD(EQD, attack3, 4, 2),
      FIELD(EQD, range, 6, 2), FIELD(EQD, gas, 8, 1), FIELD(EQD, grade, 9, 1),
      FIELD(AC_TYPE, flags, 0, 2), FIELD(AC_TYPE, defence, 2, 1), FIELD(AC_TYPE, ready_word, 3, 1),
      FIELD(AC_TYPE, movie_row, 4, 2), FIELD(AC_TYPE, picture, 6, 2),
      FIELD(AC_TYPE, carried8, 8, 2), FIELD(AC_TYPE, name, 10, 13), FIELD(AC_TYPE, speed, 23, 2),
      FIELD(AC_TYPE, iron, 25, 1), FIELD(AC_TYPE, aluminium, 26, 1), FIELD(AC_TYPE, effort, 27, 1),
      FIELD(AC_TYPE, dev_work, 28, 2), FIELD(AC_TYPE, repair_work, 30, 2),
      FIELD(AC_TYPE, carried32, 32, 4), FIELD(AC_TYPE, family, 36, 2),
      FIELD(AC_TYPE, eqd, 38, 50), FIELD(AC_TYPE, maker, 88, 2), FIELD(AC_TYPE, carried90, 90, 1),
      FIELD(BS_DATA, kind, 0, 1), FIELD(BS_DATA, nation, 1, 1), FIELD(BS_DATA, af_cap_full, 2, 2),
      FIELD(BS_DATA, af_cap, 4, 2), FIELD(BS_DATA, factory, 6, 1), FIELD(BS_DATA, raw_goods, 7, 1),
      FIELD(BS_DATA, af_sent, 8, 1), FIELD(BS_DATA, raid_reported, 9, 1),
      FIELD(BS_DATA, captured, 10, 1), FIELD(BS_DATA, x, 11, 2), FIELD(BS_DATA, y, 13, 2),
      FIELD(BS_DATA, name, 15, 17), FIELD(BS_DATA, port_cap, 32, 2),
      FIELD(BS_DATA, ships_in_port, 34, 2), FIELD(BS_DATA, factory_cap, 36, 2),
      FIELD(BS_DATA, raw_output, 38, 4), FIELD(BS_DATA, defences, 42, 1),
      FIELD(BS_DATA, troops, 43, 3), FIELD(BS_DATA, ac, 46, 240),
      FIELD(BS_DATA, list_head, 286, 8), FIELD(BS_DATA, stock, 294, 40),
      FIELD(BS_DATA, fighter_crew, 334, 16), FIELD(BS_DATA, bomber_crew, 350, 16),
      FIELD(BS_DATA, road, 366, 5), FIELD(BS_DATA, road_class, 371, 5),
      FIELD(BS_DATA, scout, 376, 120), FIELD(BS_DATA, factory_cap_max, 496, 2),
      FIELD(BS_DATA, scn_mask, 498, 1),
      FIELD(TF_DATA, exists, 0, 1), FIELD(TF_DATA, acted, 1, 1), FIELD(TF_DATA, raid_reported, 2, 1),
      FIELD(TF_DATA, carried3, 3, 1), FIELD(TF_DATA, stance, 4, 1), FIELD(TF_DATA, target, 5, 1),
      FIELD(TF_DATA, contact_tf, 6, 30), FIELD(TF_DATA, contact_sf, 36, 15),
      FIELD(TF_DATA, x, 51, 2), FIELD(TF_DATA, y, 53, 2), FIELD(TF_DATA, port, 55, 2),
      FIELD(TF_DATA, name, 57, 21), FIELD(TF_DATA, speed, 78, 1), FIELD(TF_DATA, range, 79, 2),
      FIELD(TF_DATA, aircraft, 81, 2), FIELD(TF_DATA, ships, 83, 2), FIELD(TF_DATA, way, 85, 40),
      FIELD(TF_DATA, dest, 125, 1), FIELD(TF_DATA, list_head, 126, 6),
      FIELD(TF_DATA, scout, 132, 120), FIELD(TF_DATA, pursue_side, 252, 2),
      FIELD(TF_DATA, pursue_index, 254, 2),
      FIELD(SF_DATA, exists, 0, 1), FIELD(SF_DATA, acted, 1, 1), FIELD(SF_DATA, target_prio, 2, 1),
      FIELD(SF_DATA, x, 3, 2), FIELD(SF_DATA, y, 5, 2), FIELD(SF_DATA, port, 7, 2),
      FIELD(SF_DATA, name, 9, 21), FIELD(SF_DATA, speed, 30, 1), FIELD(SF_DATA, range, 31, 2),
      FIELD(SF_DATA, aircraft, 33, 2), FIELD(SF_DATA, boats, 35, 2), FIELD(SF_DATA, way, 37, 40),
      FIELD(SF_DATA, dest, 77, 1), FIELD(SF_DATA, list_head, 78, 2),
      FIELD(SF_DATA, pursue_side, 80, 2), FIELD(SF_DATA, pursue_index, 82, 2),
      FIELD(AF_DATA, exists, 0, 1), FIELD(AF_DATA, flight_state, 1, 1),
      FIELD(AF_DATA, home_kind, 2, 1), FIELD(AF_DATA, base_target, 3, 1),
      FIELD(AF_DATA, ship_target, 4, 1), FIELD(AF_DATA, x, 5, 2), FIELD(AF_DATA, y, 7, 2),
      FIELD(AF_DATA, member_count, 9, 2), FIELD(AF_DATA, oad, 11, 4),
      FIELD(AF_DATA, full_range, 15, 2), FIELD(AF_DATA, range_left, 17, 2),
      FIELD(AF_DATA, way, 19, 40), FIELD(AF_DATA, land_mask, 59, 1),
      FIELD(AF_DATA, home_index, 60, 1), FIELD(AF_DATA, trans_cap, 61, 2),
      FIELD(AF_DATA, fighter_crew, 63, 16), FIELD(AF_DATA, bomber_crew, 79, 16),
      FIELD(AF_DATA, carried95, 95, 2), FIELD(AF_DATA, carried97, 97, 2),
      FIELD(AF_DATA, condition, 99, 2), FIELD(AF_DATA, mission, 101, 2),
      FIELD(AF_DATA, recon_target, 103, 2),
      FIELD(AF_MEMBER, type, 0, 2), FIELD(AF_MEMBER, equip_val, 2, 2),
      FIELD(AF_MEMBER, by_class, 4, 16), FIELD(AF_MEMBER, total, 20, 4),
      FIELD(AF_MEMBER, belong_ship_val, 24, 2),
      FIELD(SCOUT_SLOT, state, 0, 2), FIELD(SCOUT_SLOT, radius, 2, 2),
      FIELD(SCOUT_SLOT, count, 4, 2), FIELD(SCOUT_SLOT, oad, 6, 4),
      FIELD(MISSION, kind, 0, 1), FIELD(MISSION, arg1, 1, 1), FIELD(MISSION, arg2, 2, 1),
      FIELD(GAME_DATE, turn, 0, 2), FIELD(GAME_DATE, phase, 2, 1), FIELD(GAME_DATE, year, 3, 1),
      FIELD(GAME_DATE, month, 4, 1), FIELD(GAME_DATE, day, 5, 1), FIELD(GAME_DATE, load_mode, 6, 1),
      FIELD(GAME_DATE, last_turn, 7, 2), FIELD(GAME_DATE, hold_needed, 9, 2),
      FIELD(GAME_DATE, allied_kind1, 11, 2), FIELD(GAME_DATE, japan_kind2, 13, 2),
      FIELD(GAME_DATE, japan_held, 15, 2), FIELD(GAME_DATE, scn_kind, 17, 1),
      FIELD(GAME_DATE, season, 18, 1),
      FIELD(ENV_SETTING, reports, 0, 2), FIELD(ENV_SETTING, auto_close, 2, 2),
      FIELD(ENV_SETTING, music, 4, 2), FIELD(ENV_SETTING, effects, 6, 2),
      FIELD(ENV_SETTING, voice, 8, 2), FIELD(ENV_SETTING, movies, 10, 2),
      FIELD(ENV_SETTING, speed, 12, 2), FIELD(ENV_SETTING, track, 14, 4),
      FIELD(ENV_SETTING, tactical, 18, 2),
      FIELD(LEVEL_DATA, weather, 0, 2), FIELD(LEVEL_DATA, supply, 2, 2), FIELD(LEVEL_DATA, fog, 4, 2),
      FIELD(LEVEL_DATA, class_avail, 6, 4), FIELD(LEVEL_DATA, yard_list, 10, 4),
      FIELD(LEVEL_DATA, class_convert, 14, 4), FIELD(LEVEL_DATA, aircrew, 18, 4),
      FIELD(LEVEL_DATA, enemy_knowledge, 22, 4), FIELD(LEVEL_DATA, research, 26, 4),
      FIELD(LEVEL_DATA, dev_rate, 30, 4), FIELD(LEVEL_DATA, yard_passes, 34, 4),
      FIELD(LEVEL_DATA, factory_growth, 38, 4), FIELD(LEVEL_DATA, crew_factor1, 42, 4),
      FIELD(LEVEL_DATA, crew_factor2, 46, 4), FIELD(LEVEL_DATA, crew_growth, 50, 4),
      FIELD(PLANT_MAKER, maker, 0, 1), FIELD(PLANT_MAKER, type_flag, 1, 24),
      FIELD(PROD_LINE, output, 0, 2), FIELD(PROD_LINE, carry, 2, 2), FIELD(PROD_LINE, name, 4, 21),
      FIELD(PROD_LINE, type, 25, 1), FIELD(PROD_LINE, planned, 26, 2),
      FIELD(PROD_LINE, this_turn, 28, 2), FIELD(PROD_LINE, next_type, 30, 1),
      FIELD(PROD_LINE, change_turns, 31, 2), FIELD(PROD_LINE, maker, 33, 2),
      FIELD(AC_PLANT, maker, 0, 325), FIELD(AC_PLANT, home_base, 325, 1),
      FIELD(AC_PLANT, lines, 326, 1), FIELD(AC_PLANT, line, 327, 840),
      FIELD(DOCK_DATA, base, 0, 1), FIELD(DOCK_DATA, ship, 1, 16), FIELD(DOCK_DATA, work, 17, 16),
      FIELD(DOCK_DATA, job, 33, 8), FIELD(DOCK_DATA, carried41, 41, 1),
      FIELD(LOSS_STAT, ships, 0, 52), FIELD(LOSS_STAT, submarines, 52, 4),
      FIELD(LOSS_STAT, aircraft, 56, 52), FIELD(LOSS_STAT, fighter_crew, 108, 16),
      FIELD(LOSS_STAT, bomber_crew, 124, 16), FIELD(LOSS_STAT, combat, 140, 4),
      FIELD(LOSS_STAT, maintenance, 144, 4), FIELD(LOSS_STAT, construction, 148, 4),
      FIELD(NEWS_BLOCK, news, 0, 1400), FIELD(NEWS_BLOCK, file, 1400, 25),
      FIELD(NEWS_BLOCK, war_flags, 1425, 1), FIELD(NEWS_BLOCK, page, 1426, 903),
      FIELD(TECH_LEVEL, level, 0, 28), FIELD(TECH_LEVEL, research, 28, 14),
      FIELD(DEV_ROW, name, 0, 21), FIELD(DEV_ROW, type, 21, 1), FIELD(DEV_ROW, work, 22, 2),
      FIELD(DEV_ROW, progress, 24, 2), FIELD(DEV_ROW, rate, 26, 1),
      FIELD(DEV_ROW, sequence, 27, 6), FIELD(DEV_ROW, maker, 33, 2),
      FIELD(DEV_ROW, bonus_cap, 35, 1), FIELD(DEV_ROW, bonus, 36, 1),
      FIELD(TRANS_ROUTE, in_use, 0, 1), FIELD(TRANS_ROUTE, land_slot, 1, 1),
      FIELD(TRANS_ROUTE, from, 2, 1), FIELD(TRANS_ROUTE, to, 3, 1), FIELD(TRANS_ROUTE, at, 4, 1),
      FIELD(TRANS_ROUTE, troops, 5, 3), FIELD(TRANS_ROUTE, goods, 8, 40),
      FIELD(TRANS_ROUTE, fighter_crew, 48, 16), FIELD(TRANS_ROUTE, bomber_crew, 64, 16),
      FIELD(TRANS_ORDER, flags, 0, 2), FIELD(TRANS_ORDER, dest, 2, 1),
      FIELD(TRANS_ORDER, carried3, 3, 1), FIELD(TRANS_ORDER, route, 4, 40),
      FIELD(LAND_ORDER, flags, 0, 2), FIELD(LAND_ORDER, target_word, 2, 2),
      FIELD(LAND_ORDER, troops, 4, 1), FIELD(LAND_ORDER, ammo, 5, 4),
      FIELD(LAND_ORDER, supplies, 9, 4), FIELD(LAND_ORDER, troops_start, 13, 1),
      FIELD(LAND_ORDER, ammo_start, 14, 4),
      FIELD(OFFICER_ENTRY, carried0, 0, 2), FIELD(OFFICER_ENTRY, value, 2, 4),
      FIELD(OFFICER_ENTRY, maximum, 6, 4),
      FIELD(OFFICER_BLOCK, pool, 0, 4), FIELD(OFFICER_BLOCK, entry, 4, 1700),
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(+c.offset, +c.expected_offset) << c.name;
    EXPECT_EQ(+c.size, +c.expected_size) << c.name;
  }
}

// Offsets cannot show padding after the last field, but the total size can. The last field of
// BS_DATA is one byte at 498, so the record is 499 bytes; rounding it up to an even size would
// shift each later base in the table.
TEST(RecordLayout, RecordSizes) {
  struct SizeCase {
    const char* name;
    std::size_t size, expected;
  } sizes[] = {
      {"SHIP_DATA", sizeof(SHIP_DATA), 324},   {"SHIP_LINK", sizeof(SHIP_LINK), 5},
      {"SHIP_CLASS", sizeof(SHIP_CLASS), 32},  {"SUBM_CLASS", sizeof(SUBM_CLASS), 22},
      {"CLASS_DOC", sizeof(CLASS_DOC), 207},   {"AC_TYPE", sizeof(AC_TYPE), 91},
      {"EQD", sizeof(EQD), 10},                {"AC_STACK", sizeof(AC_STACK), 15},
      {"BS_DATA", sizeof(BS_DATA), 499},       {"TF_DATA", sizeof(TF_DATA), 256},
      {"SF_DATA", sizeof(SF_DATA), 84},        {"AF_DATA", sizeof(AF_DATA), 105},
      {"AF_MEMBER", sizeof(AF_MEMBER), 26},    {"SCOUT_SLOT", sizeof(SCOUT_SLOT), 10},
      {"MISSION", sizeof(MISSION), 3},         {"GAME_DATE", sizeof(GAME_DATE), 19},
      {"ENV_SETTING", sizeof(ENV_SETTING), 20}, {"LEVEL_DATA", sizeof(LEVEL_DATA), 54},
      {"AC_PLANT", sizeof(AC_PLANT), 1167},    {"PROD_LINE", sizeof(PROD_LINE), 35},
      {"DOCK_DATA", sizeof(DOCK_DATA), 42},    {"LOSS_STAT", sizeof(LOSS_STAT), 152},
      {"NEWS_BLOCK", sizeof(NEWS_BLOCK), 2329}, {"TECH_LEVEL", sizeof(TECH_LEVEL), 42},
      {"DEV_ROW", sizeof(DEV_ROW), 37},        {"TRANS_ROUTE", sizeof(TRANS_ROUTE), 80},
      {"TRANS_ORDER", sizeof(TRANS_ORDER), 44}, {"LAND_ORDER", sizeof(LAND_ORDER), 18},
      {"OFFICER_BLOCK", sizeof(OFFICER_BLOCK), 1704},
  };
  for (const SizeCase& c : sizes) EXPECT_EQ(+c.size, +c.expected) << c.name;
}

TEST(RecordLayout, TableSizes) {
  // Only sizeof is applied to the state here, so its contents do not matter and no reset is
  // needed.
  CampaignState& c = campaign();
  struct TableCase {
    const char* name;
    // Each expected size is a record count times a record size. A side has 1200 ships of 324
    // bytes, which makes 388800, and 1200 links of 5 bytes, which makes 6000; the 170 bases of 499
    // bytes make 84830. Changing a table's length or its record changes the product. The
    // development rows add up to 71 rows of 37 bytes.
    std::size_t bytes, expected;
  } tables[] = {
      {"ships per side", sizeof c.ship[0], 388800},
      {"ship links per side", sizeof c.link[0], 6000},
      {"ship classes per side", sizeof c.ship_class[0], 2880},
      {"submarine classes per side", sizeof c.subm_class[0], 660},
      {"ship-class sheets per side", sizeof c.ship_doc[0], 18630},
      {"submarine-class sheets per side", sizeof c.subm_doc[0], 6210},
      {"aircraft types per side", sizeof c.ac_type[0], 9100},
      {"bases", sizeof c.base, 84830},
      {"fleets per side", sizeof c.tf[0], 7680},
      {"submarine fleets per side", sizeof c.sf[0], 1260},
      {"air formations per side", sizeof c.af[0], 6720},
      {"task-force missions", sizeof c.tf_mission, 45},
      {"submarine-fleet missions", sizeof c.sf_mission, 45},
      {"loss statistics", sizeof c.loss, 4 * 152},
      {"development rows", sizeof c.dev, (18 + 11 + 14 + 12 + 11 + 5) * 37},
      {"crew pools", sizeof c.crew_pool, 48},
      {"land routes", sizeof c.land_route, 850 * 80},
      {"sunk list", sizeof c.sunk_list, 2400},
      {"weather grid", sizeof c.weather, 156},
      {"officer block", sizeof c.officer, 1704},
      {"scenario number", sizeof c.scn_no, 2},
  };
  for (const TableCase& t : tables) EXPECT_EQ(+t.bytes, +t.expected) << t.name;
}

// ---- bit fields ------------------------------------------------------------------

// Each case: a packed field, how to set and read it, and the raw word(s) it
// lives in. Setting the widest value fills exactly the field's bits; a value
// one past it is clamped to the widest value and never reaches a neighbour.
struct BitCase {
  const char* name;
  // lo is the number of the field's lowest bit and width its count of bits, so a field with lo 9
  // and width 3 covers bits 9 to 11.
  unsigned lo, width;
  // The argument is signed and wide so that a case can pass -1 and one more than the widest value
  // without either being changed on the way to the setter.
  std::function<void(long long)> set;
  std::function<unsigned()> get;
  // Reads the whole storage word without going through the getter; a spill into a neighbouring
  // field could not be seen otherwise.
  std::function<unsigned long long()> word;
};

std::vector<BitCase> bit_cases() {
  // The records are static because the lambdas below capture nothing and are called after this
  // function has returned. Cases on the same record share it, so a word still holds what earlier
  // cases left in its other fields.
  static SHIP_DATA s;
  static SHIP_CLASS k;
  static SUBM_CLASS m;
  static AC_TYPE a;
  static TRANS_ORDER t;
  static LAND_ORDER l;
// Pastes the field name onto set_ and get_, and otherwise uses it only as text. That is why a
// field called class, a C++ keyword, can be listed. The raw word is widened to one common type, so
// words of different sizes fit the same signature.
#define B(obj, field, wordf, lo, w)                                                 \
  BitCase{#obj "." #field, lo, w, [](long long v) { obj.set_##field(v); },         \
          [] { return obj.get_##field(); }, [] { return static_cast<unsigned long long>(obj.wordf); }}
  // Each row gives the accessor name, the word it lives in, the lowest bit and the width. Fields
  // sharing a word must not overlap: in the flags of SHIP_DATA, ship_type has bits 0 to 2,
  // cargo_kind 3 to 8 and STATE 9 to 11, which leaves 12 to 15 to no accessor.
  return {
      B(s, ship_type, flags, 0, 3),     B(s, cargo_kind, flags, 3, 6),
      B(s, STATE, flags, 9, 3),         B(s, class, class_word, 0, 7),
      B(s, NOW_STEP, step_word, 0, 12), B(s, gasoline, gas_word, 0, 12),
      B(s, BELONG, gas_word, 12, 3),
      B(k, exists, flags, 0, 1),        B(k, kind, flags, 1, 2),
      B(k, ship_type, flags, 3, 4),     B(k, variant, flags, 7, 3),
      B(k, aa, aa_word, 0, 6),          B(k, gun_armour, armour_word, 0, 8),
      B(k, bomb_armour, armour_word, 8, 2), B(k, asw, armour_word, 10, 3),
      B(k, torpedo, torpedo_word, 0, 7), B(k, ac_capacity, torpedo_word, 7, 8),
      B(m, torpedo, flags, 2, 7),       B(m, concealment, flags, 9, 4),
      B(m, ac_capacity, flags, 13, 2),
      B(a, in_use, flags, 0, 1),        B(a, crew_group, flags, 1, 3),
      B(a, category, flags, 4, 4),      B(a, atk_fighter, flags, 8, 4),
      B(a, atk_bomber, flags, 12, 4),   B(a, defence1, defence, 0, 4),
      B(a, defence2, defence, 4, 4),    B(a, ready_offset, ready_word, 0, 2),
      B(a, developed, ready_word, 2, 1),
      B(t, active, flags, 0, 1),        B(t, wait_dest, flags, 1, 1),
      B(t, wait_origin, flags, 2, 1),   B(t, stop, flags, 3, 1),
      B(t, origin, flags, 4, 8),
      B(l, in_use, flags, 0, 1),        B(l, landing, flags, 1, 1),
      B(l, bombard, flags, 2, 1),       B(l, issued, flags, 3, 1),
      B(l, source, flags, 4, 9),        B(l, target, target_word, 0, 9),
  };
#undef B
}

TEST(RecordBits, FieldsHoldTheirWidthAndNeverSpill) {
  for (const BitCase& c : bit_cases()) {
    // For cargo_kind, with lo 3 and width 6, the widest value is 63 and the mask is 0x1F8.
    const unsigned long long max = (1ull << c.width) - 1;
    const unsigned long long mask = max << c.lo;
    c.set(0);
    // The bits outside the field, taken before the wide writes. They need not be zero, as earlier
    // cases may have filled neighbouring fields; they only have to stay the same.
    const unsigned long long around = c.word() & ~mask;
    c.set(static_cast<long long>(max));
    EXPECT_EQ(c.get(), max) << c.name;
    EXPECT_EQ(+c.word() & mask, mask) << c.name;
    EXPECT_EQ(+c.word() & ~mask, around) << c.name << ": the widest value reached a neighbour";
    // One past the widest value tells clamping from the two likely mistakes: cutting off the high
    // bit would read back as 0, and storing it unmasked would set the neighbour's lowest bit.
    c.set(static_cast<long long>(max) + 1);
    EXPECT_EQ(c.get(), max) << c.name << ": too wide a value is clamped";
    EXPECT_EQ(+c.word() & ~mask, around) << c.name;
    // All bits of -1 are set, so a setter that converted it to unsigned before comparing would
    // store the widest value instead of 0.
    c.set(-1);
    EXPECT_EQ(c.get(), 0u) << c.name << ": a negative value is clamped to 0";
    EXPECT_EQ(+c.word() & ~mask, around) << c.name;
  }
}

TEST(RecordBits, ShipGasolineFromAWideClassCapacityStaysOutOfBelong) {
  SHIP_DATA s{};
  s.set_BELONG(BEL_BASE);
  // BELONG takes bits 12 to 14 of this word, so bit 15 belongs to neither field and has to survive
  // the gasoline write.
  s.gas_word |= 0x8000;  // the flag every change of owner keeps
  SHIP_CLASS k{};
  k.gas_capacity = 6000;  // a 16-bit capacity; the ship's field holds 12 bits
  // 6000 is 0x1770 and needs 13 bits. Written unclamped, its top bit would land on the lowest bit
  // of BELONG and only 1904 would be left as gasoline; the setter stores 4095 instead.
  s.set_gasoline(k.gas_capacity);
  EXPECT_EQ(s.get_gasoline(), 4095u);
  EXPECT_EQ(s.get_BELONG(), static_cast<unsigned>(BEL_BASE));
  EXPECT_EQ(+s.gas_word & 0x8000, 0x8000);
}

TEST(RecordBits, CarriedBitsSurviveEveryFieldWrite) {
  SHIP_DATA s{};
  // The high bits, which no setter covers, are set first; a setter that rebuilt the word from its
  // own fields would clear them.
  s.flags = 0xF000;        // bits 12-15 carried
  s.class_word = 0xFF80;   // bits 7-15 carried
  s.step_word = 0xF000;
  s.set_ship_type(KIND_SUBMARINE);
  s.set_cargo_kind(12);
  s.set_STATE(ST_HEAVY);
  s.set_class(127);
  // 5000 does not fit 12 bits and is clamped to 4095, which fills the field.
  s.set_NOW_STEP(5000);
  EXPECT_EQ(+s.flags & 0xF000, 0xF000);
  // 0xFF80 plus class 127, the widest 7-bit value, gives 0xFFFF; the step word reaches the same
  // value from 0xF000 and the clamped 0xFFF.
  EXPECT_EQ(+s.class_word, 0xFFFF);
  EXPECT_EQ(+s.step_word, 0xFFFF);
  EXPECT_EQ(s.get_ship_type(), 3u);
  EXPECT_EQ(s.get_cargo_kind(), 12u);
  EXPECT_EQ(s.get_STATE(), 3u);
}

TEST(RecordBits, CargoKindAboveNoneCountsAsNone) {
  SHIP_DATA s{};
  // The six-bit field can hold codes up to 63, more than there are goods, so cargo_goods() must
  // bring anything above 13 down to 13 before a caller uses it as a goods code.
  for (int raw : {0, 12, 13, 14, 20, 63}) {
    s.set_cargo_kind(raw);
    EXPECT_EQ(s.cargo_goods(), raw > 13 ? 13 : raw) << raw;
  }
}

// ---- stocks ---------------------------------------------------------------------

TEST(BaseStock, GoodsCodesOutsideTheTableWriteNothing) {
  BS_DATA b{};
  // The stocks and troops get nonzero values so that a stray addition, or a clear to zero, would
  // show in the byte comparison at the end.
  for (int k = 0; k < STOCK_KINDS; ++k) b.stock[k] = 100;
  b.troops[0] = b.troops[1] = b.troops[2] = 5;
  const BS_DATA before = b;
  // Code 13 is the first one outside: 0 to 9 name the ten stocks and 10 to 12 the three troop
  // bytes. The other values include the widest cargo code, 63, and the byte value 255.
  for (int goods : {-1, 13, 14, 20, 63, 255, 1000}) {
    EXPECT_FALSE(bs_stock_add(b, goods, 50)) << goods;
    EXPECT_EQ(bs_stock_get(b, goods), 0) << goods;
  }
  EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
}

TEST(BaseStock, StocksAndTroopsAreCapped) {
  struct Case {
    int goods;
    long long start, add, expected;
    // True only when the upper limit cut the sum. 10 - 50 ends at 0 but reports false, so a caller
    // cannot learn from the result that there was too little to take.
    bool capped;
  } cases[] = {
      {GOODS_CRUDE, 10, 5, 15, false},
      {GOODS_GASOLINE, 999990, 20, 999999, true},
      {GOODS_HEAVY_OIL, 10, -50, 0, false},
      {GOODS_COMBAT, 250, 10, 255, true},
      {GOODS_MAINTENANCE, 3, -1, 2, false},
      {GOODS_CONSTRUCTION, 0, 7, 7, false},
  };
  for (const Case& c : cases) {
    BS_DATA b{};
    // Brings the zeroed base to the start value through the same function, which picks the stock
    // or troop field by the code. The start values lie within the limits, so the result needs no
    // check here.
    bs_stock_add(b, c.goods, c.start);
    EXPECT_EQ(bs_stock_add(b, c.goods, c.add), +c.capped) << c.goods;
    EXPECT_EQ(bs_stock_get(b, c.goods), +c.expected) << c.goods;
  }
  BS_DATA b{};
  // Construction troops must land in the middle byte only; the two neighbours are checked for
  // staying at 0.
  bs_stock_add(b, GOODS_CONSTRUCTION, 9);
  EXPECT_EQ(+b.troops[1], 9) << "goods 11 is the second troop byte (+44)";
  EXPECT_EQ(+b.troops[0], 0);
  EXPECT_EQ(+b.troops[2], 0);
}

TEST(AcStack, EmptyEntryCountsNothing) {
  AC_STACK st{};
  // Type 255 marks an unused entry. Its counts may still hold old numbers, which must not be added
  // up; with a real type the same counts give 3 + 4 = 7.
  st.type = 255;
  st.count[0] = 3;
  st.count[6] = 4;
  EXPECT_EQ(ac_stack_aircraft(st), 0);
  st.type = 2;
  EXPECT_EQ(ac_stack_aircraft(st), 7);
}

// ---- the state and its accessors ------------------------------------------------------

TEST(CampaignState, ResetReturnsToProgramStart) {
  CampaignState& c = campaign();
  // One value is spoiled in each of several tables, so a reset that forgot one of them would be
  // noticed.
  c.ship[1][5].cargo = 77;
  c.base[12].stock[3] = 9;
  c.env.speed = 2;
  c.level.dev_rate = 9;
  c.sunk_list[3] = 8;
  c.scn_no = 4;
  const u32 h = c.members.alloc(3);
  // 0 is the handle for no array, so a successful allocation must return something else.
  ASSERT_NE(h, 0u);
  c.reset();
  EXPECT_EQ(+c.ship[1][5].cargo, 0);
  EXPECT_EQ(+c.base[12].stock[3], 0);
  EXPECT_EQ(+c.scn_no, 0);
  EXPECT_EQ(c.members.live(), 0u);
  // A handle from before the reset must not reach an array afterwards, or an old record could read
  // members that are no longer its own.
  EXPECT_EQ(c.members.get(h), nullptr);
  // An empty entry of the sunk lists is -1, so filling the whole state with zeros would not be a
  // correct reset.
  for (i16 e : c.sunk_list) ASSERT_EQ(e, -1);
  for (auto& side : c.sunk_side)
    for (i16 e : side) ASSERT_EQ(e, -1);
  // The option records do not go back to zero but to their default values, which are checked
  // twice: the reset state against these functions, and the functions against literal lists
  // further down.
  const ENV_SETTING env = env_setting_defaults();
  const LEVEL_DATA lvl = level_data_defaults();
  // Comparing raw bytes is sound because the fields of both records follow each other without
  // padding, 20 bytes and 54 bytes in all.
  EXPECT_EQ(std::memcmp(&c.env, &env, sizeof env), 0);
  EXPECT_EQ(std::memcmp(&c.level, &lvl, sizeof lvl), 0);
  // The defaults themselves, field by field.
  EXPECT_EQ((std::vector<int>{env.reports, env.auto_close, env.music, env.effects, env.voice,
                              env.movies, env.speed, env.track, env.tactical}),
            (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ((std::vector<int>{lvl.weather, lvl.supply, lvl.fog, lvl.class_avail, lvl.yard_list,
                              lvl.class_convert, lvl.aircrew, lvl.enemy_knowledge, lvl.research,
                              lvl.dev_rate, lvl.yard_passes, lvl.factory_growth, lvl.crew_factor1,
                              lvl.crew_factor2, lvl.crew_growth}),
            (std::vector<int>{1, 1, 1, 0, 0, 0, 1, 0, 1, 3, 1, 1, 70, 55, 4}));
}

TEST(Accessors, SideAndIndexRules) {
  CampaignState& c = campaign();
  c.reset();
  struct Case {
    int side, index;
    // The address is compared, not the contents, because after the reset equal records could not
    // be told apart.
    const void* expected;
  } ships[] = {
      {0, 0, &c.ship[0][0]},   {0, -1, &c.ship[0][0]},  {0, 949, &c.ship[0][949]},
      {1, 7, &c.ship[1][7]},   {3, 7, &c.ship[1][7]},   {7, -1, &c.ship[1][0]},
      {-1, 2, &c.ship[1][2]},  {1, 1199, &c.ship[1][1199]},
  };
  for (const Case& k : ships) {
    EXPECT_EQ(&ship_data_get(k.side, k.index), +k.expected) << k.side << "," << k.index;
    // Subtracting the start of the side's table turns the expected address back into an index, so
    // the link accessor is held to the same rules without a second table. For side 7 and index -1
    // the result is 0.
    const std::size_t i = static_cast<std::size_t>(static_cast<const SHIP_DATA*>(k.expected) -
                                                   &c.ship[side_of(k.side)][0]);
    EXPECT_EQ(&ship_link_get(k.side, k.index), &c.link[side_of(k.side)][i]);
  }
  EXPECT_EQ(&ship_class_get(0, -1), &ship_class_get(0, 0));
  // 89 is the last of the 90 ship classes, as 29 is the last submarine class and 169 the last base
  // below.
  EXPECT_EQ(&ship_class_get(2, 89), &c.ship_class[1][89]);
  EXPECT_EQ(&subm_class_get(0, -1), &c.subm_class[0][0]);
  EXPECT_EQ(&subm_class_get(5, 29), &c.subm_class[1][29]);
  EXPECT_EQ(&ac_type_get(0, -1), &c.ac_type[0][0]);
  EXPECT_EQ(&ac_type_get(4, 50), &c.ac_type[1][50]);
  EXPECT_EQ(&bs_data_get(169), &c.base[169]);
  // The -1 form hands out the table: indexing it reaches every record.
  EXPECT_EQ(&(&ship_data_get(1, -1))[950], &c.ship[1][950]);
}

TEST(Accessors, MissionTriplesAreUnsignedBytes) {
  campaign().reset();
  // 200 and 255 lie above the range of a signed byte, where they would read back as -56 and -1.
  tf_mission_set(3, 200, 17, 255);
  sf_mission_set(14, 1, 2, 3);
  // 300 - 256 = 44. Unlike the bit-field setters above, this one wraps instead of clamping.
  tf_mission_arg1_set(4, 300);  // a byte: 300 keeps its low 8 bits
  EXPECT_EQ(tf_mission_kind_get(3), 200u);
  EXPECT_EQ(tf_mission_arg1_get(3), 17u);
  EXPECT_EQ(tf_mission_arg2_get(3), 255u);
  EXPECT_EQ(tf_mission_arg1_get(4), 44u);
  EXPECT_EQ(sf_mission_kind_get(14), 1u);
  EXPECT_EQ(sf_mission_arg1_get(14), 2u);
  EXPECT_EQ(sf_mission_arg2_get(14), 3u);
  // From here on the setters are checked against the records themselves. A setter and getter that
  // both used the wrong field would agree with each other, but not with the state; the different
  // values also expose swapped fields.
  sf_mission_kind_set(0, 9);
  sf_mission_arg1_set(0, 8);
  sf_mission_arg2_set(0, 7);
  tf_mission_kind_set(0, 6);
  tf_mission_arg2_set(0, 5);
  EXPECT_EQ(+campaign().sf_mission[0].kind, 9);
  EXPECT_EQ(+campaign().sf_mission[0].arg1, 8);
  EXPECT_EQ(+campaign().sf_mission[0].arg2, 7);
  EXPECT_EQ(+campaign().tf_mission[0].kind, 6);
  EXPECT_EQ(+campaign().tf_mission[0].arg2, 5);
}

TEST(BaseQueries, BaseInScenario) {
  fx::empty_campaign();
  struct Case {
    // mask is the base's own value, kind the argument, and current the scenario kind in the
    // campaign date, which counts only when the argument is -1.
    int mask, kind, current;
    bool expected;
  } cases[] = {
      {2, 0, 0, false}, {2, 1, 0, false}, {2, 2, 0, true},  {2, 3, 0, true},
      {1, 0, 0, true},  {1, 1, 0, true},  {1, 2, 0, false}, {1, 3, 0, true},
      {4, 0, 0, false}, {4, 2, 0, false}, {4, 3, 0, true},  {0, 3, 0, false},
      {2, -1, 2, true}, {2, -1, 1, false}, {1, -1, 3, true},
      // Another kind value is a mask of its own.
      {8, 8, 0, true},  {8, 3, 0, false}, {16, -1, 255, true}, {0, -1, 255, false},
  };
  for (const Case& c : cases) {
    bs_data_get(40).scn_mask = static_cast<u8>(c.mask);
    campaign().date.scn_kind = static_cast<u8>(c.current);
    EXPECT_EQ(base_in_scenario(40, c.kind), +c.expected)
        << "mask " << c.mask << " kind " << c.kind << " current " << c.current;
  }
}

TEST(BaseQueries, PilotCount) {
  fx::empty_campaign();
  BS_DATA& b = fx::base(9);
  // Each counter fills a different decimal place, so the sum 4321 shows that all four were added
  // once; a missing or doubled one would change its own digit.
  const i32 fighters[4] = {1, 20, 300, 4000};
  const i32 bombers[4] = {5, 6, 7, 8};
  // The crew counters start at offset 334 of a packed 499-byte record and may not be aligned, so
  // the values are copied in as bytes.
  std::memcpy(b.fighter_crew, fighters, sizeof fighters);
  std::memcpy(b.bomber_crew, bombers, sizeof bombers);
  // The second argument picks fighter crews with 0 and bomber crews with 1. Classes 0 to 3 give
  // one counter and class 4 the sum of the four.
  EXPECT_EQ(bs_pilot_count(9, 0, 4), 4321);
  EXPECT_EQ(bs_pilot_count(9, 0, 2), 300);
  EXPECT_EQ(bs_pilot_count(9, 1, 4), 26);
  EXPECT_EQ(bs_pilot_count(9, 1, 0), 5);
  EXPECT_EQ(bs_pilot_count(9, 1, 3), 8);
  EXPECT_EQ(bs_pilot_count(9, 0, 5), 0) << "a class past 4 names no counter";
}

TEST(AircraftTypes, NewBombTypes) {
  // Runs one step past each end of the 100 aircraft types, so -1 and 100 must also answer no; 49
  // and 50 alone say yes.
  for (int t = -1; t <= 100; ++t) EXPECT_EQ(abomb_type_chk(t), t == 49 || t == 50) << t;
}

TEST(MemberPool, RecordsReachTheirMembersThroughTheHandle) {
  CampaignState& c = campaign();
  c.reset();
  AF_DATA& af = c.af[0][3];
  SCOUT_SLOT& slot = c.base[1].scout[5];  // at an odd address inside the base record
  // After the reset the handle is 0, which finds no array, so callers have to expect null from a
  // record without members.
  EXPECT_EQ(af_members(af), nullptr);
  // The record keeps a four-byte handle in place of a pointer, so its layout does not depend on
  // the pointer size of the platform.
  af.oad = c.members.alloc(2);
  af.member_count = 2;
  slot.oad = c.members.alloc(1);
  ASSERT_NE(af_members(af), nullptr);
  af_members(af)[1].total = 12;
  scout_members(slot)[0].type = 4;
  // The plus passes a copy of the value. EXPECT_EQ takes references, and with 26-byte members the
  // total of member 1 lies at byte 46 of the array, not on a four-byte boundary.
  EXPECT_EQ(+c.members.get(af.oad)[1].total, 12);
  EXPECT_EQ(+c.members.get(slot.oad)[0].type, 4);
  c.members.release(slot.oad);
  EXPECT_EQ(scout_members(slot), nullptr) << "a released handle finds nothing";
}

TEST(MemberPool, HandlesNameOneArrayUntilReleased) {
  // A pool of its own, so the count of live arrays at the end does not depend on what other tests
  // allocated in the campaign.
  MemberPool pool;
  EXPECT_EQ(pool.get(0), nullptr);
  const u32 a = pool.alloc(2);
  const u32 b = pool.alloc(5);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(a, b);
  EXPECT_EQ(pool.size(a), 2u);
  EXPECT_EQ(+pool.get(a)[1].type, -1) << "new entries are empty";
  pool.get(a)[0].total = 9;
  // Growing keeps the handle and the old entries: the total written before must still be found
  // through the same handle.
  ASSERT_TRUE(pool.resize(a, 4));
  EXPECT_EQ(+pool.get(a)[0].total, 9);
  EXPECT_EQ(pool.size(a), 4u);
  pool.release(a);
  // A released handle stays harmless to use: get() gives null, size() gives 0 and resize()
  // refuses.
  EXPECT_EQ(pool.get(a), nullptr);
  EXPECT_EQ(pool.size(a), 0u);
  EXPECT_FALSE(pool.resize(a, 1));
  const u32 c = pool.alloc(1);
  // If the new array came back under the old number, a record still holding the released handle
  // would reach members that belong to someone else.
  EXPECT_NE(c, a) << "a reused slot gets a new handle";
  EXPECT_EQ(pool.get(a), nullptr);
  EXPECT_NE(pool.get(c), nullptr);
  EXPECT_EQ(pool.get(0x7FFF0001u), nullptr);
  // Three arrays were allocated and the first released, so b and c remain; the failed resize and
  // the unknown handle must not have added one.
  EXPECT_EQ(pool.live(), 2u);
}

// The names are CP932 bytes: half-width katakana one byte each, the rest two.
TEST(Names, TablesHoldTheShownTexts) {
  // Written as byte values, this check and the next hold however the build encodes string
  // literals. The plain texts below match only when narrow strings are encoded as CP932.
  EXPECT_STREQ(goods_names[GOODS_BAUXITE], "\xCE\xDE\xB0\xB7\xBB\xB2\xC4");
  EXPECT_STREQ(ship_state_names[ST_SUNK], "\x92\xBE\x96\x76");  // 沈没
  EXPECT_STREQ(ship_type_names[TYPE_TANKER], "タンカー");
  EXPECT_STREQ(ac_category_names[12], "艦上攻撃機");
  EXPECT_STREQ(maker_names[9], "航廠");
  EXPECT_STREQ(nation_names[7], "オランダ");
  EXPECT_STREQ(factory_names[8], "運河");
  EXPECT_STREQ(weather_names[8], "しけ");
  EXPECT_STREQ(tech_names[1], "ＶＴヒューズ");
  EXPECT_STREQ(ship_variant_names[1], "対空火力増強型");
}

}  // namespace
