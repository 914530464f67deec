// One tactical battle: the data blocks with the map model over them, the
// two views' geometry, the controller, the launch copy, the step clock, the
// end flags and the strength sums. tac_session_reset() puts all of it back
// in one call. The option bytes and the progress byte live across battles
// in TacProgram.
#pragma once

#include <cstdint>
#include <string>

#include "tac_control.h"
#include "tac_map.h"
#include "tac_records.h"
#include "tac_view.h"

// What a combat shows for one side: the strengths over the sub-units that
// had strength before, and the category the first of them fired at.
struct TacCombatSide {
  std::uint16_t unit;
  std::uint16_t type;
  std::int16_t x, y;
  int before, after;
  std::uint8_t category;  // 255 none
};

// The battle window's hooks. The defaults do nothing, so a headless battle
// runs without a screen; the transcript is one line per decision, engagement,
// launch, torpedo hit, escape and end.
class TacEvents {
 public:
  virtual ~TacEvents() = default;
  virtual void combat(const TacCombatSide& attacker, const TacCombatSide& defender) {
    (void)attacker;
    (void)defender;
  }
  virtual void follow(std::uint16_t cell) { (void)cell; }
  virtual void line(const std::string& text) { (void)text; }
};

// End flags of a battle.
enum TacEndFlag : unsigned {
  EF_JP_GONE = 1, EF_AL_GONE = 2, EF_TIME = 4, EF_INTERRUPT = 8, EF_STALEMATE = 0x10,
  EF_JP_ESCAPED = 0x20, EF_SKIP = 0x40
};

struct TacProgram {
  // 0 spare, 1 speed index 0-2, 2 hex-grid switch, 3 strength-bar switch.
  std::uint8_t option[4] = {0, 1, 0, 1};
  std::uint8_t progress = 0;  // the highest unlocked scenario
  void reset() { *this = TacProgram{}; }
};
TacProgram& tac_program();

struct TacSession {
  TacMap map;
  TacMapView view;       // the main view (968 x 552 at 28, 204)
  TacMiniMap mini;       // 192 x 192 at 4, 4
  TacController ctl;
  TAC_LAUNCH launch{};
  TAC_CLOCK clock{};
  std::uint16_t end_flags = 0;
  std::int32_t strength[2] = {0, 0};  // Allied strength at the start, at the end
  int force_ratio = 100;
  int run_mode = 0;
  bool paused = false;
  TacEvents* events = nullptr;

  // Frees the blocks and puts every member back as at construction.
  void reset();
  TacEvents& ev();
};
TacSession& tac_session();
inline void tac_session_reset() { tac_session().reset(); }
// A transcript line through the session's events.
void tac_note(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The cell under the centre of a unit's hex, 0xFFFF off the map.
std::uint16_t tac_unit_cell(const TAC_UNIT& u);
// Puts a unit on a cell: the occupant (not for torpedoes) and the unit's
// map-pixel position (255/255 off the map). The old cell keeps its occupant.
void tac_place_unit(TAC_UNIT& u, std::uint16_t cell);
