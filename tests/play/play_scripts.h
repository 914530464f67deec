// The pieces the campaign scripts are made of: the start from the title,
// the answers a player gives to what the turn run brings up, turns run with
// the main screen's buttons, the system menu's commands and the way out.
// Every answer is a click at a real control or point, or a key.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "map_view.h"
#include "platform/dialog_responders.h"
#include "platform/wm_host.h"
#include "phase_clock.h"
#include "resource_ids.h"
#include "support/play_harness.h"
#include "support/tac_window_fixtures.h"

namespace plays {

// The main screen's buttons and its system menu's items.
constexpr int kTurnButton = 1109;
constexpr int kPhaseButton = 1110;
constexpr int kDiploButton = 1107;
constexpr int kSystemButton = 1118;
constexpr unsigned kMenuSave = 4014;
constexpr unsigned kMenuLoad = 4015;
constexpr unsigned kMenuSurrender = 4003;
constexpr unsigned kMenuInterrupt = 4019;
constexpr unsigned kMenuSettings = 4017;
// The settings' tactical-battle switch (ON; OFF is the next id).
constexpr int kSysTacticalOn = 1132;

// A look that keeps the screen as MORVEL_PLAY_SHOTS/<name>.png the first
// time it runs, when that folder is named (for looking at a moment of a
// play; nothing is compared).
inline std::function<void(HWND)> shot(std::string name) {
  auto done = std::make_shared<bool>(false);
  return [name, done](HWND) {
    const char* dir = std::getenv("MORVEL_PLAY_SHOTS");
    if (*done || !dir || !*dir) return;
    *done = true;
    play::screenshot(std::string(dir) + "/" + name + ".png");
  };
}

// A look that keeps the screen as MORVEL_PLAY_SHOTS/<name>.png the first
// time it sees a base in other hands than at its first look (the main
// screen after a landing or a capture).
inline std::function<void(HWND)> shot_after_a_capture(std::string name) {
  auto held = std::make_shared<std::vector<int>>();
  auto take = shot(std::move(name));
  return [held, take](HWND w) {
    std::vector<int> now;
    for (const BS_DATA& b : campaign().base) now.push_back(b.nation);
    if (held->empty()) *held = now;
    else if (now != *held) take(w);
  };
}

inline bool run_idle() { return run_stopped == 1 && phase_busy == 0; }
inline int turn_now() { return campaign().date.turn; }
inline int phase_now() { return campaign().date.phase; }

// Where the world point (x, y) lies on the main screen's map as the view
// now stands, in the main window's client area.
inline std::function<POINT()> world_on_map(int x, int y) {
  return [x, y] {
    int sx = x, sy = y;
    world_to_screen(&sx, &sy, g_map_zoom);
    return POINT{MAP_AREA_X + sx, MAP_AREA_Y + sy};
  };
}

// Where base `base` lies on the main screen's map as the view now stands,
// in the main window's client area: the point a player clicks.
inline std::function<POINT()> base_on_map(int base) {
  return [base] { return world_on_map(campaign().base[base].x, campaign().base[base].y)(); };
}

// A point of base `base` on the map that hits no other base: bases are hit
// within a few pixels of their point (Johore and Singapore share a pixel or
// two), so a player clicks on the side away from the other. With `fleets`
// the point also keeps off the fleets' 16 x 16 sprites where it can (a
// click that still meets a fleet offers the choice of the units under it,
// the bases first).
inline std::function<POINT()> base_alone_on_map(int base, bool fleets = false) {
  return [base, fleets] {
    auto screen = [](int x, int y) { return world_on_map(x, y)(); };
    const bool wide_names = g_map_zoom == VIEW_MAG && g_map_place_names;
    const int hx = wide_names ? 8 : 4, hy = wide_names ? 6 : 4;
    const CampaignState& c = campaign();
    const POINT at = screen(c.base[base].x, c.base[base].y);
    auto sprite = [&](POINT p, int x, int y) {
      const POINT q = screen(x, y);
      return p.x > q.x - 8 && p.x < q.x + 8 && p.y > q.y - 8 && p.y < q.y + 8;
    };
    auto others_hit = [&](POINT p, bool with_fleets) {
      for (int b = 0; b < c.base_count && b < BASE_MAX; ++b) {
        if (b == base) continue;
        const POINT q = screen(c.base[b].x, c.base[b].y);
        if (std::abs(p.x - q.x) <= hx && std::abs(p.y - q.y) <= hy) return true;
      }
      if (!with_fleets) return false;
      // Own fleets at sea and Allied task forces, in port or not.
      for (int k = 0; k < TF_MAX; ++k)
        if (c.tf[0][k].exists == 1 && c.tf[0][k].port == -1 && sprite(p, c.tf[0][k].x, c.tf[0][k].y)) return true;
      for (int k = 0; k < TF_COMBAT_MAX; ++k)
        if (c.tf[1][k].exists == 1 && sprite(p, c.tf[1][k].x, c.tf[1][k].y)) return true;
      for (const SF_DATA& f : c.sf[0])
        if (f.exists == 1 && f.port == -1 && sprite(p, f.x, f.y)) return true;
      return false;
    };
    for (const bool with_fleets : {fleets, false})
      for (int r = 0; r <= hx; ++r)
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            if (std::abs(dx) > hx || std::abs(dy) > hy) continue;
            const POINT p{at.x + dx, at.y + dy};
            if (!others_hit(p, with_fleets)) return p;
          }
    return at;
  };
}

// A button of the tactical game's bar, clicked.
inline play::Answer& tac_button(play::Answer& a, int id) {
  const tacwin::Point p = tacwin::button_point(id);
  return a.click_at(p.x, p.y);
}

// The program starts: the opening movie plays out by itself.
inline void program_start(play::Script& s) { s.expect(IDD_OPENING, "the opening movie"); }

// A click on the title picture opens the title menu.
inline play::Answer& title_menu(play::Script& s, const std::string& why) {
  s.title("the title picture: " + why).click_at(512, 600);
  return s.expect(IDD_SELECTGAME, "the title menu: " + why);
}

struct NewGame {
  int scenario = 1;
  int level = IDC_LV_NORMAL;  // 中級
  bool tactical = false;      // the tactical-battle switch of the settings
};

// NEW GAME, the scenario's row, the options, the settings and the opening
// page by page, up to the main screen.
inline void new_campaign(play::Script& s, const NewGame& g) {
  title_menu(s, "new campaign").click(IDC_TITLE_NEW);
  s.expect(IDD_SCNSEL, "the scenario list").row(IDC_SHELL_LIST, g.scenario).click(IDOK);
  s.expect(IDD_LEVEL_SEL, "the options").click(g.level).click(IDC_LV_OK);
  play::Answer& settings = s.expect(IDD_SYSTEM, "the settings");
  settings.click(g.tactical ? kSysTacticalOn : kSysTacticalOn + 1);
  settings.click(IDOK);
  s.expect(IDD_SCN_OPEN, "the opening").click_until_closed(320, 240);
}

void turn_answers(play::Script& s, bool yes = false);

// The program's start, NEW GAME up to the main screen with the turn run's
// answers: the main screen's answer, for the campaign's actions.
inline play::Answer& campaign_from_the_title(play::Script& s, const NewGame& g) {
  program_start(s);
  new_campaign(s, g);
  turn_answers(s);
  return s.expect(IDD_GAME_MAIN, "the main screen");
}

// What the turn run brings up, answered as a player answers it: messages
// and reports closed, questions answered no (yes with `yes`), the battles
// fought on their screens with the command to go on, the computer side's
// strikes met without a launch, the plant and aircrew screens decided as
// they stand, a beaten garrison sent to the first base it may retreat to.
inline void turn_answers(play::Script& s, bool yes) {
  s.respond(IDD_WIN_MSG, "a message").click(IDC_MSG_OK);
  s.respond(IDD_UNION, yes ? "a question: yes" : "a question: no").click(yes ? IDC_UNION_YES : IDC_UNION_NO);
  s.respond(IDD_SONNGAI, "the damage report").click(IDC_SONNGAI_OK);
  s.respond(IDD_JYOUSEI, "the situation report").click(IDOK);
  s.respond(IDD_EVENT, "an event").click(IDC_EVENT_CLOSE);
  s.respond(IDD_KAI02, "a grant").click(IDC_KAI02_STOP);
  s.respond(IDD_OCCUPY_INFO, "the occupation report").click(IDC_OCCUPY_CLOSE);
  s.respond(IDD_BAT06, "a battle screen");  // fights and closes by itself
  s.respond(IDD_BAT09, "the loss summary").click_until_closed(100, 100);
  s.respond(IDD_BTLCOM, "the land battle's command").click(IDC_BTLCOM_GO);
  s.respond(IDD_OPENING, "a clip");  // plays out
  s.respond(IDD_AC_PLANT, "the plant screen").click(IDOK);
  s.respond(IDD_PIL02, "the aircrew screen").click(IDC_PIL_CLOSE);
  s.respond(IDD_AIR_FORMATION, "the interception order").click(IDC_AF_CLOSE);
  s.respond(IDD_COM46, "the interception list").click(IDC_COM46_STOP);
  s.respond(IDD_SHIP_BOM, "the ship target").key(VK_ESCAPE);
  s.respond(IDD_SHIP_ATK, "the fleet's stance").click(IDOK);
  s.respond(IDD_BASE_BOM, "the base target").click(IDOK);
  s.respond(IDD_COMNEW2, "a beaten garrison's retreat: the first base").click_at(60, 30);
}

// Whole turns with the turn button until turn `last` is reached (a report
// that stops the run on the way is answered and the button pressed again).
inline play::Answer& turns_until(play::Answer& main, int last) {
  play::Answer round;
  round.click(kTurnButton).wait("the turn run to stop", run_idle);
  return main.repeat("turn " + std::to_string(last), [last] { return turn_now() >= last && run_idle(); }, round);
}

// `n` whole turns more than the turn at which this action comes up (later
// scenarios start at later turns), with the look `each` before every turn.
inline play::Answer& turns_more(play::Answer& main, int n, std::function<void(HWND)> each = nullptr) {
  auto start = std::make_shared<int>(-1);
  main.look([start](HWND) { *start = turn_now(); });
  play::Answer round;
  if (each) round.look(each);
  round.click(kTurnButton).wait("the turn run to stop", run_idle);
  return main.repeat(std::to_string(n) + " turns more",
                     [start, n] { return (turn_now() >= *start + n && run_idle()) || game_ended != 0; }, round);
}

// Whole turns until the campaign ends (the main screen then closes by
// itself).
inline play::Answer& turns_to_the_end(play::Answer& main) {
  play::Answer round;
  round.click(kTurnButton).wait("the turn run to stop", [] { return run_idle() || game_ended != 0; });
  return main.repeat("the campaign's end", [] { return game_ended != 0; }, round, 4000);
}

// The ending's page, clicked shut; then the title again.
inline play::Answer& ending(play::Script& s, const std::string& shot_name = "") {
  play::Answer& a = s.expect(IDD_SCN_OPEN, "the ending");
  if (!shot_name.empty()) a.look(shot(shot_name));
  return a.click_until_closed(512, 384);
}

// Phases with the phase button until (turn, phase) is reached.
inline play::Answer& phases_until(play::Answer& main, int turn, int phase) {
  play::Answer round;
  round.click(kPhaseButton).wait("the phase run to stop", run_idle);
  return main.repeat("turn " + std::to_string(turn) + " phase " + std::to_string(phase),
                     [turn, phase] {
                       return run_idle() && (turn_now() > turn || (turn_now() == turn && phase_now() >= phase));
                     },
                     round);
}

// The management screens, each opened from its button or menu and closed
// as it stands: the plant, the aircrews, research, aircraft development,
// the situation report, the fleet list and the base list.
inline void management_screens(play::Script& s, play::Answer& main) {
  main.click(1106).menu(4000);
  s.expect(IDD_AC_PLANT, "the plant screen").click(IDOK);
  main.click(1106).menu(4001);
  s.expect(IDD_PILOT, "the aircrew screen").click(IDC_PIL_CLOSE);
  main.click(1108).menu(4006);
  s.expect(IDD_KAI02, "research").click(IDC_KAI02_STOP);
  main.click(1108).menu(4007);
  s.expect(IDD_AIR_DEV, "aircraft development").click(IDC_DEV_CLOSE);
  main.click(1107).menu(4002);
  s.expect(IDD_JYOUSEI, "the situation report").click(IDOK);
  main.click(1113);
  s.expect(IDD_ICH03, "the fleet list").click(IDC_LIST_CLOSE);
  main.click(1112);
  s.expect(IDD_BASE_LIST, "the base list").key(VK_ESCAPE);
}

// A battle of the turn run fought in the tactical game (the settings'
// tactical switch on): its window started in fast mode, watched a moment
// (looked at as `shot_name`) and skipped to its end; the campaign goes on
// from its result. `fought` counts the battles.
inline void tactical_battles(play::Script& s, std::shared_ptr<int> fought, const std::string& shot_name) {
  play::Answer& tac = s.respond(IDD_TACTICS, "a battle in the tactical game");
  tac.look([fought](HWND) { ++*fought; });
  tac_button(tac, 6);
  tac_button(tac, 3);
  tac.pause(1500).look(shot(shot_name));
  tac_button(tac, 0);  // the rest of the battle at once
  play::Answer wait;
  wait.pause(1000);
  tac.repeat("the tactical battle's end", [] { return !play::open(IDD_TACTICS); }, wait, 4000);
}

// Phases with the phase button until a battle has been fought in the
// tactical game (at most `most` phases), then the settings from the system
// menu with the tactical switch off again.
inline void phases_until_tactical(play::Script& s, play::Answer& main, std::shared_ptr<int> fought, int most) {
  play::Answer phase;
  phase.click(kPhaseButton).wait("the phase run to stop", run_idle);
  main.repeat("a tactical battle", [fought] { return *fought > 0 && run_idle(); }, phase, most);
  main.click(kSystemButton).menu(kMenuSettings);
  s.expect(IDD_SYSTEM, "the settings: the tactical switch off").click(kSysTacticalOn + 1).click(IDOK);
}

// A fleet's orders as a player gives them: the fleet list, the first
// fleet's command menu, its route input on the map (a point clicked, the
// route decided), the menu again (`routed` counts a fleet of the menu's
// name that has the point as its waypoint), the fleet's search status and
// the search formation of its first sector, cancelled.
inline void fleet_orders(play::Script& s, play::Answer& main, std::shared_ptr<int> routed, const std::string& shots) {
  main.click(1113);
  s.expect(IDD_ICH03, "the fleet list").look(shot(shots + "_fleet_list")).click_at(100, 34);
  s.expect(IDD_COM_SHIP, "the fleet menu").look(shot(shots + "_fleet_menu")).click(1051);
  main.look(shot(shots + "_route_input"));
  main.click_at(560, 480);
  main.look(shot(shots + "_route_point"));
  main.click_in(IDD_COM04, IDC_COM04_DECIDE);
  s.expect(IDD_COM_SHIP, "the fleet menu again")
      .look([routed](HWND w) {
        char name[64] = {};
        GetWindowTextA(w, name, sizeof name);
        for (const TF_DATA& f : campaign().tf[0])
          if (f.exists && std::strncmp(f.name, name, sizeof f.name) == 0 && f.way[0].x != -1) ++*routed;
      })
      .look(shot(shots + "_route_decided"))
      .click(1058);  // the search status, at its centre
  main.look(shot(shots + "_search_status"));
  main.click_in(IDD_SEARCH_ENEMY, IDC_SEARCH_SECTOR0);
  s.expect(IDD_COM46, "the search formation of the first sector")
      .look(shot(shots + "_search_formation"))
      .click(IDC_COM46_STOP);
  s.expect(IDD_WIN_MSG, "put back as it was").click(IDC_MSG_OK);
  main.close_box(IDD_SEARCH_ENEMY);
  s.expect(IDD_COM_SHIP, "the fleet menu after the search status").click(IDC_COMSHIP_CLOSE);
}

// An air strike ordered from a base as a player orders it: the base list,
// the base of row `row` and its air page, a bombing formation, its route
// on the map to base `target` and back to the base `home` (the unit choice
// there: the base; the landing question: yes), the formation dialog made
// up by its automatic button and launched (the aircrews it may carry left
// as they stand), and the base's dialog closed.
inline void base_air_strike(play::Script& s, play::Answer& main, int row, int home, int target,
                            const std::string& shots) {
  main.click(1112);
  s.expect(IDD_BASE_LIST, "the base list").click_at(200, 62 + 18 * row).click(IDC_BL_GO);
  s.expect(IDD_BASE, "the base").click(1020).look(shot(shots + "_base_air")).click(1024);
  main.click_at(base_on_map(target));
  main.click_at(base_on_map(home));
  s.expect(IDD_COM47, "the units at the home base: the base").row(IDC_COM47_LIST, 0).click(IDOK);
  s.expect(IDD_UNION, "land at the home base?").click(IDC_UNION_YES);
  s.expect(IDD_AIR_FORMATION, "the strike's formation")
      .click(IDC_AF_AUTO)
      .look(shot(shots + "_air_formation"))
      .click(IDC_AF_SORTIE);
  s.expect(IDD_COM07, "the aircrews the formation carries: as they stand").click(IDC_BASE_DECIDE);
  s.expect(IDD_BASE, "the base after the launch").click(IDOK);
}

// Whether base `base` has a land attack of the player ordered.
inline bool attack_ordered_from(int base) {
  for (const LAND_ORDER& o : campaign().land_order[0])
    if (o.get_in_use() && !o.get_landing() && static_cast<int>(o.get_source()) == base) return true;
  return false;
}

// The answers to a land attack or a landing as it is ordered: a base's
// dialog opened for it goes to its status page's attack command (when the
// attack is ordered the dialog opens again, and is closed); the land-battle
// force (its rows: troops, ammunition, supplies) is committed whole, each
// row's number input at its maximum, and the attack ordered.
constexpr int kLandForceGo = 1105;
inline void land_order_answers(play::Script& s) {
  // The base whose dialog is open, by its caption (the name, and the
  // base's kind after it).
  auto base_in_dialog = [] {
    char caption[64] = {};
    for (HWND w : platform::wm_z_order())
      if (IsWindowVisible(w) && platform::dialog_template_of(w) == IDD_BASE) GetWindowTextA(w, caption, sizeof caption);
    for (int b = 0; b < BASE_MAX; ++b) {
      const BS_DATA& base = campaign().base[b];
      const std::size_t n = strnlen(base.name, sizeof base.name);
      if (n > 0 && std::strncmp(caption, base.name, n) == 0 && (caption[n] == '\0' || caption[n] == ' ')) return b;
    }
    return -1;
  };
  s.respond(IDD_COM47, "the units under the click: the base (the bases come first)")
      .row(IDC_COM47_LIST, 0)
      .click(IDOK);
  // The status page's first command (the land attack) and the close
  // button, in the column of buttons at the dialog's right.
  const POINT kLandAttack{528, 120}, kClose{528, 324};
  s.respond(IDD_BASE, "a base: its land attack, or closed once it is ordered")
      .click(1019)  // the status page
      .click_at([base_in_dialog, kLandAttack, kClose] {
        return attack_ordered_from(base_in_dialog()) ? kClose : kLandAttack;
      });
  s.respond(IDD_COM10, "the land-battle force: all of it")
      .click_at(99, 36)
      .click_at(99, 54)
      .click_at(99, 72)
      .click(kLandForceGo);
  s.respond(INPUT_NUM, "a number: the most").click(IDC_NUM_MAX).click(IDOK);
}

// Where the row of task force `fleet` lies in the fleet list (the task
// forces that exist, in slot order, then the submarine fleets).
inline std::function<POINT()> fleet_list_row(int fleet) {
  return [fleet] {
    int row = 0;
    for (int f = 0; f < fleet; ++f) row += campaign().tf[0][f].exists == 1 ? 1 : 0;
    return POINT{100, 34 + 18 * row};
  };
}

// The command menu of task force `fleet`, from the fleet list.
inline play::Answer& fleet_menu(play::Script& s, play::Answer& main, int fleet, const std::string& why) {
  main.click(1113);
  s.expect(IDD_ICH03, "the fleet list: " + why).click_at(fleet_list_row(fleet));
  return s.expect(IDD_COM_SHIP, "the fleet menu: " + why);
}

// Task force `fleet` routed on the map by way of the world point `via`
// into the port of the Japanese base `port`: the point clicked, the base
// clicked and its question to enter port answered yes, which ends the
// route; the fleet's menu, which opens again, closed.
inline void fleet_into_port(play::Script& s, play::Answer& main, int fleet, POINT via, int port) {
  fleet_menu(s, main, fleet, "its route").click(1051);
  main.click_at(world_on_map(via.x, via.y));
  main.click_at(base_alone_on_map(port, true));
  s.expect(IDD_UNION, "enter the port?").click(IDC_UNION_YES);
  s.expect(IDD_COM_SHIP, "the fleet menu after the route").click(IDC_COMSHIP_CLOSE);
}

// The landing of task force `fleet` at the base where it lies, ordered from
// its menu (the force dialog answered by land_order_answers).
inline void fleet_landing(play::Script& s, play::Answer& main, int fleet) {
  fleet_menu(s, main, fleet, "the landing").click(1059).click(IDC_COMSHIP_CLOSE);
}

// A land attack from base `from` on its road neighbour `to`, ordered as a
// player orders it: the base clicked on the map (its dialog answered by
// land_order_answers), the target clicked on the map (the force dialog
// answered there too, or by steps that follow).
inline play::Answer& land_attack(play::Answer& main, int from, int to) {
  return main.click_at(base_alone_on_map(from, true)).click_at(base_alone_on_map(to));
}

// The system menu's save into `row` of the list (slot 01 is row 1): the
// menu item, the list, the slot, the question.
inline void save_to(play::Script& s, play::Answer& main, int row) {
  main.click(kSystemButton).menu(kMenuSave);
  s.expect(IDD_LOADGAME, "the save list").row(IDC_SHELL_LIST, row).click(IDOK);
  s.expect(IDD_UNION, "save here?").click(IDC_UNION_YES);
}

// The system menu's interruption and its question (the run was saved).
inline void interrupt(play::Script& s, play::Answer& main) {
  main.click(kSystemButton).menu(kMenuInterrupt);
  s.expect(IDD_UNION, "interrupt the game?").click(IDC_UNION_YES);
}

// The title menu's LOAD GAME of list row `row`, up to the main screen.
inline void load_from_title(play::Script& s, int row) {
  title_menu(s, "load").click(IDC_TITLE_LOAD);
  s.expect(IDD_LOADGAME, "the load list").row(IDC_SHELL_LIST, row).click(IDOK);
  s.expect(IDD_UNION, "load this?").click(IDC_UNION_YES);
}

// The title menu's EXIT and its question: the program ends.
inline void exit_from_title(play::Script& s) {
  title_menu(s, "exit").click(IDC_TITLE_EXIT);
  s.expect(IDD_UNION, "exit the program?").click(IDC_UNION_YES);
}

// The interruption of a run not saved since its last turn: its question,
// the save list it offers first, cancelled, and EXIT from the title; then
// the play run from `seed`, which must pass and end the program with exit
// code 0.
inline play::RunResult interrupt_unsaved_and_run(play::Script& s, play::Answer& main, play::Harness& h, int seed) {
  interrupt(s, main);
  s.expect(IDD_LOADGAME, "the save list of an unsaved run").click(IDCANCEL);
  exit_from_title(s);
  play::RunResult r = h.run(s, seed);
  EXPECT_TRUE(r.ok()) << s.name() << "\n" << r.report();
  EXPECT_EQ(r.exit_code, 0) << s.name();
  return r;
}

// A play's transcript against tests/play/golden/<name>.txt
// (MORVEL_UPDATE_GOLDENS=1 writes it instead).
inline void compare_transcript(const std::string& name, const std::string& text) {
  const std::string path = std::string(MORVEL_PLAY_DIR) + "/golden/" + name + ".txt";
  if (const char* u = std::getenv("MORVEL_UPDATE_GOLDENS"); u && *u == '1') {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no transcript " << path << " (MORVEL_UPDATE_GOLDENS=1 writes it)";
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(text, want.str()) << name;
}

}  // namespace plays
