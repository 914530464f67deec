// Stand-ins for the battle screens the innings open: no screen, no change.
// Each call is only noted in battles_opened().
#include "battle_openers.h"
#include "stubs_battle_openers.h"

// The list is a function-local static, so it is built on first use and is ready whichever opener
// runs first. The returned reference is to that one list, so a caller can also clear it between
// checks.
std::vector<BattleOpened>& battles_opened() {
  static std::vector<BattleOpened> calls;
  return calls;
}

namespace {

void note(const char* screen, int a, int b, int c, int d = 0) {
  battles_opened().push_back({screen, a, b, c, d});
}

}  // namespace

void WindowBAT06(int formation, int fleet, int side) { note("WindowBAT06", formation, fleet, side); }
void WindowBAT10(int formation, int base, int side) { note("WindowBAT10", formation, base, side); }
void WindowBAT11(int formation, int base, int side) { note("WindowBAT11", formation, base, side); }
void WindowBAT12(int formation, int base, int side) { note("WindowBAT12", formation, base, side); }
void WindowBAT13(int formation, int base, int side) { note("WindowBAT13", formation, base, side); }
void WindowBAT14(int formation, int base, int side) { note("WindowBAT14", formation, base, side); }
// Here the side goes into the fourth field, whereas the three-argument openers put it in the
// third.
void WindowBAT15(int interceptors, int formation, int code, int side) {
  note("WindowBAT15", interceptors, formation, code, side);
}
