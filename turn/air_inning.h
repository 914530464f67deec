// The air inning, the first inning of a phase: every air formation of both
// sides flies step by step along its waypoints until none is airborne. At
// every step each formation may crash in weather its crews cannot fly in,
// be detected by enemy bases and fleets and intercepted, reconnoitre the
// base under it (the player's formations) and attack a base or fleet lying
// exactly under it. Battles are fought by the battle screens; the player
// answers the questions of this inning, the computer side decides through
// its inning decisions.
#pragma once

#include "innings.h"  // air_inning
#include "records.h"

// Kinds of the unit that detected a raid, and of a strike's target.
constexpr int AIR_UNIT_BASE = 0;
constexpr int AIR_UNIT_FLEET = 1;

// Entry (s, k): the enemy formation that formation k of side s intercepts,
// -1 for none. An intercepting formation is not moved and flies no mission
// of its own. Filled with -1 when an inning begins.
extern int af_intercept_tbl[SIDES][AF_MAX];
void air_intercept_clear();

// One step of the inning: the step delay, the move of every airborne
// formation that is not intercepting, the sighting, then weather,
// interception, reconnaissance, attack and the release of interceptors for
// every formation. Returns the number of formations still airborne.
int air_inning_step(HWND window);

// 1 when an enemy base or fleet detects formation k of `side` now, with the
// detector's kind and index; -1 otherwise. Every base and fleet reports at
// most once a phase (its mark is set), and a fleet without carriers
// reports without becoming the detector. The player is told of raids on
// his own bases and fleets.
int enemy_air_chk(int formation, int side, int* kind, int* index);
// The player's interception order after a detection by his base or fleet:
// the new interceptor formation, or -1 (the reason told).
int intercept_prompt(int kind, int index);
// The share of the aircraft the player may send up to intercept:
// (rand() % 6) x 10 + (Japanese radar / 100) x 10 per cent, at most 50.
int intercept_sortie_pct();

// 1 with the target's kind and index when a formation that has not flown
// its mission and carries armed aircraft lies exactly over an enemy base or
// fleet at sea; -1 otherwise (also when the player gives up choosing among
// several). A base target is written into the formation's target word.
int af_attack_target_chk(int formation, int side, int* kind, int* target);
// 1 with the base when the player's formation lies exactly over an Allied
// base before its mission and the player orders its reconnaissance; -1
// otherwise.
int af_recon_chk(int formation, int* base);
// The player's attack order over a fleet or base: 1 to attack (the
// formation's targets set, its mission counted as flown), 0 not.
int af_attack_prompt(int formation, int kind, int target);
