// The pieces the campaign scripts are made of: the start from the title,
// the answers a player gives to what the turn run brings up, turns run with
// the main screen's buttons, the system menu's commands and the way out.
// Every answer is a click at a real control or point, or a key.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "campaign_state.h"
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

inline bool run_idle() { return run_stopped == 1 && phase_busy == 0; }
inline int turn_now() { return campaign().date.turn; }
inline int phase_now() { return campaign().date.phase; }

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
// they stand.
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
}

// Whole turns with the turn button until turn `last` is reached (a report
// that stops the run on the way is answered and the button pressed again).
inline play::Answer& turns_until(play::Answer& main, int last) {
  play::Answer round;
  round.click(kTurnButton).wait("the turn run to stop", run_idle);
  return main.repeat("turn " + std::to_string(last), [last] { return turn_now() >= last && run_idle(); }, round);
}

// `n` whole turns more than the turn at which this action comes up (later
// scenarios start at later turns).
inline play::Answer& turns_more(play::Answer& main, int n) {
  auto start = std::make_shared<int>(-1);
  main.look([start](HWND) { *start = turn_now(); });
  play::Answer round;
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

}  // namespace plays
