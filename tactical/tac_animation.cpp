/*
 * Plays sprite animations from a fixed pool of slots and, on top of them, the timed script for an
 * exchange of fire. TacEffect reserves slots with Init, Prepare picks and adjusts a script for
 * each side, and Start ticks both scripts until they finish, launching animations in the reserved
 * slots. Script ticks and animation ticks are separate: StepBoth advances the scripts, while
 * StepAndDrawAll advances and draws the slots. Both singletons work on the same pool, so
 * reservations must be given back through Release.
 */
#include "tac_animation.h"

#include <cstdio>
#include <cstring>

#include "kv_ddraw.h"
#include "kv_error.h"
#include "tac_data.h"
#include "tac_unit.h"

const TacAnimStep tac_seq_explode[8] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0},
                                        {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {7, 2, 0}};
// Leaving a step takes duration + 1 calls of Step, so this sequence frees its slot on call
// 3+2+3+2+3+2 = 15.
const TacAnimStep tac_seq_blink[6] = {{0, 1, 2}, {255, 1, 1}, {0, 1, 2}, {255, 1, 1}, {0, 1, 2}, {255, 2, 1}};
// The marker blinks for as long as a unit is selected: rows 0-4, then back
// to the first step.
const TacAnimStep tac_seq_marker[5] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 0, 2}};

// Rows are indexed by the outcome worked out in Prepare. Entries 1 and 2 must remain the two sound
// cues, because Prepare overwrites their arguments by position. The unset entries at the end are
// zero, which is TSC_END.
const TacScriptEntry tac_script[3][9] = {
    {{TSC_ANIM, TAN_BATTLE, 0, tac_seq_blink}, {TSC_SOUND, 0, 0, nullptr}, {TSC_SOUND, 0, 15, nullptr},
     {TSC_FINISH, 0, 30, nullptr}},
    {{TSC_ANIM, TAN_BATTLE, 0, tac_seq_blink}, {TSC_SOUND, 0, 0, nullptr}, {TSC_SOUND, 0, 15, nullptr},
     {TSC_ANIM, TAN_EXPLODE_2, 15, tac_seq_explode}, {TSC_FINISH, 0, 30, nullptr}},
    {{TSC_ANIM, TAN_BATTLE, 0, tac_seq_blink}, {TSC_SOUND, 0, 0, nullptr}, {TSC_SOUND, 0, 15, nullptr},
     {TSC_ANIM, TAN_EXPLODE_1, 15, tac_seq_explode}, {TSC_FINISH, 0, 30, nullptr}},
};

// The order must match TacAnimId, since StartIn and Draw index this table with the id.
TacAnime::TacAnime()
    : def{{"effect/explode_1.bmp", 48, 48, 8, nullptr},
          {"effect/explode_2.bmp", 48, 48, 8, nullptr},
          {"effect/selUnit.bmp", 48, 48, 5, nullptr},
          {"effect/batUnit.bmp", 48, 48, 5, nullptr}} {}

TacAnime& tac_anime() {
  static TacAnime* a = new TacAnime;  // lives for the program, like the layer
  return *a;
}

// Each old surface is deleted first, so the bitmaps can be loaded again. A failed file leaves a
// null bitmap, which Draw skips.
bool TacAnime::LoadBitmaps(IDirectDraw7* dd) {
  bool ok = true;
  for (TacAnimDef& d : def) {
    delete d.bitmap;
    d.bitmap = new kvCSurface;
    char path[64];
    std::snprintf(path, sizeof path, "tactics/%s", d.file);
    try {
      d.bitmap->LoadKeyed(dd, path, 0, RGB(255, 0, 255));
    } catch (kvCError* e) {
      delete e;  // thrown by pointer
      delete d.bitmap;
      d.bitmap = nullptr;
      ok = false;
    }
  }
  return ok;
}

void TacAnime::FreeBitmaps() {
  for (TacAnimDef& d : def) {
    delete d.bitmap;
    d.bitmap = nullptr;
  }
}

// This also wipes the reserved flags, so a TacEffect that still lists slots needs a new Init
// afterwards.
void TacAnime::ResetAll() {
  for (TacAnimSlot& s : slot_) s = TacAnimSlot{};
}

// Overwrites whatever the slot was playing but leaves its reserved flag alone. The id must be a
// real definition, not TAN_FREE, because it indexes def.
void TacAnime::StartIn(int i, int id, const TacAnimStep* seq, int x, int y) {
  TacAnimSlot& s = slot_[i];
  s.def = static_cast<std::uint16_t>(id);
  s.seq = seq;
  s.tick = 0;
  s.step = 0;
  s.x = static_cast<std::int16_t>(x);
  s.y = static_cast<std::int16_t>(y);
  s.width = def[id].width;
  s.height = def[id].height;
}

int TacAnime::Start(int id, const TacAnimStep* seq, int x, int y) {
  for (int i = 0; i < kSlots; ++i)
    if (slot_[i].def == TAN_FREE && !slot_[i].reserved) {
      StartIn(i, id, seq, x, y);
      return i;
    }
  return -1;
}

// With duration 2, two calls only count ticks and the third carries out the command.
void TacAnime::Step(int i) {
  TacAnimSlot& s = slot_[i];
  if (s.def == TAN_FREE || !s.seq) return;
  const TacAnimStep& st = s.seq[s.step];
  if (s.tick < st.duration) {
    ++s.tick;
    return;
  }
  s.tick = 0;
  switch (st.command) {
    case TA_NEXT: ++s.step; break;
    case TA_FINISH: s.def = TAN_FREE; break;
    // The step stays and its tick restarts, so the row remains visible until the slot is stopped,
    // restarted or reset.
    case TA_HOLD: break;
    // The command is itself the target step. Steps 1 to 3 cannot be jump targets, as those values
    // are commands; the marker uses 0 to loop.
    default: s.step = st.command; break;
  }
}

int TacAnime::Row(int i) const {
  const TacAnimSlot& s = slot_[i];
  if (s.def == TAN_FREE || !s.seq) return 255;
  return s.seq[s.step].row;
}

void TacAnime::Draw(int i, kvCSurface* target) {
  const TacAnimSlot& s = slot_[i];
  const int row = Row(i);
  if (row == 255 || !target || !def[s.def].bitmap) return;
  // Frames are stacked vertically: row 3 at height 48 is cut from y 144 to 192.
  target->Blt(def[s.def].bitmap, kvCRect(0, row * s.height, s.width, (row + 1) * s.height), POINT{s.x, s.y},
              DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
}

// Slots are drawn in ascending order, so a higher slot covers a lower one.
void TacAnime::StepAndDrawAll(kvCSurface* target) {
  for (int i = 0; i < kSlots; ++i) {
    Step(i);
    Draw(i, target);
  }
}

// May take fewer than asked. The flag outlives each animation, because finishing one only resets
// def.
int TacAnime::Reserve(int* list, int count) {
  int n = 0;
  for (int i = 0; i < kSlots && n < count; ++i)
    if (slot_[i].def == TAN_FREE && !slot_[i].reserved) {
      slot_[i].reserved = 1;
      list[n++] = i;
    }
  return n;
}

void TacAnime::Unreserve(const int* list, int count) {
  for (int k = 0; k < count; ++k) slot_[list[k]].reserved = 0;
}

// Tests def alone, since the listed slots belong to the caller and are reserved anyway.
int TacAnime::FirstFree(const int* list, int count) const {
  for (int k = 0; k < count; ++k)
    if (slot_[list[k]].def == TAN_FREE) return list[k];
  return -1;
}

// ---- the effect ----------------------------------------------------------------------

TacEffect& tac_effect() {
  static TacEffect e;
  return e;
}

// Releasing first keeps a second Init from holding two sets of slots. After a shortfall the slots
// taken stay usable.
bool TacEffect::Init() {
  Release();
  reserved_n_ = tac_anime().Reserve(reserved_, kReserved);
  return reserved_n_ == kReserved;
}

void TacEffect::Release() {
  tac_anime().Unreserve(reserved_, reserved_n_);
  reserved_n_ = 0;
  for (TacPlayer& p : player) p = TacPlayer{};
  attacker = defender = nullptr;
}

namespace {

// The effect sound of the weapon a unit fired at a category: held in its
// first slot; 36 (silent) when it fired nothing.
int weapon_sound(const TacCombatSide& side) {
  // Category 255 means the side did not fire, and it must not index the sound table.
  if (side.category > 3) return 36;
  const TAC_UNIT& u = *tac_unit(side.unit);
  return u.slot[0].sound[side.category];
}

}  // namespace

void TacEffect::Prepare(const TacCombatSide& att, const TacCombatSide& def) {
  for (TacPlayer& p : player) p = TacPlayer{};
  attacker = defender = nullptr;
  // Each side shows its own damage but sounds the other side's weapon, the one that hit it.
  auto prepare = [&](const TacCombatSide& self, const TacCombatSide& other) -> TacPlayer* {
    TacPlayer* p = nullptr;
    for (TacPlayer& q : player)
      if (q.state == 10) {
        p = &q;
        break;
      }
    if (!p) return nullptr;
    // From 4 before, 4 after gives 0 (unharmed), 2 gives 1 (damaged) and 0 gives 2 (destroyed).
    const int outcome = self.after == 0 ? 2 : self.after < self.before ? 1 : 0;
    *p = TacPlayer{};
    p->state = 0;
    // A private copy, because the sound arguments and the silent attacker's script are changed per
    // player.
    std::memcpy(p->script, tac_script[outcome], sizeof p->script);
    p->x = self.x;
    p->y = self.y;
    const int first = weapon_sound(other);
    int second = 36;
    if (outcome == 1 && first == 25) second = 32;
    else if (outcome != 0) second = (self.type >> 8) == TK_AIR ? 35 : (self.type >> 8) == TK_SHIP ? 33 : 34;
    p->script[1].arg = static_cast<std::uint16_t>(first);
    p->script[2].arg = static_cast<std::uint16_t>(second);
    return p;
  };
  // A torpedo gets no player; attacker stays null, which StepPlayer treats as finished.
  if ((att.type >> 8) != TK_TORPEDO) attacker = prepare(att, def);
  defender = prepare(def, att);
  const bool fired_back = def.category != 255;
  if (attacker && !fired_back) {
    // Nobody fired back: the attacker only blinks, silently.
    attacker->script[1] = TacScriptEntry{TSC_FINISH, 0, 10, nullptr};
    for (int i = 2; i < 9; ++i) attacker->script[i] = TacScriptEntry{};
  }
  // Return fire follows the attack by 15 ticks. The defender's split of 2 keeps its blink and
  // first sound at 0; the attacker's split of 1 keeps only the blink there, so the defender's
  // weapon is heard at 15. Second sounds and explosions move to 30 and the finish to 45.
  if (fired_back) {
    if (attacker) attacker->split = 1, attacker->delay = 15;
    if (defender) defender->split = 2, defender->delay = 15;
  }
}

bool TacEffect::StepPlayer(TacPlayer* p, TacEffectHost* host) {
  if (!p || p->state == 10) return false;
  // The whole script is scanned each tick because several entries may share a time. The exact
  // match fires each entry once.
  for (int i = 0; i < 9; ++i) {
    const TacScriptEntry& e = p->script[i];
    if (e.command == TSC_END) break;
    const int at = e.time + (i >= p->split ? p->delay : 0);
    if (at != p->tick) continue;
    if (e.command == TSC_SOUND) {
      if (host && host->effects_on() && e.arg < 36) host->sound(e.arg);
    } else if (e.command == TSC_ANIM) {
      const int s = tac_anime().FirstFree(reserved_, reserved_n_);
      // With no reserved slot free the animation is dropped, and the script keeps its timing.
      if (s != -1) tac_anime().StartIn(s, e.arg, e.seq, p->x, p->y);
    } else if (e.command == TSC_FINISH) {
      p->state = 10;
      return false;
    }
  }
  ++p->tick;
  return true;
}

bool TacEffect::StepBoth(TacEffectHost* host) {
  // Both results are taken before the OR, so short-circuiting cannot leave the defender a tick
  // behind.
  const bool a = StepPlayer(attacker, host);
  const bool d = StepPlayer(defender, host);
  return a || d;
}

// Blocks until both scripts end. A script finishing at tick 45 pumps messages 45 times for 33 ms,
// about 1.5 seconds, and the caller's run mode is put back at the end.
void TacEffect::Start(TacEffectHost& host, const TacCombatSide& att, const TacCombatSide& def) {
  const int saved = host.run_mode();
  host.set_run_mode(2);
  host.show_unit(att.unit);
  host.show_unit(def.unit);
  host.highlight(att.unit);
  host.highlight(def.unit);
  Prepare(att, def);
  for (;;) {
    host.frame();
    if (!StepBoth(&host)) break;
    host.pump(33);
  }
  for (TacPlayer& p : player) p = TacPlayer{};
  attacker = defender = nullptr;
  host.highlight(-1);
  host.show_unit(-1);
  host.set_run_mode(saved);
}
