// The player's commands: a click on an own unit selects it (the game waits,
// its route and reach are marked), a command button or a second click on
// the map gives the order, a right click cancels. The battle window routes
// its clicks here and sets the command buttons from the selection.
#pragma once

#include <cstdint>
#include <functional>

#include "tac_records.h"

class TacController;
class TacMapView;
class TacMap;
class TacButtonBar;

enum TacChosen { TC_NONE = 0, TC_WAIT = 1, TC_MOVE = 2, TC_ATTACK = 3, TC_LAUNCH = 4, TC_ESCAPE = 5 };

class TacCommand {
 public:
  void Attach(TacController* ctl, TacMapView* view, TacMap* map) {
    ctl_ = ctl;
    view_ = view;
    map_ = map;
  }
  // The window's hooks: the status panel refreshed, the question "この部隊に
  // 追従しますか？" asked (true: yes), the view redrawn.
  std::function<void()> refresh_panel;
  std::function<bool()> ask_follow;
  std::function<void()> redraw;

  void Reset();
  bool IsActive() const { return phase_ != 0; }
  int GetCommand() const { return order_; }
  int GetMoveType() const;
  void SetMoveType(int s);
  bool Select(TAC_UNIT* u);
  void ChooseCommand(int k);
  // Hands the unit to or from automatic control; the unit that became
  // automatic, or null.
  TAC_UNIT* ToggleAuto();
  // A click at a point of the main view (view coordinates).
  bool OnMapClick(int x, int y);
  bool Target(int occupant, std::uint16_t cell);
  bool Cancel();
  int InRange(std::uint16_t cell) const;
  bool ConfirmFollow(const TAC_UNIT* u);

  int phase() const { return phase_; }
  void set_phase(int p) { phase_ = static_cast<std::int16_t>(p); }
  void set_order(int o) { order_ = static_cast<std::int16_t>(o); }
  int chosen() const { return chosen_; }
  int caps() const { return caps_; }
  TAC_UNIT* unit() const;
  std::uint16_t unit_index() const { return unit_; }

 private:
  void clear_marks();
  void do_redraw() {
    if (redraw) redraw();
  }
  std::int16_t phase_ = 0;
  std::int16_t order_ = 0;
  std::int16_t chosen_ = 0;
  std::uint16_t unit_ = 0xFFFF;
  std::uint8_t x_ = 255, y_ = 255;
  std::int16_t caps_ = 0;
  TacController* ctl_ = nullptr;
  TacMapView* view_ = nullptr;
  TacMap* map_ = nullptr;
};

// The command buttons 8-13 from the capabilities, the chosen command and
// the shown unit; escape (12) disabled in an air battle whose force B is
// Japanese.
void tac_update_command_buttons(TacButtonBar& bar, const TacCommand& cmd, const TAC_UNIT* shown, bool pause4,
                                bool no_escape);
void tac_update_move_type_buttons(TacButtonBar& bar, const TacCommand& cmd);
