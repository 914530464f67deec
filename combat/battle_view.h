// What a battle shows and asks while it is fought. The engines of the land,
// submarine, fleet and bombardment battles call these hooks at the points
// where their screens draw, play clips, narrate or ask the player; the
// battle screens implement them, and a battle fought with the base view
// (headless, in tests) shows nothing and takes the defaults.
#pragma once

#include "platform/win32.h"

struct BattleView {
  virtual ~BattleView() = default;

  // True when a clip may start now: the movies switch is on and the
  // battle's skip flag is clear.
  virtual bool clips_on() { return false; }
  // The skip flag back to clear (the fleet battle's torpedo phase).
  virtual void skip_clear() {}
  // One event clip of sb_anime's kinds with a ship or aircraft picture.
  virtual void clip(int anm_type, int picture) { (void)anm_type; (void)picture; }
  // The land battle's clips: firing (event 0) or hit (event 1) of a unit
  // code; the occupation clip of the capturing side's variant.
  virtual void land_clip(int unit_code, int event) { (void)unit_code; (void)event; }
  virtual void occupy_clip(int variant) { (void)variant; }

  virtual void narrate(int number, const char* text) { (void)number; (void)text; }
  virtual void message(const char* text) { (void)text; }
  // Entry `entry` of a sunk list was just added (per_side, side as in
  // sunk_list_add): the sinking report.
  virtual void sink_report(int entry, int per_side, int side) { (void)entry; (void)per_side; (void)side; }

  // The panel values changed: redraw them.
  virtual void panel() {}
  // A ship's class picture on side place 0 (left) or 1 (right).
  virtual void ship_picture(int place, int picture) { (void)place; (void)picture; }

  // The player's land-battle command for round `round`: 0 go on, 1 stop.
  virtual int land_command(int round) { (void)round; return 0; }

  // The air battles: the defending side's battleship gunfire clip, the
  // explosions over the target of a strike on ships in port, and the
  // screen, its work picture and its skip flag for the bombings (all null
  // without a screen).
  virtual void aa_fire_clip(int side) { (void)side; }
  virtual void explosions() {}
  // The bombings of ships: the bombing clip of an aircraft type's clip row,
  // and the target's picture below the attacker's.
  virtual void bomb_clip(int clip_row) { (void)clip_row; }
  virtual void target_picture(int picture) { (void)picture; }
  virtual HWND screen() { return nullptr; }
  virtual HDC background() { return nullptr; }
  virtual int* skip_flag() { return nullptr; }
};
