/*
 * Turns the player's clicks into orders for one unit at a time. OnMapClick picks a living unit of
 * side 0 through Select or, while a selection is open (phase_ not 0), hands the cell to Target,
 * which writes the order into the unit. In between, ChooseCommand sets chosen_ and refreshes the
 * range marks that InRange tests. Select holds pause 4, and Reset lets it go once an order is
 * given or cancelled. The two functions at the end mirror this state onto the button bar.
 */
#include "tac_command.h"

#include <algorithm>

#include "tac_buttons.h"
#include "tac_control.h"
#include "tac_map.h"
#include "tac_session.h"
#include "tac_data.h"
#include "tac_unit.h"
#include "tac_view.h"

TAC_UNIT* TacCommand::unit() const {
  // Reset stores 0xFFFF, which fails this test, so an empty selection reads as null.
  if (unit_ >= TAC_UNIT_PLAY) return nullptr;
  return tac_unit(unit_);
}

void TacCommand::clear_marks() {
  if (map_) map_->clear_marks(1 | 2);
}

void TacCommand::Reset() {
  phase_ = order_ = caps_ = chosen_ = 0;
  unit_ = 0xFFFF;
  x_ = y_ = 255;
  if (ctl_) ctl_->SetPause(4, false);
}

int TacCommand::GetMoveType() const {
  const TAC_UNIT* u = unit();
  if (!u || !tac_alive(*u)) return 4;
  return static_cast<int>(u->get_move_type());
}

void TacCommand::SetMoveType(int s) {
  TAC_UNIT* u = unit();
  if (!u || !tac_alive(*u)) return;
  u->set_move_type(s);
  tac_move_interval_calc(*u);
}

bool TacCommand::Select(TAC_UNIT* u) {
  if (!u || !u->type || !tac_alive(*u) || !ctl_) return false;
  unit_ = u->self;
  caps_ = static_cast<std::int16_t>(tac_capabilities(*u));
  ctl_->SetPause(4, true);
  const std::uint16_t here = tac_unit_cell(*u);
  x_ = static_cast<std::uint8_t>(tac_cx(here));
  y_ = static_cast<std::uint8_t>(tac_cy(here));
  ctl_->range.ShowRoute(u);
  ctl_->range.ShowRange(u, x_, y_);
  phase_ = 1;
  chosen_ = 0;
  int k = -1;
  // The standing order is read back as a command index, and ChooseCommand stores that index plus
  // one: OF_LAUNCH gives 3, so chosen_ becomes 4 and button 11 shows pressed. With -1 chosen_
  // stays 0, which Target handles like a move.
  switch (u->order_flags) {
    case 0: k = u->order_state == OS_ATTACK ? 2 : -1; break;
    case OF_ATTACK: k = 2; break;
    case OF_WAIT: k = 0; break;
    case OF_LAUNCH: k = 3; break;
    case OF_ESCAPE: k = 4; break;
    case 32: k = -1; break;
    default: k = 1; break;
  }
  if (k != -1) ChooseCommand(k);
  return true;
}

void TacCommand::ChooseCommand(int k) {
  TAC_UNIT* u = unit();
  if (!u || !map_ || !ctl_) return;
  chosen_ = static_cast<std::int16_t>(k + 1);
  const std::uint16_t here = tac_pack(x_, y_);
  if (chosen_ == TC_ATTACK) {
    map_->mark_range(here, 100, false);
  } else if (chosen_ == TC_LAUNCH) {
    // The radius is the longest reach among living slots whose weapon 2 is ready: reaches of 5 and
    // 8 give 8, and with none ready it stays 0.
    int r = 0;
    for (int j = 0; j < TAC_SUB_MAX; ++j)
      if (tac_slot_alive(u->slot[j]) && tac_weapon_ready(*u, j, 2)) r = std::max<int>(r, u->slot[j].weapon[2].reach);
    map_->mark_range(here, r, true);
  } else {
    map_->clear_marks(1);
    ctl_->range.ShowRange(u, x_, y_);
  }
  do_redraw();
}

TAC_UNIT* TacCommand::ToggleAuto() {
  TAC_UNIT* u = unit();
  if (!u) return nullptr;
  if (u->state & SB_AUTO) {
    caps_ = static_cast<std::int16_t>(caps_ & ~32);
    u->state = static_cast<u8>(u->state & ~SB_AUTO);
    // Leaving automatic control drops the old orders first, then makes the unit wait with its hold
    // on the cell where it stands.
    tac_cancel_orders(*u);
    u->order_state = OS_WAIT;
    chosen_ = TC_WAIT;
    u->order_flags = OF_WAIT;
    const std::uint16_t here = tac_unit_cell(*u);
    tac_set_hold(*u, tac_cx(here), tac_cy(here));
    clear_marks();
    if (ctl_) ctl_->range.ShowRange(u, x_, y_);
    do_redraw();
    return nullptr;
  }
  caps_ = static_cast<std::int16_t>(caps_ | 32);
  u->state = static_cast<u8>(u->state | SB_AUTO);
  // Cancel can clear unit_, so the lines below rely on the pointer fetched at the top.
  Cancel();
  tac_cancel_orders(*u);
  if (refresh_panel) refresh_panel();
  return u;
}

bool TacCommand::OnMapClick(int x, int y) {
  if (!view_ || !map_) return false;
  const std::uint16_t cell = view_->view_point_cell(x, y);
  if (cell == TAC_NO_CELL || !map_->on_map(tac_cx(cell), tac_cy(cell))) return false;
  const int occ = map_->occupant(tac_cx(cell), tac_cy(cell));
  bool did = false;
  if (phase_ != 0) {
    did = Target(occ, cell);
  } else if (occ >= 0 && occ < TAC_UNIT_PLAY) {
    TAC_UNIT* u = tac_unit(occ);
    if (u->type && !(u->order_flags & 32) && tac_alive(*u) && u->side() == 0) {
      x_ = static_cast<std::uint8_t>(tac_cx(cell));
      y_ = static_cast<std::uint8_t>(tac_cy(cell));
      did = Select(u);
    }
  }
  do_redraw();
  return did;
}

int TacCommand::InRange(std::uint16_t cell) const {
  if (!map_ || !map_->on_map(tac_cx(cell), tac_cy(cell))) return 0;
  return map_->occ(cell)->marks & 1;
}

bool TacCommand::ConfirmFollow(const TAC_UNIT* u) {
  if (!u || !u->type || !tac_alive(*u)) return false;
  // Without a callback the answer is no, and Target then orders a move to the cell with no unit to
  // follow.
  return ask_follow ? ask_follow() : false;
}

bool TacCommand::Target(int occupant, std::uint16_t cell) {
  if (phase_ != 1 && phase_ != 2) return false;
  TAC_UNIT* u = unit();
  if (!u || !ctl_) return false;
  phase_ = 1;
  order_ = OS_MOVE;
  tac_clear_hold(*u);
  if (u->state & SB_AUTO) return false;
  TAC_UNIT* other = occupant >= 0 && occupant < TAC_UNIT_PLAY ? tac_unit(occupant) : nullptr;
  int target = -1;
  unsigned flags = 0;
  switch (chosen_) {
    case TC_NONE:
    case TC_MOVE:
      if (!InRange(cell)) return false;
      if (other && other != u && ConfirmFollow(other)) target = occupant;
      break;
    case TC_WAIT:
      if (!InRange(cell)) return false;
      tac_set_hold(*u, tac_cx(cell), tac_cy(cell));
      flags = OF_WAIT;
      break;
    case TC_ATTACK: {
      if (!other) return false;
      const int c = ctl_->AttackClassByIndex(u->self, occupant);
      if (c == -1) return false;
      target = occupant;
      // Classes 1 and 2 attack directly. Other classes keep OS_MOVE and carry OF_ATTACK with the
      // target; Select shows both forms as the attack command.
      if (c == 1 || c == 2) order_ = OS_ATTACK, flags = 0;
      else flags = OF_ATTACK;
      break;
    }
    case TC_LAUNCH:
      order_ = OS_LAUNCH;
      if (cell == tac_unit_cell(*u)) return false;
      flags = OF_LAUNCH;
      break;
    case TC_ESCAPE:
      if (!InRange(cell)) return false;
      flags = OF_ESCAPE;
      break;
    default: return false;
  }
  // Attack and launch get their range test here, while the other commands have already passed it.
  // The order fields are written only after this, so a refused click leaves them as they were.
  if (!InRange(cell)) return false;
  u->order_state = static_cast<u8>(order_);
  u->dest_x = static_cast<u16>(tac_cx(cell));
  u->dest_y = static_cast<u16>(tac_cy(cell));
  u->target = static_cast<i16>(target);
  u->order_flags = static_cast<u16>(flags);
  Reset();
  if (refresh_panel) refresh_panel();
  // Reset does not touch the map, so the marks need their own clearing.
  clear_marks();
  do_redraw();
  return true;
}

bool TacCommand::Cancel() {
  if (phase_ == 0) return false;
  Reset();
  clear_marks();
  do_redraw();
  if (ctl_) ctl_->SetPause(4, false);
  caps_ = 0;
  return true;
}

void tac_update_command_buttons(TacButtonBar& bar, const TacCommand& cmd, const TAC_UNIT* shown, bool pause4,
                                bool no_escape) {
  const int c = cmd.caps(), k = cmd.chosen();
  if (c & 32) {
    for (int i = 0; i < 5; ++i) bar.SetState(8 + i, TBS_DISABLED);
    bar.SetState(13, TBS_PRESSED);
  } else {
    for (int i = 0; i < 5; ++i)
      bar.SetState(8 + i, !(c & (1 << i)) ? TBS_DISABLED : k == i + 1 ? TBS_PRESSED : TBS_UP);
    bar.SetState(13, c == 0 ? TBS_DISABLED : TBS_UP);
  }
  // While no command is chosen, the button of the unit's standing order is shown pressed; an order
  // without a known flag shows as attack (10) or move (9).
  if (shown && shown->type && pause4 && !(c & 32) && shown->side() == 0 && k == 0) {
    const unsigned f = shown->order_flags;
    const int id = f == OF_WAIT ? 8 : f == OF_ATTACK ? 10 : f == OF_LAUNCH ? 11 : f == OF_ESCAPE ? 12
                   : shown->order_state == OS_ATTACK ? 10 : 9;
    bar.SetState(id, TBS_PRESSED);
  }
  // This comes last so that it overrides whatever the steps above gave button 12.
  if (no_escape) bar.SetState(12, TBS_DISABLED);
}

void tac_update_move_type_buttons(TacButtonBar& bar, const TacCommand& cmd) {
  const int mt = cmd.GetMoveType();
  // GetMoveType answers 4 when no living unit is selected.
  if (mt == 4) {
    for (int i = 14; i <= 16; ++i) bar.SetState(i, TBS_DISABLED);
    return;
  }
  // All three go up before one is pressed, so the old choice is cleared: type 1 presses button 15,
  // and a value outside 0-2 leaves them all up.
  for (int i = 14; i <= 16; ++i) bar.SetState(i, TBS_UP);
  if (mt >= 0 && mt <= 2) bar.SetState(14 + mt, TBS_PRESSED);
}
