// Air-combat arithmetic: the ratings of an air formation's fighting power
// and strike load, the two loss engines that roll aircraft by aircraft, and
// the anti-aircraft strength of a base.
//
// The battle screens choose the hit chance; the engines draw from the one
// generator in a fixed order (one draw per aircraft, a second one only after
// a hit), so a seeded battle repeats exactly.
#pragma once

#include <functional>
#include <vector>

#include "records.h"

// One row per member entry of the formation, in member order.
struct AIR_LOSS_ROW {
  i32 type;    // -1 for an empty entry
  i32 before;  // aircraft before the combat
  i32 lost;
  i32 equip;   // the member's loadout
};

// Totals of the members of one kind: 0 fighter crews, 1 bomber crews,
// 2 members whose loadout carries a weapon; any other kind gives 0.
int oad_ac_count(int side, int n, const AF_MEMBER* members, int kind);
int af_ac_count(int formation, int kind, int side);

// Fighting power of the formation's members of kind 0 (fighter crews, with
// the crew-skill bonus) or 1 (bomber crews, without); the attack value is
// the one against fighters for flag 0, against bombers otherwise.
int af_air_power(int formation, int kind, int flag, int side);
// The same for one type and four counts by skill class, always with the
// skill bonus: sum of (A + c + 1) * counts[c].
int oad_air_power(int type, int flag, const int counts[4], int side);

// Strike load: weapon value * weapon count * aircraft, over the members
// whose loadout carries a weapon.
int oad_strike_power(int side, int n, const AF_MEMBER* members);
int af_strike_power(int formation, int side);

// Loss engine over a whole formation. Mode 0 and 1 roll the fighter crews
// (first or second defence value with the skill bonus), mode 2 the bomber
// crews and mode 3 the weapon carriers (twice the first defence value). The
// table is replaced by this run's rows. Returns the aircraft lost.
int air_combat_calc(int formation, int hit, int mode, int side, std::vector<AIR_LOSS_ROW>& table);
// The same with a call after every loss, given the member's index (the
// strike screens redraw and play a hit clip there).
using AirLossHook = std::function<void(int member)>;
int air_combat_calc(int formation, int hit, int mode, int side, std::vector<AIR_LOSS_ROW>& table,
                    const AirLossHook& on_loss);
// Loss engine over the engaged counts of the first n members (four per
// member, by skill class; lowered with every loss). Every member takes part;
// flag picks the first (0) or second defence value.
int air_combat_calc_engaged(int formation, int hit, int flag, int n, int engaged[][4], int side,
                            std::vector<AIR_LOSS_ROW>& table);

// Anti-aircraft sum of the ships lying in the base (carriers, warships,
// transports) with their damage-state factors, plus for Japan the task
// forces anchored there.
i16 anchor_aa_get(int base, int side);
// The base's whole anti-aircraft strength: ships and 8 per combat unit,
// times the holder's VT-fuse factor.
i16 bs_aa_get(int base);
