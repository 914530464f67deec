// A headless campaign run: a scenario written into a throw-away program
// folder and loaded, the generator seeded, every common dialog answered
// (dialog_fixtures.h: OK, and no to yes/no questions), then N
// phases or turns run through the phase clock as the main screen's timer
// would, and the tables handed back.
//
//   turndrv::Driver run;                         // program folder, answers
//   run.load(turndrv::fixture_scenario());       // scn_load + main screen opens
//   run.seed(1234);
//   run.turns(10);
//   std::string bytes = run.table_bytes();
//
// Until a compiled fixture scenario exists the scenario is built with
// scn_fixtures.h: a few bases of both sides with troops, stocks and crews.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "events.h"
#include "game_reset.h"
#include "officer.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "random.h"
#include "scn_load.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"
#include "turn_start.h"

namespace turndrv {

// Bases of the fixture, with the roles the turn rules give them.
constexpr int kJapanBases[] = {10, 16, 28, 78, 82, 129};   // 16, 28, 78: reinforced
constexpr int kAlliedBases[] = {20, 64, 100, 131};         // 64, 100, 131: table A

inline void fixture_base(BS_DATA& b, int nation, const char* name, int x, int y) {
  b = BS_DATA{};
  for (int k = 0; k < 4; ++k) b.list_head[k] = -1;
  for (auto& st : b.ac) st.type = 255;
  for (auto& r : b.road) r = 255;
  b.nation = static_cast<u8>(nation);
  b.scn_mask = 7;
  b.kind = 1;
  b.x = static_cast<i16>(x);
  b.y = static_cast<i16>(y);
  std::snprintf(b.name, sizeof b.name, "%s", name);
  b.troops[0] = 3;
  b.troops[1] = 1;
  b.troops[2] = 1;
  b.stock[GOODS_FOOD] = 10000;
  b.stock[GOODS_IRON] = 5000;
  b.fighter_crew[0] = 20;
  b.bomber_crew[0] = 10;
}

// The fixture scenario: December 8th 1941, kind 0, 500 turns; every other
// base of the table takes no part in it.
inline std::unique_ptr<scnfx::Scenario> fixture_scenario() {
  auto scn = std::make_unique<scnfx::Scenario>();
  GAME_DATE& d = scn->main.date;
  d.turn = 1;
  d.phase = 0;
  d.year = 16;
  d.month = 12;
  d.day = 8;
  d.last_turn = 500;
  d.hold_needed = 3;
  d.scn_kind = 0;
  d.season = 1;
  for (auto& b : scn->base) b.scn_mask = 0;
  int k = 0;
  for (int i : kJapanBases) {
    char name[17];
    std::snprintf(name, sizeof name, "jp%d", i);
    fixture_base(scn->base[i], 0, name, 1000 + 400 * k, 2000);
    ++k;
  }
  k = 0;
  for (int i : kAlliedBases) {
    char name[17];
    std::snprintf(name, sizeof name, "al%d", i);
    fixture_base(scn->base[i], 2, name, 9000 + 600 * k, 6000);
    ++k;
  }
  scn->base[20].kind = 2;
  for (int i = 0; i < 12; ++i) scn->main.crew_pool[i] = 50;
  return scn;
}

// The run-control state as the main screen leaves it when it opens: stopped,
// nothing seen, nothing run, not ended; no load pending, thinking on.
inline void reset_clock() {
  run_stopped = 1;
  run_budget = 0;
  phase_busy = 0;
  just_loaded = 0;
  ceasefire_seen = 0;
  unsaved_run = 0;
  end_code = -1;
  think_all_off = 0;
  phase_state_init();
}

namespace detail {
// A beaten garrison with several bases to retreat to goes to the first
// (one or none are told in message windows).
inline void retreat_to_first_base() {
  platform::DialogResponder retreat;
  retreat.template_id = IDD_COMNEW2;
  retreat.once = false;
  retreat.on_open = [](HWND h) { SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(40, 30)); };
  platform::add_dialog_responder(std::move(retreat));
}
}  // namespace detail

// The common dialogs of a turn run, one for the program. Its answers stay
// registered until something clears the responders: a fixture with a
// CommonDialogs of its own does at its start and close, so a fixture that
// runs after such tests in one program starts with dialogs_afresh().
inline dlgfx::CommonDialogs& dialogs() {
  static auto* d = [] {
    auto* common = new dlgfx::CommonDialogs;
    detail::retreat_to_first_base();
    return common;
  }();
  return *d;
}

// The program's common dialogs with their answers registered again and
// nothing else (every responder registered before is dropped).
inline dlgfx::CommonDialogs& dialogs_afresh() {
  dlgfx::CommonDialogs& common = dialogs();
  common.register_answers();
  detail::retreat_to_first_base();
  return common;
}

// The interception order dialog from a base (IDD_AIR_FORMATION) answered
// as a player launching: interceptors first by the dialog's own
// composition, then take-off. Pass it to dialogs().list_answer_once.
inline void launch_interceptors(HWND order) {
  SendMessageA(order, WM_COMMAND, MAKEWPARAM(IDC_AF_INTERCEPT_FIRST, BN_CLICKED), 0);
  SendMessageA(order, WM_COMMAND, MAKEWPARAM(IDC_AF_SORTIE, BN_CLICKED), 0);
}

// An air formation `k` of `side` made of every ready aircraft of `base`
// (taken out of its stacks), airborne over the base with the route `way`,
// coming home to the base, with the base target `base_target` (1-5).
inline AF_DATA& strike_from(int side, int k, int base, int base_target, std::initializer_list<WAYPOINT> way) {
  BS_DATA& b = campaign().base[base];
  std::vector<AF_MEMBER> members;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    AC_STACK& st = b.ac[i];
    if (st.type == 255 || st.count[0] == 0) continue;
    members.push_back(fx::member(st.type, {0, 0, 0, st.count[0]}));
    st.count[0] = 0;
  }
  AF_DATA& af = campaign().af[side_of(side)][k];
  af = AF_DATA{};
  af.exists = 1;
  af.x = b.x;
  af.y = b.y;
  for (auto& w : af.way) w = WAYPOINT{-1, -1};
  af.recon_target = -1;
  af.oad = campaign().members.alloc(members.size());
  af.member_count = static_cast<u16>(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) af_members(af)[i] = members[i];
  af.home_kind = 0;
  af.home_index = static_cast<u8>(base);
  af.range_left = af.full_range = 1800;
  af.base_target = static_cast<u8>(base_target);
  // The player answers the base-target dialog with the target the strike
  // was sent out with.
  if (side == 0) dialogs().bomb_target(base_target);
  int n = 0;
  for (const WAYPOINT& w : way) af.way[n++] = w;
  return af;
}

class Driver {
 public:
  // Every run starts as a new campaign after a program start; options set
  // after the driver is made are kept by the load.
  Driver() {
    game_state_reset();
    // The event files are read by a load with `events` alone: the tables
    // another test of the program read are not this run's.
    event_tables() = EventTables{};
    platform::use_virtual_clock();
    platform::set_dialogs_interactive(false);
    platform::dialog_failures_clear();
    platform::set_message_box_responder(nullptr);
    dialogs().clear();
    dialogs().defaults();
    dialogs().answer_yes(false);
  }
  ~Driver() { dialogs().defaults(); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Yes/no questions (the ceasefire offer among them) are answered no
  // unless set otherwise.
  void answer_yes(bool yes) { dialogs().answer_yes(yes); }

  // Loads the scenario as a new campaign and opens the main screen: the
  // clock stopped, the turn start of the first turn run once.
  bool load(const scnfx::Scenario& scn, int scn_no = 0) {
    scn.write(prog_);
    return load_installed(scn_no);
  }

  // The same for a scenario already in the program folder (scenario/SC_00.DAT
  // and its side files, see scnfx::install_fixture); with `events` the
  // fire counters are cleared and the event files of battle/event/ loaded
  // before the main screen opens, as a new campaign does.
  bool load_installed(int scn_no = 0, bool events = false) {
    scn_no_set(scn_no);
    if (!scn_load("scenario/SC_00.DAT", 2)) return false;
    if (events) {
      event_count_clear();
      event_files_load();
    }
    open_main_screen();
    return true;
  }

  // The same with the compiled fixture scenario (scn_fixtures.h), whose
  // fleets and submarine fleets are under way.
  bool load_fixture(int scn_no = 0) {
    scnfx::install_fixture(prog_);
    scn_no_set(scn_no);
    if (!scn_load("scenario/SC_00.DAT", 2)) return false;
    open_main_screen();
    return true;
  }

  // Loads the campaign's scenario 00 as the build wrote it into the game
  // folder (`game_dir`, ending in '/') and opens the main screen.
  bool load_scenario00(const std::string& game_dir) {
    if (!scnfx::install_scenario00(prog_, game_dir)) return false;
    scn_no_set(0);
    if (!scn_load("scenario/SC_00.DAT", 2)) return false;
    open_main_screen();
    return true;
  }

  static void open_main_screen() {
    // Battles are fought on their own screens unless a test turns the
    // tactical game on.
    campaign().env.tactical = 0;
    const i16 loaded = just_loaded;
    reset_clock();
    just_loaded = loaded;
    if (just_loaded != 1) turn_start();
  }

  void seed(std::uint32_t seed) { kv::srand(seed); }

  // Runs `n` phases one request at a time; returns the phases that ran (fewer
  // when the game ended).
  int phases(int n) {
    int ran = 0;
    for (int i = 0; i < n && !game_ended; ++i) {
      run_request_phase();
      ran += tick_until_stopped();
    }
    return ran;
  }

  // Runs `n` whole turns; a report that stops the run on the way (the
  // monthly damage report, a shortage) is answered and the turn run again
  // ("1T") until it is complete. Returns the phases that ran.
  int turns(int n) {
    int ran = 0;
    const int target = campaign().date.turn + n;
    for (int guard = 0; guard < 8 * n && campaign().date.turn < target && !game_ended; ++guard) {
      run_request_turn();
      ran += tick_until_stopped();
    }
    return ran;
  }

  static const CampaignTables& tables() { return campaign(); }
  static std::string table_bytes() {
    const CampaignTables& t = campaign();
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
  }
  // Everything the player was told or asked, in order.
  static std::vector<std::string> messages() { return dialogs().told(); }
  const testsupport::TempProgram& program() const { return prog_; }

 private:
  // Timer ticks until the clock stops (a run never lasts more than six
  // phases here); returns the phases that ran.
  static int tick_until_stopped() {
    int ran = 0;
    for (int guard = 0; guard < 12 && run_stopped == 0 && !game_ended; ++guard) {
      phase_proc(nullptr);
      ++ran;
    }
    return ran;
  }

  testsupport::TempProgram prog_;
  scnfx::Folders folders_;
};

}  // namespace turndrv
