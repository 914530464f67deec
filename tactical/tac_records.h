// The records of the tactical battle game. The map file and the suspend file
// are these blocks as they lie in memory, so every layout is packed,
// little-endian and asserted to the byte. Bit fields are reached through the
// helpers below, never through C++ bit-fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bits.h"
#include "records.h"
#include "tac_launch.h"

constexpr int TAC_GRID = 48;                 // the arrays hold 48 x 48 cells
constexpr int TAC_CELLS = TAC_GRID * TAC_GRID;
constexpr int TAC_INSTALL_MAX = 32;
constexpr int TAC_UNIT_MAX = 1550;           // records of the unit table
constexpr int TAC_UNIT_PLAY = 200;           // slots 0-199 take part in play
constexpr int TAC_SUB_MAX = 6;               // sub-unit slots of a unit
constexpr int TAC_AIR_TMPL = 200;            // TacAir.dat: 100 Japanese, 100 Allied
constexpr int TAC_SHIP_TMPL = 180;           // TacShipClas.dat: 90 + 90
constexpr int TAC_SUBM_TMPL = 60;            // TacSubmClas.dat: 30 + 30
constexpr int TAC_QUEUE = TAC_CELLS;         // the search queue holds every cell once
constexpr std::uint16_t TAC_NO_CELL = 0xFFFF;
constexpr int TAC_MAP_FORMAT = 100;

// Kind bits: the high byte of a unit's type word.
enum TacKind : unsigned {
  TK_MARKER = 0x01, TK_AIR = 0x02, TK_SHIP = 0x04, TK_SUBM = 0x08, TK_TORPEDO = 0x20
};
// Order states and order flags of a unit.
enum TacOrderState : int { OS_IDLE = 0, OS_WAIT = 1, OS_MOVE = 2, OS_ATTACK = 3, OS_LAUNCH = 4, OS_ESCAPE = 5 };
enum TacOrderFlag : unsigned { OF_WAIT = 1, OF_ATTACK = 4, OF_LAUNCH = 8, OF_ESCAPE = 16 };
// Bits of the state byte (+770), below the move type.
enum TacStateBit : unsigned { SB_GONE = 1, SB_AUTO = 2, SB_HOLD = 4, SB_SELECTED = 8 };

constexpr std::uint16_t tac_pack(int x, int y) {
  return static_cast<std::uint16_t>((x & 0xFF) | (y & 0xFF) << 8);
}
constexpr int tac_cx(std::uint16_t cell) { return cell & 0xFF; }
constexpr int tac_cy(std::uint16_t cell) { return cell >> 8; }

#pragma pack(push, 1)

// One weapon of a sub-unit, against one target category.
struct TAC_WEAPON {
  u16 power;       // 0 = no such weapon
  u8 accuracy;     // per cent
  u8 reach;        // cells
  u16 uses;
  u8 reload;       // steps
  u8 countdown;    // set in play
  u8 carried8[14];
};

// A unit template of the three template files, and the sub-unit slot of a
// unit that is a copy of one.
struct TAC_SLOT {
  i16 unit;          // campaign unit index
  i16 member;        // formation member of an air group
  i16 index;         // aircraft type or ship index; -1 an empty slot
  u16 strength;      // strength now (of one aircraft / an undamaged ship in a template)
  u16 defence[4];    // against target categories 0-3
  u8 move_interval;
  TAC_WEAPON weapon[4];
  u16 sunk_sel;      // bit value 0x400: the side's own sunk list
  u16 full;          // strength at full
  u8 sound[4];       // effect sound per target category
  u16 one;           // strength of one aircraft
  u8 carried115[4];
};

struct TAC_UNIT {
  u16 sprite;
  char name[21];
  u16 type;          // 0 free; high byte the kind bits
  u16 self;          // own slot number
  u8 skill;          // crew skill level 0-3 of an air group
  u8 crew;           // crew group of an air group; ship type of a ship (13 submarines)
  u8 move_interval;
  u8 move_count;
  u8 order_state;
  u8 carried32;
  u8 side_word;      // bit 0 side, 1-3 facing, 4-7 drawing layer
  i16 x;             // cell in the map file, map pixels once placed; 255 not placed
  i16 y;
  u16 hold_x;
  u16 hold_y;
  u16 dest_x;
  u16 dest_y;
  i16 target;
  u16 order_flags;
  TAC_SLOT slot[TAC_SUB_MAX];
  u32 link;          // run-time drawing link: always 0 here
  u16 force_word;    // 0-1 role, 2-5 stance, 6-15 target-priority code
  u8 state;          // SB_* bits, 4-7 move type
  i16 launch_x;
  i16 launch_y;
  i16 retarget;      // -1 none
  u16 start_strength[TAC_SUB_MAX];  // each slot's strength when the battle began
  u8 carried789[36];

  unsigned kind() const { return type >> 8; }
  int side() const { return side_word & 1; }
  MODEL_BITS(facing, side_word, 1, 3)
  MODEL_BITS(layer, side_word, 4, 4)
  MODEL_BITS(move_type, state, 4, 4)
  MODEL_BITS(role, force_word, 0, 2)
  MODEL_BITS(stance, force_word, 2, 4)
  MODEL_BITS(code, force_word, 6, 10)
  void set_side(int s) { side_word = static_cast<u8>((side_word & ~1u) | (s & 1)); }
};

// Block 0: the battle header.
struct TAC_HEADER {
  char title[24];
  char desc[3][50];   // three description lines (the third ends at byte 173)
  u8 size_index;      // 0: 32 x 32 cells, 1: 48 x 48
  u8 scn_no;          // 200 after a reset
  u8 fill;            // installations of strength 0 get 255 at build
  u8 carried177[9];
};

// Block 1: an installation.
struct TAC_INSTALL {
  u8 kind;            // 0 airfield, 1 port, 2 factory, 3 defences; 255 not in use
  u8 owner;           // 1 Japanese, 2 Allied, 0 none
  u16 cell;
  u8 strength;
};

// Block 2: a terrain cell.
struct TAC_CELL {
  u8 kind;
  u8 carried1[4];
  u8 attr5;
  u8 attr6;
  u8 sea;             // not 0 where ships may go
  u8 area;
  u8 carried9[7];
};

// Block 3: an occupancy cell, rebuilt from the other blocks.
struct TAC_OCC {
  i16 install;        // -1 none
  i16 occupant;       // unit slot, -1 none
  u16 marks;          // 1 in range, 2 on the route
  u8 carried6[10];
};

// One entry of TacOneShip.dat.
struct TAC_ONESHIP {
  char name[21];
  u16 bits;           // kind 0-2, class 3-9
};

// The step clock.
struct TAC_CLOCK {
  i16 ticks_per_step;
  i16 step_limit;
  i16 tick_count;
  i16 step_count;
};

// A map file ".ddm": the file head, then blocks 0, 2, 1 and 4.
struct TAC_MAP_FILE {
  u16 format;         // 100
  u8 head[14];
  TAC_HEADER header;
  TAC_CELL cell[TAC_CELLS];
  TAC_INSTALL install[TAC_INSTALL_MAX];
  TAC_UNIT unit[TAC_UNIT_MAX];
};

// The suspend file "save/000.dat".
struct TAC_SUSPEND_FILE {
  u8 option[4];
  TAC_CLOCK clock;
  TAC_LAUNCH launch;
  TAC_HEADER header;
  TAC_INSTALL install[TAC_INSTALL_MAX];
  TAC_CELL cell[TAC_CELLS];
  TAC_OCC occ[TAC_CELLS];
  TAC_UNIT unit[TAC_UNIT_MAX];
};

// The cell information that the map model fills for callers.
struct TAC_CELL_INFO {
  u8 x;
  u8 y;
  u8 kind;
  u8 attr5;
  u8 install_kind;
  u8 install_owner;
  u8 attr6;
  i16 install;
  i16 occupant;
  u8 occupant_side;
};

// One entry of the movement search grid.
struct TAC_MOVE_CELL {
  u8 sea;             // 5 water
  u8 cost;            // entry cost; 0 and 255 impassable
  u8 state;           // 0 free, 1 queued, 2 enemy, 3 friend
  u16 total;          // accumulated cost, 0xFFFF unreached
};

#pragma pack(pop)

#define TAC_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)
static_assert(sizeof(TAC_WEAPON) == 22);
static_assert(sizeof(TAC_SLOT) == 119);
TAC_AT(TAC_SLOT, strength, 6);
TAC_AT(TAC_SLOT, defence, 8);
TAC_AT(TAC_SLOT, move_interval, 16);
TAC_AT(TAC_SLOT, weapon, 17);
TAC_AT(TAC_SLOT, sunk_sel, 105);
TAC_AT(TAC_SLOT, full, 107);
TAC_AT(TAC_SLOT, sound, 109);
TAC_AT(TAC_SLOT, one, 113);
static_assert(sizeof(TAC_UNIT) == 825);
TAC_AT(TAC_UNIT, name, 2);
TAC_AT(TAC_UNIT, type, 23);
TAC_AT(TAC_UNIT, self, 25);
TAC_AT(TAC_UNIT, skill, 27);
TAC_AT(TAC_UNIT, move_interval, 29);
TAC_AT(TAC_UNIT, order_state, 31);
TAC_AT(TAC_UNIT, side_word, 33);
TAC_AT(TAC_UNIT, x, 34);
TAC_AT(TAC_UNIT, y, 36);
TAC_AT(TAC_UNIT, hold_x, 38);
TAC_AT(TAC_UNIT, dest_x, 42);
TAC_AT(TAC_UNIT, target, 46);
TAC_AT(TAC_UNIT, order_flags, 48);
TAC_AT(TAC_UNIT, slot, 50);
TAC_AT(TAC_UNIT, link, 764);
TAC_AT(TAC_UNIT, force_word, 768);
TAC_AT(TAC_UNIT, state, 770);
TAC_AT(TAC_UNIT, launch_x, 771);
TAC_AT(TAC_UNIT, launch_y, 773);
TAC_AT(TAC_UNIT, retarget, 775);
TAC_AT(TAC_UNIT, start_strength, 777);
static_assert(sizeof(TAC_HEADER) == 186);
TAC_AT(TAC_HEADER, desc, 24);
TAC_AT(TAC_HEADER, size_index, 174);
TAC_AT(TAC_HEADER, scn_no, 175);
TAC_AT(TAC_HEADER, fill, 176);
static_assert(sizeof(TAC_INSTALL) == 5);
TAC_AT(TAC_INSTALL, cell, 2);
TAC_AT(TAC_INSTALL, strength, 4);
static_assert(sizeof(TAC_CELL) == 16);
TAC_AT(TAC_CELL, attr5, 5);
TAC_AT(TAC_CELL, sea, 7);
TAC_AT(TAC_CELL, area, 8);
static_assert(sizeof(TAC_OCC) == 16);
TAC_AT(TAC_OCC, occupant, 2);
TAC_AT(TAC_OCC, marks, 4);
static_assert(sizeof(TAC_ONESHIP) == 23);
static_assert(sizeof(TAC_CLOCK) == 8);
static_assert(sizeof(TAC_MAP_FILE) == 1315976);
TAC_AT(TAC_MAP_FILE, header, 16);
TAC_AT(TAC_MAP_FILE, cell, 202);
TAC_AT(TAC_MAP_FILE, install, 37066);
TAC_AT(TAC_MAP_FILE, unit, 37226);
static_assert(sizeof(TAC_SUSPEND_FILE) == 1352938);
TAC_AT(TAC_SUSPEND_FILE, clock, 4);
TAC_AT(TAC_SUSPEND_FILE, launch, 12);
TAC_AT(TAC_SUSPEND_FILE, header, 114);
TAC_AT(TAC_SUSPEND_FILE, install, 300);
TAC_AT(TAC_SUSPEND_FILE, cell, 460);
TAC_AT(TAC_SUSPEND_FILE, occ, 37324);
TAC_AT(TAC_SUSPEND_FILE, unit, 74188);
static_assert(sizeof(TAC_MOVE_CELL) == 5);
#undef TAC_AT
