// Short sprite animations of the tactical map (explosions, the blinking
// unit markers) in up to 500 slots, and the effect of one exchange of fire:
// for the attacker and the defender a timed script of sound cues and
// animations, played while the game waits.
#pragma once

#include <cstdint>

#include "tac_session.h"

class kvCSurface;
class IDirectDraw7;

// One step of a frame sequence: frame row (255 nothing), the command after
// it (1 next, 2 finish, 3 hold, any other value: jump to that step) and its
// duration in ticks.
struct TacAnimStep {
  std::uint8_t row;
  std::uint8_t command;
  std::uint16_t duration;
};
enum : std::uint8_t { TA_NEXT = 1, TA_FINISH = 2, TA_HOLD = 3 };

// The sequences: the explosion (rows 0-7, no wait), the effect's blink, and
// the selection marker's loop over rows 0-4.
extern const TacAnimStep tac_seq_explode[8];
extern const TacAnimStep tac_seq_blink[6];
extern const TacAnimStep tac_seq_marker[5];

enum TacAnimId { TAN_EXPLODE_1 = 0, TAN_EXPLODE_2 = 1, TAN_SELECT = 2, TAN_BATTLE = 3, TAN_FREE = 4 };

struct TacAnimDef {
  const char* file;
  std::int16_t width, height;
  std::uint16_t frames;
  kvCSurface* bitmap;
};

struct TacAnimSlot {
  std::uint16_t def = TAN_FREE;
  const TacAnimStep* seq = nullptr;
  std::uint16_t tick = 0;
  std::uint8_t step = 0;
  std::int16_t x = 0, y = 0;
  std::int16_t width = 0, height = 0;
  std::uint8_t reserved = 0;
};

class TacAnime {
 public:
  static constexpr int kSlots = 500;
  TacAnimDef def[4];

  TacAnime();
  ~TacAnime() { FreeBitmaps(); }
  TacAnime(const TacAnime&) = delete;
  TacAnime& operator=(const TacAnime&) = delete;

  // "tactics/<file>" of each definition, keyed by magenta. False when one
  // is missing (the others stay loaded).
  bool LoadBitmaps(IDirectDraw7* dd);
  void FreeBitmaps();
  void ResetAll();
  // Starts an animation in a free slot that nobody reserved; -1 when none.
  int Start(int id, const TacAnimStep* seq, int x, int y);
  // Starts it in a given slot (reserved or not).
  void StartIn(int slot, int id, const TacAnimStep* seq, int x, int y);
  void Stop(int slot) { slot_[slot].def = TAN_FREE; }
  void Step(int slot);
  void Draw(int slot, kvCSurface* target);
  void StepAndDrawAll(kvCSurface* target);
  // Reserves up to `count` free unreserved slots into `list`; the number taken.
  int Reserve(int* list, int count);
  void Unreserve(const int* list, int count);
  // The first free slot of the list, -1 when all are busy.
  int FirstFree(const int* list, int count) const;
  TacAnimSlot& slot(int i) { return slot_[i]; }
  const TacAnimSlot& slot(int i) const { return slot_[i]; }
  // The frame row that a slot shows now, 255 none (free, or a blank step).
  int Row(int i) const;

 private:
  TacAnimSlot slot_[kSlots];
};
TacAnime& tac_anime();

// What the effect player asks of the battle window.
class TacEffectHost {
 public:
  virtual ~TacEffectHost() = default;
  virtual int run_mode() const = 0;
  virtual void set_run_mode(int mode) = 0;
  virtual void show_unit(int slot) = 0;   // -1 clears the panel
  virtual void highlight(int slot) = 0;   // -1 clears the list
  virtual void frame() = 0;               // the window draws one frame
  virtual void pump(int ms) = 0;          // window messages for that long
  virtual void sound(int id) = 0;
  virtual bool effects_on() const = 0;
};

struct TacScriptEntry {
  std::uint8_t command;  // 0 end, 1 sound, 2 animation, 3 finish
  std::uint16_t arg;
  std::uint16_t time;
  const TacAnimStep* seq;
};
enum : std::uint8_t { TSC_END = 0, TSC_SOUND = 1, TSC_ANIM = 2, TSC_FINISH = 3 };
// The three scripts: unharmed, damaged, destroyed.
extern const TacScriptEntry tac_script[3][9];

struct TacPlayer {
  std::uint8_t state = 10;  // 0 running, 10 free
  std::uint16_t tick = 0;
  TacScriptEntry script[9] = {};
  std::int16_t x = 0, y = 0;
  std::int32_t split = 0, delay = 0;
};

class TacEffect {
 public:
  static constexpr int kReserved = 50;
  TacPlayer player[10];
  TacPlayer* attacker = nullptr;
  TacPlayer* defender = nullptr;

  // Reserves the animation slots; false when fewer than 50 were free.
  bool Init();
  void Release();
  // Stages the exchange and plays it to its end.
  void Start(TacEffectHost& host, const TacCombatSide& att, const TacCombatSide& def);
  // Prepares the players only (the loop of Start runs them).
  void Prepare(const TacCombatSide& att, const TacCombatSide& def);
  // One tick of both players; true while either runs.
  bool StepBoth(TacEffectHost* host);
  int reserved_count() const { return reserved_n_; }

 private:
  bool StepPlayer(TacPlayer* p, TacEffectHost* host);
  int reserved_[kReserved] = {};
  int reserved_n_ = 0;
};
TacEffect& tac_effect();
