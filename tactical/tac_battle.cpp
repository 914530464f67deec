/*
 * Builds a tactical battle from a launch record, runs its clock and end tests, scores it and
 * carries the losses back into the campaign. tac_setup fills the shared session, and the other
 * functions read and change that session. The order is the one in tac_battle_headless: set up,
 * tick until a step is due, refresh the force ratio, step the controller, test for the end,
 * evaluate, close. Evaluation must precede closing, because closing saves the progress that the
 * evaluation may have raised. Kinds 0 and 6 use their own data files; the others take their forces
 * from the campaign tables.
 */
#include "tac_battle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "air_formation.h"
#include "campaign_state.h"
#include "file_func.h"
#include "scn_load.h"
#include "ship_loss.h"
#include "tac_data.h"
#include "tac_deploy.h"
#include "tac_files.h"
#include "tac_game.h"
#include "tac_session.h"
#include "tac_unit.h"

// One row per scenario, holding rising limits for the Allied loss in percent: below the first is
// result 1, below the second 2, below the third 3, otherwise 4. In row 0 a loss of 5 gives 3.
const int tac_result_threshold[16][3] = {
    {1, 4, 8},    {85, 86, 90}, {65, 75, 80}, {45, 55, 65}, {23, 33, 41}, {9, 15, 20},
    {12, 25, 50}, {33, 66, 99}, {6, 8, 10},   {8, 12, 15},  {14, 24, 34}, {19, 48, 80},
    {60, 65, 70}, {60, 65, 71}, {47, 76, 99}, {30, 50, 70},
};

namespace {

std::string g_setup_error;
TacSession& S() { return tac_session(); }

// Returns false so that a caller can store the reason and leave in one statement.
bool refuse(const std::string& text) {
  g_setup_error = text;
  return false;
}

}  // namespace

const std::string& tac_setup_error() { return g_setup_error; }

// The file is read and checked in full before the first copy, so a refused map leaves the loaded
// one untouched.
bool tac_map_load(HWND, const char* path) {
  if (!path) return false;
  std::vector<std::uint8_t> bytes;
  TacFileError err;
  if (!tac_file_read(path, bytes, &err) || !tac_map_check(bytes.data(), bytes.size(), path, &err)) {
    tac_set_file_error(err);
    return false;
  }
  const std::uint8_t* b = bytes.data();
  std::memcpy(tac_header(), b + offsetof(TAC_MAP_FILE, header), sizeof(TAC_HEADER));
  std::memcpy(tac_cells(), b + offsetof(TAC_MAP_FILE, cell), sizeof(TAC_CELL) * TAC_CELLS);
  std::memcpy(tac_install(), b + offsetof(TAC_MAP_FILE, install), sizeof(TAC_INSTALL) * TAC_INSTALL_MAX);
  std::memcpy(tac_units(), b + offsetof(TAC_MAP_FILE, unit), sizeof(TAC_UNIT) * TAC_UNIT_MAX);
  tac_units_attach();
  return true;
}

// Loads the ship, aircraft and class tables for a battle outside the campaign, overwriting the
// campaign's own tables for both sides. All six files are read and checked first, so a failure (0)
// changes none of them.
int tac_oneship_load() {
  struct Part {
    const char* name;
    std::size_t bytes;
  };
  // The factor 2 stands for the two sides, stored one after the other in each file. The first
  // entry has its own check instead of the plain size comparison.
  static const Part parts[6] = {
      {"tactics/TacOneShip.dat", TAC_ONESHIP_BYTES},
      {"Ac_00.dat", 2 * sizeof(AC_TYPE) * AC_TYPE_MAX},
      {"Ship_00.dat", 2 * sizeof(SHIP_CLASS) * SHIP_CLASS_MAX},
      {"Subm_00.dat", 2 * sizeof(SUBM_CLASS) * SUBM_CLASS_MAX},
      {"Shipd_00.dat", 2 * sizeof(CLASS_DOC) * SHIP_CLASS_MAX},
      {"Submd_00.dat", 2 * sizeof(CLASS_DOC) * SUBM_CLASS_MAX},
  };
  std::vector<std::uint8_t> data[6];
  for (int k = 0; k < 6; ++k) {
    TacFileError err;
    HANDLE f = file_open(parts[k].name, "r");  // shows its not-found box
    if (f == INVALID_HANDLE_VALUE) {
      tac_set_file_error(TacFileError{parts[k].name, "ファイルがありません"});
      return 0;
    }
    CloseHandle(f);
    bool ok = tac_file_read(parts[k].name, data[k], &err);
    if (ok && k == 0) ok = tac_oneship_check(data[k].data(), data[k].size(), parts[k].name, &err);
    else if (ok && data[k].size() != parts[k].bytes) {
      char b[96];
      std::snprintf(b, sizeof b, "大きさが %zu バイトです（%zu バイトのはず）", data[k].size(), parts[k].bytes);
      ok = false;
      err = TacFileError{parts[k].name, b};
    }
    if (!ok) {
      tac_set_file_error(err);
      return 0;
    }
  }
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s) {
    std::memset(c.ship[s], 0, sizeof c.ship[s]);
    for (int i = 0; i < SHIP_MAX; ++i) {
      TAC_ONESHIP r;
      // Side 1's ships follow all SHIP_MAX records of side 0.
      std::memcpy(&r, data[0].data() + (s * SHIP_MAX + i) * sizeof r, sizeof r);
      SHIP_DATA& sh = c.ship[s][i];
      std::memcpy(sh.name, r.name, sizeof sh.name);
      // The name field in the file need not end in a zero.
      sh.name[sizeof sh.name - 1] = 0;
      sh.set_ship_type(bits::get<0, 3>(r.bits));
      sh.set_class(bits::get<3, 7>(r.bits));
    }
    std::memcpy(c.ac_type[s], data[1].data() + s * sizeof c.ac_type[s], sizeof c.ac_type[s]);
    for (auto& t : c.ac_type[s])
      if (!t.get_in_use()) t.set_crew_group(7);
    std::memcpy(c.ship_class[s], data[2].data() + s * sizeof c.ship_class[s], sizeof c.ship_class[s]);
    std::memcpy(c.subm_class[s], data[3].data() + s * sizeof c.subm_class[s], sizeof c.subm_class[s]);
    std::memcpy(c.ship_doc[s], data[4].data() + s * sizeof c.ship_doc[s], sizeof c.ship_doc[s]);
    std::memcpy(c.subm_doc[s], data[5].data() + s * sizeof c.subm_doc[s], sizeof c.subm_doc[s]);
    // The document tables have just been replaced, so their counts are taken anew; an entry counts
    // unless its used field is -1.
    SCN_KEPT& kept = scn_kept();
    kept.ship_doc_count[s] = kept.subm_doc_count[s] = 0;
    for (const auto& d : c.ship_doc[s]) kept.ship_doc_count[s] += d.used != -1;
    for (const auto& d : c.subm_doc[s]) kept.subm_doc_count[s] += d.used != -1;
  }
  return 1;
}

// Numbers the direction from a to b as 1 to 8 in 45-degree sectors, counter-clockwise from the
// positive x axis; b gets the opposite one. A smaller y counts as up. With a at (0,10) and b at
// (0,0) the angle is 90, so dir_a is 3 and dir_b is 7.
void tac_entry_dirs(int ax, int ay, int bx, int by, int* dir_a, int* dir_b) {
  const int angle = static_cast<int>(std::atan2(static_cast<double>(ay - by), static_cast<double>(bx - ax)) * 180.0 / M_PI);
  // Adding 8 keeps the index from going negative: -90 gives -2 + 8 = 6.
  const int i = ((angle / 45) + 8) % 8;
  *dir_a = i + 1;
  *dir_b = ((i + 4) % 8) + 1;
}

// Living Japanese units per hundred Allied ones: 6 against 4 gives 150. The Japanese force's
// stance can settle the answer first, and tac_setup starts every kind except 3 with stance 6,
// which yields 100.
int tac_force_ratio() {
  const TAC_LAUNCH& l = S().launch;
  const int stance = l.force_a.side == 0 ? l.force_a.stance : l.force_b.stance;
  if (stance == 6) return 100;
  if (stance == 8) return 0;
  int jp = 0, al = 0;
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (tac_alive(u)) (u.side() ? al : jp)++;
  }
  // No Allied unit alive: nothing to fear.
  return al ? jp * 100 / al : 100;
}

// Counts single aircraft and ships on the Allied side, not units; units of other kinds add
// nothing. With at_full it gives the number at full strength, the base for the loss percentage.
int tac_strength_sum(bool at_full) {
  int n = 0;
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (!u.type || u.side() != 1) continue;
    if (u.kind() == TK_AIR) n += at_full ? tac_aircraft_full(u) : tac_aircraft_count(u);
    else if (u.kind() == TK_SHIP || u.kind() == TK_SUBM) n += at_full ? tac_ships_occupied(u) : tac_ships_afloat(u);
  }
  return n;
}

namespace {

void force_names(TAC_LAUNCH& l) {
  auto put = [](TAC_LAUNCH_FORCE& f, const char* name) {
    std::memset(f.name, 0, sizeof f.name);
    // Copying one byte less than the field leaves the last zero from the memset as terminator.
    std::strncpy(f.name, name, sizeof f.name - 1);
  };
  auto air_word = [](const TAC_LAUNCH_FORCE& f) { return f.side ? "連合軍航空編隊" : "日本軍航空編隊"; };
  CampaignState& c = campaign();
  auto tf_name = [&](const TAC_LAUNCH_FORCE& f) { return c.tf[side_of(f.side)][f.unit].name; };
  switch (l.kind) {
    case 1: put(l.force_a, air_word(l.force_a)); put(l.force_b, tf_name(l.force_b)); break;
    case 2: put(l.force_a, c.sf[side_of(l.force_a.side)][l.force_a.unit].name); put(l.force_b, tf_name(l.force_b)); break;
    case 3: put(l.force_a, tf_name(l.force_a)); put(l.force_b, tf_name(l.force_b)); break;
    case 5: put(l.force_a, air_word(l.force_a)); put(l.force_b, air_word(l.force_b)); break;
    default: put(l.force_a, "日本軍"); put(l.force_b, "連合軍"); break;
  }
}

bool index_ok(const TAC_LAUNCH_FORCE& f, int max) { return f.unit >= 0 && f.unit < max && (f.side == 0 || f.side == 1); }

// Scales the battle's step limit by the range left: 300 of 900 gives 1200 of 3600 steps. Without a
// full range the division is avoided and the whole limit applies.
int range_limit(const TAC_LAUNCH_FORCE& f) {
  const AF_DATA& af = af_data_get(f.side, f.unit);
  if (af.full_range <= 0) return 3600;
  return std::clamp(af.range_left * 3600 / af.full_range, 0, 3600);
}

// The flag a tells whether f is the first force. In kinds 1 and 2 only the first force is aircraft
// or submarines, while in kind 5 both are aircraft; otherwise the task force table is read.
void position(const TAC_LAUNCH& l, const TAC_LAUNCH_FORCE& f, bool a, int* x, int* y) {
  CampaignState& c = campaign();
  const int s = side_of(f.side);
  const bool air = (l.kind == 1 && a) || l.kind == 5;
  const bool sub = l.kind == 2 && a;
  if (air) *x = c.af[s][f.unit].x, *y = c.af[s][f.unit].y;
  else if (sub) *x = c.sf[s][f.unit].x, *y = c.sf[s][f.unit].y;
  else *x = c.tf[s][f.unit].x, *y = c.tf[s][f.unit].y;
}

}  // namespace

// On false, tac_setup_error holds the reason. The index checks must stay ahead of everything else,
// because the names, stances and positions below index the campaign tables without further tests.
bool tac_setup(const TAC_LAUNCH& launch) {
  g_setup_error.clear();
  TacSession& s = S();
  if (launch.kind == 4 || launch.kind < 0 || launch.kind > 6) return refuse("kind");
  // The forces must name records of their tables before anything changes.
  if (launch.kind == 1 && !(index_ok(launch.force_a, AF_MAX) && index_ok(launch.force_b, TF_MAX))) return refuse("force");
  if (launch.kind == 2 && !(index_ok(launch.force_a, SF_MAX) && index_ok(launch.force_b, TF_MAX))) return refuse("force");
  if (launch.kind == 3 && !(index_ok(launch.force_a, TF_MAX) && index_ok(launch.force_b, TF_MAX))) return refuse("force");
  if (launch.kind == 5 && !(index_ok(launch.force_a, AF_MAX) && index_ok(launch.force_b, AF_MAX))) return refuse("force");
  // The event receiver belongs to the caller, so it is carried across the reset by hand.
  TacEvents* events = s.events;
  s.reset();
  s.events = events;
  s.launch = launch;
  if (!tac_data_alloc()) return refuse(tac_data_error());
  tac_units_attach();
  const bool own = launch.kind == 0 || launch.kind == 6;
  if (own && !tac_oneship_load()) return refuse(tac_last_file_error());
  tac_system_load();

  // Forces.
  TAC_LAUNCH& l = s.launch;
  int limit = 3600;
  l.force_a.stance = l.force_b.stance = 6;
  if (l.kind == 3) {
    l.force_a.stance = campaign().tf[side_of(l.force_a.side)][l.force_a.unit].stance;
    l.force_b.stance = campaign().tf[side_of(l.force_b.side)][l.force_b.unit].stance;
  }
  if (own) {
    limit = 500;
    l.force_a.side = 0;
    l.force_b.side = 1;
  }
  force_names(l);
  // The attacking formation's fuel sets the length of the battle: force a in kind 1, but force b
  // in kind 5.
  if (l.kind == 1) limit = range_limit(l.force_a);
  if (l.kind == 5) limit = range_limit(l.force_b);
  if (!own) {
    int ax, ay, bx, by;
    position(l, l.force_a, true, &ax, &ay);
    position(l, l.force_b, false, &bx, &by);
    int dir_a, dir_b;
    tac_entry_dirs(ax, ay, bx, by, &dir_a, &dir_b);
    l.force_a.entry_dir = dir_a;
    l.force_b.entry_dir = dir_b;
  }
  s.clock.step_limit = static_cast<i16>(limit);
  // Option values above 2 use the third speed, which keeps the index within the entries meant for
  // it.
  s.clock.ticks_per_step = static_cast<i16>(tac_speed_limit[std::min<int>(tac_program().option[1], 2)]);

  // Map. A resumed battle is on the map of the scenario it was suspended
  // in, whatever number the caller passed.
  if (l.kind == 6) {
    const int stored = tac_suspend_info_read();
    if (stored < 0) return refuse(tac_last_file_error());
    l.map_no = stored;
  }
  s.map.reset();
  char path[64];
  // Scenario 7 loads "tactics/scnmap/007.ddm". A campaign battle without map_switch falls back to
  // map 000.
  std::snprintf(path, sizeof path, "%s%03d.ddm", own ? "tactics/scnmap/" : "tactics/map/",
                own || l.map_switch ? l.map_no : 0);
  if (!tac_map_load(nullptr, path)) return refuse(tac_last_file_error());
  // A campaign battle wants only the terrain and installations, so the units that came with the
  // map file go before its own are made.
  if (!own) tac_units_clear_all();
  s.map.build();
  s.view.set_geometry(TacMapView::kMain, s.map.size_index(), 28, 204, 968, 552);
  s.mini.view.set_geometry(TacMapView::kMini, s.map.size_index(), 4, 4, 192, 192);

  // Units.
  switch (l.kind) {
    case 0: tac_place_scenario_units(); break;
    case 1:
      tac_make_air(l.force_a);
      tac_make_tf(l.force_b);
      tac_deploy_air(l.force_a);
      tac_deploy_ships(l.force_b, 9);
      break;
    case 2:
      tac_make_sf(l.force_a);
      tac_make_tf(l.force_b);
      tac_deploy_subm(l.force_a);
      tac_deploy_ships(l.force_b, 9);
      break;
    case 3:
      tac_make_tf(l.force_a);
      tac_make_tf(l.force_b);
      tac_deploy_ships(l.force_a, 10);
      tac_deploy_ships(l.force_b, l.force_b.unit < TF_COMBAT_MAX ? 10 : 9);
      break;
    case 5:
      tac_make_air(l.force_a);
      tac_make_air(l.force_b);
      tac_deploy_air(l.force_a);
      tac_deploy_air(l.force_b);
      break;
    case 6:
      // Has to come after tac_map_load, which fills the unit table from the map file.
      if (!tac_suspend_load()) return refuse(tac_last_file_error());
      break;
    default: break;
  }
  // Opens the view on the first Japanese unit; one that is not on the map counts as cell 0.
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& u = *tac_unit(i);
    if (u.type && u.side() == 0) {
      std::uint16_t c = tac_unit_cell(u);
      if (c == TAC_NO_CELL) c = 0;
      s.view.centre_on(c);
      break;
    }
  }
  // Occupancy depends on where the units stand, so it is rebuilt only after they are placed.
  s.map.rebuild_occupancy();
  s.force_ratio = tac_force_ratio();
  s.ctl.SetUp(launch.kind != 6);
  s.mini.update_from(s.view);
  // The start strength counts every aircraft and ship at full, so a resumed
  // battle still counts what was lost before it was suspended.
  s.strength[0] = tac_strength_sum(true);
  return true;
}

// True when a battle step is due. With ticks_per_step 3, three calls count up and the fourth
// returns true.
bool tac_clock_tick() {
  TAC_CLOCK& c = S().clock;
  if (c.tick_count < c.ticks_per_step) {
    ++c.tick_count;
    return false;
  }
  ++c.step_count;
  c.tick_count = 0;
  return true;
}

bool tac_end_test() {
  TacSession& s = S();
  if (s.clock.step_count >= s.clock.step_limit) {
    // Running out of time replaces the flags, while the endings below are added to those already
    // set.
    s.end_flags = EF_TIME;
    return true;
  }
  const int e = s.ctl.EndCount();
  if (e & (EF_JP_GONE | EF_AL_GONE | EF_STALEMATE)) {
    s.end_flags = static_cast<std::uint16_t>(s.end_flags | e);
    return true;
  }
  return false;
}

void tac_skip_start() {
  TacSession& s = S();
  // With -1 the count is never below the limit, so each call of tac_clock_tick yields a step.
  s.clock.ticks_per_step = -1;
  s.run_mode = 1;
  s.ctl.Skip();
}

const char* tac_result_word(int code) {
  static const char* const words[5] = {"", "敗北", "引き分け", "勝利！", "大勝利！"};
  return code >= 0 && code <= 4 ? words[code] : "";
}

// Only kind 0 is scored; the rest return 0. The result is an index for tac_result_word.
int tac_end_evaluate() {
  TacSession& s = S();
  if (s.launch.kind != 0) return 0;
  const int scn = std::clamp<int>(s.launch.map_no, 0, 15);
  const int* t = tac_result_threshold[scn];
  u8& progress = tac_program().progress;
  auto unlock = [&] {
    // Progress only moves up: at 4, winning scenario 4 makes it 5, while replaying scenario 2
    // leaves it at 4.
    if (progress <= scn && progress < 13) progress = static_cast<u8>(scn + 1);
  };
  auto great = [&] {
    if (scn == 13) progress = 16;
    else unlock();
    return 4;
  };
  const unsigned f = s.end_flags;
  if (f & (EF_JP_GONE | EF_TIME | EF_JP_ESCAPED)) {
    // Taken at the end of the battle, against the full strength that tac_setup stored in
    // strength[0].
    s.strength[1] = tac_strength_sum(false);
    // Without Allied strength at the start nothing was lost.
    const int loss = s.strength[0] ? 100 - s.strength[1] * 100 / s.strength[0] : 0;
    // With 30 of 40 left the loss is 25. In row 6 (12, 25, 50) that is no longer below 25, so the
    // result is 3. The share left is rounded down, which rounds the loss up.
    if (loss < t[0]) return 1;
    if (loss < t[1]) return 2;
    if (loss < t[2]) {
      unlock();
      return 3;
    }
    return great();
  }
  // Reached only when none of the flags above is set. A stalemate alone falls through to 0.
  if (f & EF_AL_GONE) return great();
  return 0;
}

void tac_battle_close() {
  tac_system_save();
  tac_write_back();
  // An interrupted scenario keeps its suspend file so that it can be resumed.
  if (S().launch.kind == 0 && !(S().end_flags & EF_INTERRUPT)) tac_suspend_delete();
}

// ---- write-back -------------------------------------------------------------------

void tac_air_losses(int side, int formation) {
  // Turns each air unit's missing strength into whole aircraft and takes them from its formation's
  // members of the same type and skill class, then adds them to the loss statistics.
  CampaignState& c = campaign();
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (!u.type || u.side() != side || u.kind() != TK_AIR) continue;
    const TAC_SLOT& sl = u.slot[0];
    if (sl.unit < 0 || sl.unit >= AF_MAX) continue;
    AF_DATA& af = af_data_get(side, sl.unit);
    int n = 0;
    AF_MEMBER* m = af_member_array(af, &n);
    if (!m || sl.member < 0 || sl.member >= n) continue;
    const int type = m[sl.member].type;
    const int one = std::max<int>(1, sl.one);
    // With full 90, strength 55 and 10 per aircraft, 35 / 10 gives 3 lost; a damaged aircraft
    // still counts as alive.
    const int lost = std::max(0, (sl.full - sl.strength) / one);
    const int k = u.skill & 3;
    int left = lost;
    // Members are drained in list order: losing 4 from classes holding 3 and 5 leaves 0 and 4. The
    // total must drop by the same amount as the class.
    for (int i = 0; i < n && left > 0; ++i) {
      if (m[i].type != type) continue;
      if (m[i].by_class[k] >= left) {
        m[i].by_class[k] -= left;
        m[i].total -= left;
        left = 0;
      } else {
        left -= m[i].by_class[k];
        m[i].total -= m[i].by_class[k];
        m[i].by_class[k] = 0;
      }
    }
    const int category = type >= 0 && type < AC_TYPE_MAX ? static_cast<int>(ac_type_get(side, type).get_category()) : 0;
    // The same losses go into both loss records of the side.
    for (int r = 0; r < 2; ++r) {
      LOSS_STAT& st = c.loss[side][r];
      if (u.crew == 0) st.fighter_crew[k] += lost;
      else st.bomber_crew[k] += lost;
      if (category < 13) st.aircraft[category] += lost;
    }
  }
  // Checked after the losses are booked, because only then can the formation turn out to have no
  // aircraft left, in which case it is reset.
  AF_DATA& af = af_data_get(side, formation);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  bool any = false;
  for (int i = 0; i < n; ++i) any = any || (m[i].type != -1 && af_member_total(1, &m[i]) > 0);
  if (!any) af_empty_reset(formation, side);
}

// Carries damage and sinkings over to the campaign's ship records, for surface ships and
// submarines alike.
void tac_ship_losses(int side) {
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (!u.type || u.side() != side || !(u.kind() == TK_SHIP || u.kind() == TK_SUBM)) continue;
    const bool subm = u.kind() == TK_SUBM;
    for (int j = 0; j < TAC_SUB_MAX; ++j) {
      const TAC_SLOT& sl = u.slot[j];
      // A slot without strength at full cannot be weighed.
      if (!tac_slot_occupied(sl) || sl.index < 0 || sl.index >= SHIP_MAX || sl.full == 0) continue;
      SHIP_DATA& sh = ship_data_get(side, sl.index);
      const int cls = static_cast<int>(sh.get_class());
      const int size = subm ? subm_class_get(side, cls).size : ship_class_get(side, cls).size;
      // Remaining strength in thousandths: 300 of 400 gives 750.
      const int b = sl.strength * 1000 / sl.full;
      if (sl.strength == 0) {
        // A sunk ship is listed and taken out of its force; the damage rules below are skipped for
        // it.
        sh.set_NOW_STEP(0);
        sunk_list_add(sl.index, (sl.sunk_sel & 0x400) ? 1 : 0, side);
        if (subm) sf_ship_dispose(sl.unit, sl.index, side);
        else tf_ship_dispose(sl.unit, sl.index, side);
        continue;
      }
      // An unhit ship keeps its durability and state; a hit one never gains.
      if (sl.strength == u.start_strength[j]) continue;
      // Durability follows the remaining share of the class size: 750 with size 8 allows 6. The
      // minimum keeps damage from before the battle.
      const int dur = std::min<int>(static_cast<int>(sh.get_NOW_STEP()), b * std::max(0, size) / 1000);
      sh.set_NOW_STEP(dur);
      const unsigned st = sh.get_STATE();
      // The state only gets worse: 700 raises it to 2, but a ship already at 3 stays there. From
      // 875 up it is unchanged.
      if (b < 625 && st < 3) sh.set_STATE(3);
      else if (b >= 625 && b < 750 && st < 2) sh.set_STATE(2);
      else if (b >= 750 && b < 875 && st < 1) sh.set_STATE(1);
    }
  }
}

// Kinds 0 and 6 fall to the default, since their ships come from data files and not from a
// campaign.
void tac_write_back() {
  const TAC_LAUNCH& l = S().launch;
  switch (l.kind) {
    case 1: tac_air_losses(side_of(l.force_a.side), l.force_a.unit); tac_ship_losses(side_of(l.force_b.side)); break;
    case 2: tac_ship_losses(side_of(l.force_a.side)); tac_ship_losses(side_of(l.force_b.side)); break;
    case 3: tac_ship_losses(side_of(l.force_a.side)); tac_ship_losses(side_of(l.force_b.side)); break;
    case 5:
      tac_air_losses(side_of(l.force_a.side), l.force_a.unit);
      tac_air_losses(side_of(l.force_b.side), l.force_b.unit);
      break;
    default: break;
  }
}

// ---- the headless battle -------------------------------------------------------------

int tac_battle_headless(const TAC_LAUNCH& launch, bool skip, int* code, int max_steps) {
  // Set first, so the caller has a defined result even when the setup fails. The return value says
  // only whether the battle ran.
  if (code) *code = 0;
  if (!tac_setup(launch)) return 0;
  TacSession& s = S();
  if (skip) {
    s.end_flags = EF_SKIP;
    tac_skip_start();
    tac_note("skip");
  }
  // Running out of max_steps sets no end flag, so such a battle evaluates to 0.
  for (int n = 0; n < max_steps; ++n) {
    // Spends the waiting ticks at once, as there is no display to keep pace with.
    while (!tac_clock_tick()) {
    }
    s.force_ratio = tac_force_ratio();
    s.ctl.Step();
    if (tac_end_test()) break;
  }
  const int result = tac_end_evaluate();
  tac_note("end flags %#x result %d (%d of %d Allied left)", s.end_flags, result, tac_strength_sum(false), s.strength[0]);
  tac_battle_close();
  if (code) *code = result;
  return 1;
}
