// The damage rule every attack on a ship ends in, the typhoon damage of a
// task force, and the one-line report of a ship hit in a bombing raid.
#pragma once

#include "records.h"

// Durability left in per mille of the full durability (the class size):
// NOW_STEP * 1000 / size, truncated. A class without size gives 0.
int ship_step_permille(int side, int ship);

// Applies the damage rule to a ship whose NOW_STEP has just been lowered:
// it sinks (STATE 4) when it is a merchant ship below 875 per mille or any
// ship below 500; else STATE becomes 3 below 625, 2 below 750, 1 below 875,
// and stays as it was from 875 up. Returns 1 when the ship sank, else 0.
// Removing a sunk ship from its owner is the caller's part.
int ship_damage_rule(int side, int ship);

// A task force entering a typhoon cell: every ship loses one point of
// durability and the damage rule decides; sunk ships are disposed of (the
// player is told of his own), and the walk ends when the fleet is gone.
void tf_typhoon_damage(int tf, int side);

// The report line of a bombed ship, as the report level lets the player
// know an enemy ship; empty when nothing is reported. The buffer holds at
// least 128 bytes.
void ship_hit_text(int side, int ship, char* buffer);
// Shows that line in the message window (nothing when it is empty).
void ship_hit_report(int side, int ship);
