/*
 * Fills three tables of function pointers and hands each to its owner, so that lower layers can
 * open dialogs and call the computer's decisions without including them. Most entries are plain
 * functions; small lambdas stand where arguments must be adapted or two calls joined. Nothing here
 * runs a screen itself: the entries run later, when the rules call them.
 */
#include "game_hooks.h"

#include "base_dialogs.h"
#include "combat_screens.h"
#include "decisions.h"
#include "dlg_event.h"
#include "dlg_damage_report.h"
#include "diplo_tech_dialog.h"
#include "fleet_dialogs.h"
#include "intercept_form.h"
#include "main_pictures.h"
#include "main_window.h"
#include "map_view.h"
#include "production_dialogs.h"
#include "record_hooks.h"
#include "scenario_start.h"
#include "scout.h"
#include "events.h"
#include "tac_game.h"
#include "target_dialogs.h"
#include "turn_screens.h"
#include "unit_choice.h"

void game_hooks_install() {
  RecordHooks records;
  records.ac_keep_player = WindowCOMNEW1;
  // The flag picks the variant of the computer's choice, which gets the same two stacks either
  // way.
  records.ac_keep_computer = [](const AC_STACK* work, AC_STACK* out, bool home_base) {
    if (home_base)
      aircraft_del_think_home(work, out);
    else
      aircraft_del_think(work, out);
  };
  records.retreat_player = [](int base, const int candidates[5], HWND owner) { WindowCOMNEW2(base, candidates, owner); };
  records.retreat_computer = retreat_base_think;
  records.scenario_start = [] {
    map_scenario_start();
    turn_scenario_start();
  };
  records.fleet_scout_end = fleet_scout_end;
  records.capture_event = occupy_event_capture;
  record_hooks_set(records);

  TurnScreens turn;
  turn.intercept_form = intercept_form_open;
  turn.base_target = WindowBaseBom;
  turn.ship_target = WindowShipbom;
  turn.tf_stance = WindowShipAttack;
  turn.bomb_unit = WindowCOM47_2;
  // The main window is asked for when an event is shown, not while the hooks are being set.
  turn.event_page = [](const EVENT_DATA& ev) { ClsDlgEvent(game_main_window()).Execute(ev); };
  turn.diplo_offer = WindowDiploTech;
  turn.month_losses = [](HWND owner) { WindowSonngai(owner); };
  turn.plant_plan = WindowAcPlant;
  turn.crew_plan = WindowPIL02;
  turn_screens_set(turn);

  CombatScreens combat;
  combat.fleet_landing = WindowCOM53;
  combat.tactical_battle = [](HWND owner, TAC_LAUNCH* launch) {
    // The battle covers the main screen: its world maps make room for the
    // battle's own maps meanwhile.
    struct Maps {
      // The restore sits in a destructor, so it runs after tac_game_run has returned its result
      // and also if an exception leaves the battle.
      Maps() { world_maps_release(); }
      ~Maps() { world_maps_restore(); }
    } maps;
    return tac_game_run(owner, launch);
  };
  combat_screens_set(combat);
}
