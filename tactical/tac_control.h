// TacController runs the battle: each game step it counts reloads down, lets
// every automatic unit decide, and carries out every unit's order: moving a
// cell along its route, firing, launching torpedoes, escaping. It holds the
// combat rules (engagements, target choice) and counts the end condition.
#pragma once

#include <cstdint>

#include "tac_move.h"
#include "tac_records.h"

// One sub-unit in an engagement.
struct TAC_ENGAGE_ENTRY {
  std::int16_t cls;          // -1 an empty slot
  std::uint16_t n;           // elements
  std::uint16_t before, after;
  std::uint8_t skill;
  std::uint16_t uses[4];     // carried in 16 bits through the engagement
  std::uint8_t reload[4];
  std::uint8_t chosen;       // category fired at, 255 none
  std::uint8_t accuracy;
  std::uint16_t power;
  std::uint16_t defence;     // against the opponent's category
};

struct TAC_ENGAGE {
  std::uint16_t att;
  std::uint8_t att_mt;
  TAC_ENGAGE_ENTRY a[TAC_SUB_MAX];
  std::uint16_t def;
  std::uint8_t def_mt;
  TAC_ENGAGE_ENTRY d[TAC_SUB_MAX];
  std::uint16_t distance;
  std::uint16_t launch_distance;
  std::uint8_t kind;         // 0 attack, 3 torpedo hit
};

double tac_hit_chance(int accuracy, int skill, int distance, int move_type, int n);
int tac_defence_value(int defence, int skill, int move_type, int n);
int tac_rand_scale(int x);

class TacController {
 public:
  TacController();

  TacMoveRange range;

  void SetUp(bool reset_orders);
  int Step();
  // Pause bits by value: 2 a map drag, 4 a unit selection.
  void SetPause(int bits, bool on);
  int PauseBits() const { return pause_; }
  void EndBattle();
  // EndBattle, and every unit but the torpedoes loses its target: the skip
  // of a campaign battle.
  void Skip();
  int EndCount();
  void ViewFollow(std::uint16_t cell);
  bool ended() const { return ended_ != 0; }
  int current() const { return current_; }

  // Automatic control.
  void Decide(TAC_UNIT& u);
  void Execute(TAC_UNIT& u);
  void OrderArrived(TAC_UNIT& u);
  int AttackClassByIndex(int unit, int target);
  int AutoAttack(TAC_UNIT& u);
  int AutoTorpedo(TAC_UNIT& u);
  int ApproachThreat(TAC_UNIT& u, bool check_only);
  int AutoEscape(TAC_UNIT& u);

  // Orders and weapons.
  int TargetValid(const TAC_UNIT& u);
  int TryStep(TAC_UNIT& u, std::uint16_t goal, TacStep step);
  void MoveStep(TAC_UNIT& u);
  int OnBorder(const TAC_UNIT& u);
  void LeaveMap(TAC_UNIT& u);
  int CanLaunch(const TAC_UNIT& u);
  int LaunchTorpedo(TAC_UNIT& u);
  void TorpedoHit(TAC_UNIT& t);

  // Combat.
  int Attack(TAC_UNIT& u, int kind);
  int AttackClass(const TAC_UNIT& u, const TAC_UNIT& other);
  int ExpectedDamage(const TAC_UNIT& u, const TAC_UNIT& other);
  int IsTargeted(const TAC_UNIT& u);
  std::uint16_t ChooseTarget(const TAC_UNIT& u);
  std::uint16_t NearestTargetInReach(const TAC_UNIT& u);

  // The engagement steps, for tests.
  static bool Build(TAC_ENGAGE& e, const TAC_UNIT& att, const TAC_UNIT& def, int range, int mode, int kind);
  static int Resolve(TAC_ENGAGE& e, bool estimate);
  static void Apply(const TAC_ENGAGE& e);

  void reset();

 private:
  std::uint16_t current_ = 0xFFFF;
  int pause_ = 0;
  int ended_ = 0;
};
