// The fleet inning, the second inning of a phase: twelve steps of one hour
// of sea time each. In every step submarine fleets look for enemy fleets
// and attack, task forces, transport fleets and submarine fleets of both
// sides move along their waypoints or follow a pursued fleet, typhoons and
// shallow water stop or damage them, the sighting of fleets is brought up
// to date, the map is redrawn, and enemy task forces that meet fight a
// fleet battle.
//
// A pair of units makes contact at most once a turn: the contact flags of
// the fleets are cleared only by the turn advance. A task force is asked
// about (or damaged by) a typhoon at most once an inning. The player
// answers the questions; the computer side decides through its inning
// decisions and is told nothing.
#pragma once

#include "innings.h"  // fleet_inning
#include "records.h"

// Meeting distance of fleets and of a submarine fleet and its prey: an enemy
// at this distance or nearer is met.
constexpr int FLEET_CONTACT_RANGE = 50;

// The first enemy fleet 0-29 (index order) that exists, lies at sea, has
// no contact flag for this submarine fleet yet and lies within the meeting
// distance; -1 when none, or when the submarine fleet does not exist or
// lies in port.
int sf_contact_chk(int sf, int side);
// The first enemy fleet 0-29 that a task force of `side` meets: both at
// sea, both in weather that allows a fleet battle (with the weather rule on:
// clear, rain, squall or snow), within the meeting distance. -1 when none,
// or when the task force does not exist or lies in port.
int fleet_btl_chk(int tf, int side);

// The player's submarine fleet chooses its target among the enemy fleet's
// ships: its priority becomes 255, then the ship-target dialog's choice
// unless it was cancelled. Returns the dialog's result (-1 cancelled).
int sf_target_prompt(int sf, int enemy_tf);
// The player's task force meeting an enemy: the engagement dialog sets its
// stance and engagement target.
void tf_engage_prompt(int tf);
// The name of a battle stance (6 "積極戦", 7 "消極戦", 8 "退避戦") copied into
// `text`; any other stance leaves the text as it is.
void btl_stance_name_get(int stance, char* text);
