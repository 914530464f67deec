// Stand-ins for the battle screens the innings open: no screen, no change.
// Each call is only noted in battles_opened().
#include "battle_openers.h"
#include "stubs_battle_openers.h"

std::vector<BattleOpened>& battles_opened() {
  static std::vector<BattleOpened> calls;
  return calls;
}

namespace {

void note(const char* screen, int a, int b, int c) { battles_opened().push_back({screen, a, b, c}); }

}  // namespace

void WindowBAT17(int fleet, int base, int side) { note("WindowBAT17", fleet, base, side); }
void WindowBAT07(int tf, int sf, int sf_side) { note("WindowBAT07", tf, sf, sf_side); }
void WindowBAT08(int a, int b, int side_a) { note("WindowBAT08", a, b, side_a); }
