// Air strikes: a formation's attack on a task force at sea and its five
// strikes on a base (ships in port, airfield, ground units, factories,
// defences), with the aircraft-plant trim after a factory strike.
//
// Every strike first meets the target's anti-aircraft fire, which rolls the
// weapon carriers' losses; the survivors then bomb. The rules below work on
// the tables and write a transcript line per draw, loss and target change;
// the strike screens show the values they leave in the records (the counts
// before and after), so a strike fought without a screen ends the same.
#pragma once

#include <vector>

#include "battle_view.h"
#include "air_ratings.h"
#include "platform/win32.h"

// ---- anti-aircraft arithmetic -------------------------------------------------

// The formation's flight condition scales the target's anti-aircraft
// figure: 2 takes a quarter off, 3 halves it, 4 quarters it (or, with
// `quarter_on_4` false, takes a quarter off as condition 2 does). The
// figure is never below 0.
int strike_aa_scaled(int aa, int condition, bool quarter_on_4);
// Hit chance (AA / W) x 2, the division first, computed wide and held to
// 0-100. With W = 0 no roll uses it: `previous` is returned.
int strike_hit_chance(int aa, int w, int previous);
// The crew hit chance by skill class 0-3: 25, 50, 75, 100.
extern const int strike_crew_hit[4];

// ---- air attack on a fleet at sea -----------------------------------------------

struct FleetStrike {
  int formation = 0, tf = 0, side = 0, enemy = 1;
  int w = 0;             // weapon carriers
  int aa = 0;            // the fleet's anti-aircraft figure, scaled
  int h = 0;             // hit chance
  int picture = -1;      // the formation's main aircraft picture
  int ship_picture = -1; // the class picture of the fleet's largest ship
  int lost = 0;
};

// The set-up: the enemy's single sunk list cleared, W, AA (VT-fuse factor,
// flight condition) and H; with W = 0 the hit chance is `previous_h`.
void fleet_strike_setup(FleetStrike& s, int formation, int tf, int side, int previous_h);
// The fleet's fire at the formation's weapon carriers (mode 3 of the loss
// engine): the battleship gunfire clip first when the fleet has one and
// clips are on, a hit clip on the first loss of each member while clips are
// on, the panel redrawn after every loss. Returns the aircraft lost.
int bat06_aa_fire(int formation, int hit, int mode, int side, int tf, int picture, BattleView& view);
// The engagement: the fire, then, while the formation is still in the air,
// its bombing of the fleet (on view.screen() with view.skip_flag()).
void fleet_strike_fight(FleetStrike& s, BattleView& view);

// ---- air strikes on a base -----------------------------------------------------

// The base-target kinds of a formation.
enum StrikeKind {
  STRIKE_PORT = 1,
  STRIKE_AIRFIELD = 2,
  STRIKE_TROOPS = 3,
  STRIKE_FACTORY = 4,
  STRIKE_DEFENCES = 5,
};

// Factory types of a base.
constexpr int FACTORY_SHIPYARD = 7;
constexpr int FACTORY_CANAL = 8;
extern const char* const factory_type_names[9];

struct BaseStrike {
  int kind = STRIKE_AIRFIELD;
  int formation = 0, base = 0, side = 0, defender = 1;
  int w = 0, p0 = 0, aa = 0, h = 0;
  int lost = 0;        // L, aircraft lost to the fire
  int w1 = 0, p1 = 0;  // survivors and their strike load after the bombs
  std::vector<AIR_LOSS_ROW> table;  // the fire's loss table
  // The target's values in panel order, before and after the bombs:
  //   airfield  capacity, parked aircraft
  //   troops    combat, construction, maintenance
  //   factory   capability
  //   defences  defences
  //   port      warships, carriers, submarines, merchant ships
  int values = 0;
  int before[4] = {0, 0, 0, 0};
  int after[4] = {0, 0, 0, 0};
  int factory_type = 0;  // the factory strike's type, for the panel
};

// The count-down step of value i per frame of the second loop: 10 for the
// airfield's capacity, 1 for everything else.
int strike_countdown_step(const BaseStrike& s, int i);

// The strikes on the airfield, troops, factories and defences: the whole
// set-up of a strike before anything is shown (target values, W, P0, AA,
// H, the fire's losses, the target step on the survivors, P1). False when
// the work array could not be had (the strike's memory message was shown).
bool base_strike_setup(BaseStrike& s, int kind, int formation, int base, int side);
// The strike on the ships in port, in its own order: the ships counted and
// stored as the base's ships in port, W, P0, AA, H, the narration and the
// defender's gunfire clip, the fire, then while the formation is still in
// the air the explosions (view) and the bombing of the ships in port, the
// ships recounted and P1.
bool port_strike_fight(BaseStrike& s, int formation, int base, int side, BattleView& view);
// The defending side's ships at the base: carriers, warships, merchant
// ships and submarines of the base's lists, and for a Japanese base those of
// the active Japanese fleets and submarine fleets lying in it.
void port_ships_count(int base, int defender, int counts[4]);

// The narration number and headline text of a strike kind ("%s" the base).
int strike_narration(int kind);
const char* strike_headline(int kind);
// The base's strike picture by kind and striking side (a canal's factory
// strike shows the port) and the explosion area (left, top, right, bottom).
const char* strike_picture(int kind, int side, bool canal);
RECT strike_explosion_area(int kind, int side, bool canal);

// A hit on dock d of a shipyard: a hull there loses 5 of its work counter
// (5 or less: 0); at 0 it is lost (state 4 in the side's ship table, one
// merchant ship fewer for slots from 950 on) and the dock freed. True when
// a hull was lost. A free dock takes nothing.
bool shipyard_dock_hit(DOCK_DATA& yard, int d, int side);

// The search planes' attack screen opens only when an entry that is not
// empty carries a weapon.
bool search_attack_possible(int side, int n, const AF_MEMBER* members);

// After a factory strike's closing message: the production lines' planned
// output recomputed.
void factory_strike_after();
// The trim of the Japanese aircraft plant whose home base (82 navy, 129
// army) was bombed: random lines lose one output each until their sum is
// within the base's capability; then the plant's development capacity is
// recomputed. Nothing in scenario kind 2 or for another base.
void ac_plant_trim(int base);

// A whole base strike fought without a screen: the set-up and the plant
// trim (the transcripts and the innings' tests).
void base_strike_fight(int kind, int formation, int base, int side, BattleView& view);

// ---- search planes against a submarine fleet ---------------------------------------

// The attack of the n search-plane members of `side` on submarine fleet sf
// of the other side: its single sunk list cleared, the bombs dropped.
void search_attack_fight(int side, int n, AF_MEMBER* members, int sf, BattleView& view);
