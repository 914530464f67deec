// The phase clock: the run-control state of the campaign, the phase step
// the main screen's timer calls, the end of a phase (with the end of the
// turn) and the end codes of the ways a campaign can end.
//
// A turn has six phases (0-5); the date moves on one day after phases 2, 4
// and 6. Everything runs on the one thread inside one timer message: a phase
// runs from start to end, opening battle and message dialogs modally, and
// `phase_busy` keeps the ticks those dialogs keep dispatching from starting
// another phase meanwhile.
#pragma once

#include "platform/win32.h"
#include "records.h"

// ---- run-control state (program-wide, not saved) ---------------------------

extern i32 run_stopped;     // 1 stopped, 0 running
extern i32 run_budget;      // phases left: > 0 counts down, 0 stops, < 0 runs on
extern u8 phase_busy;       // 1 while a phase step runs
extern u8 game_ended;       // 1 once the campaign has ended
extern i16 just_loaded;     // 1 after a load until the next phase starts
extern i16 ceasefire_seen;  // the ceasefire count last looked at
extern u8 unsaved_run;      // 1 once a run was started since the last save
extern i32 end_code;        // how the campaign ended (game_end_code)
extern i16 think_all_off;   // developer switch: no phase or turn thinking

// Private messages of the main screen.
constexpr UINT WM_LAND_INNING_RESUME = 11027;
constexpr UINT WM_LAND_ORDER_BATTLE = 11028;
constexpr UINT WM_PHASE_END = 11029;
// The run/stop toggle button of the main screen, whose picture shows the state.
constexpr int RUN_TOGGLE_BUTTON = 1111;

// ---- run requests (the main screen's buttons) -----------------------------

// "1T": the rest of the turn (6 - phase phases). Only while stopped.
void run_request_turn();
// "1P": one phase. Only while stopped.
void run_request_phase();
// "進行": runs until stopped when stopped; stops when running.
void run_request_toggle();
// Stops the run: no phase starts until a run request; repaints the toggle.
void run_stop();
// A report that stops the run while the reports switch is on; the current
// phase still runs to its end.
void report_run_stop();

// ---- the phase ------------------------------------------------------------

// The timer handler: one whole phase unless busy, stopped or ended. Returns 0.
int phase_proc(HWND window);
// End of a phase, with the end of the turn after the sixth; flag 0 redraws
// the map at the end. Returns 1.
LRESULT phase_end_proc(HWND window, UINT message, WPARAM flag, LPARAM parameter);
// Message 11027: busy, then the land inning from the slot in the low and the
// side in the high 16 bits of `packed`. Returns 1.
int land_inning_resume(HWND window, UINT message, LPARAM packed);
// Message 11028: the land battle of the order (slot low, side high 16 bits)
// when its check allows it. Returns 1.
int land_order_battle(HWND window, UINT message, LPARAM packed);

// The end code for the way the campaign ended (type 1: ceasefire or
// surrender; type 0: the turn advance's result as reason); -1 for none.
int game_end_code(int type, int reason);

// Called as a phase ends, before the calendar moves on (the play harness
// writes its transcript line there); null for none.
void phase_end_observer_set(void (*observer)());

u8 phase_busy_get();
void phase_busy_clear();
// When the main screen opens: game_ended := 0.
void phase_state_init();

// The least time one step of the air and fleet innings lasts at the speed
// setting: 15, 45 or 75 ms (a setting outside 0-2 counts as the nearest).
int step_delay_ms();
// Waits until a step begun at tick `start` (GetTickCount) has lasted the
// step delay.
void step_delay_wait(DWORD start);
