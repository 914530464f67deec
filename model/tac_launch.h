// The record with which a campaign battle or the title menu starts the
// tactical game. The battle openers fill it on their stack and pass it by
// address; the tactical game keeps a copy, fills in the entry directions and
// force names, and stores it whole in its suspend file, so its layout is
// fixed to the byte.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One of the two forces of a tactical battle.
struct TAC_LAUNCH_FORCE {
  int32_t side;         // 0 Japan, 1 the Allies
  int32_t unit;         // air formation, task force, submarine fleet or base, by kind
  int32_t entry_dir;    // written by the tactical game from the two positions
  int32_t ordinal;      // 0 in force A, 1 in force B
  int32_t stance;       // 6 from the openers; kind 3 takes the fleets' stances
  int32_t attack_code;  // what the force goes for (codes of the launch table)
  char name[21];        // written by the tactical game
};

struct TAC_LAUNCH {
  // 0 tactical scenario, 1 air attack on a fleet, 2 submarine fleet against a
  // task force, 3 task force against task force, 4 air strike on a base (the
  // tactical game refuses it), 5 interception, 6 resume a suspended game.
  int32_t kind;
  int32_t map_no;      // campaign battle map "tactics/map/%03d.ddm", or scenario number
  int32_t map_switch;  // 0: use map 0 instead of map_no
  TAC_LAUNCH_FORCE force_a;
  TAC_LAUNCH_FORCE force_b;
};

#pragma pack(pop)

static_assert(sizeof(TAC_LAUNCH_FORCE) == 45);
static_assert(offsetof(TAC_LAUNCH_FORCE, side) == 0);
static_assert(offsetof(TAC_LAUNCH_FORCE, unit) == 4);
static_assert(offsetof(TAC_LAUNCH_FORCE, entry_dir) == 8);
static_assert(offsetof(TAC_LAUNCH_FORCE, ordinal) == 12);
static_assert(offsetof(TAC_LAUNCH_FORCE, stance) == 16);
static_assert(offsetof(TAC_LAUNCH_FORCE, attack_code) == 20);
static_assert(offsetof(TAC_LAUNCH_FORCE, name) == 24);
static_assert(sizeof(TAC_LAUNCH) == 102);
static_assert(offsetof(TAC_LAUNCH, kind) == 0);
static_assert(offsetof(TAC_LAUNCH, map_no) == 4);
static_assert(offsetof(TAC_LAUNCH, map_switch) == 8);
static_assert(offsetof(TAC_LAUNCH, force_a) == 12);
static_assert(offsetof(TAC_LAUNCH, force_b) == 57);
