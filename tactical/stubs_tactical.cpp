// Stand-ins until the tactical battle window is built: no battle is fought
// in a window. tac_game_run keeps the last record it was offered so that
// tests can read what the openers wrote.
#include "stubs_tactical.h"

#include <cstring>

namespace {
TAC_LAUNCH g_last_launch{};
int g_launch_calls = 0;
}  // namespace

int tac_game_run(HWND, TAC_LAUNCH* launch) {
  ++g_launch_calls;
  if (launch) std::memcpy(&g_last_launch, launch, sizeof g_last_launch);
  return 0;
}

// The tactical scenario list until the tactical window is built: no
// tactical scenario is installed.
INT_PTR WindowTacScnSel(HWND owner, int* scenario, int* resume) {
  if (scenario) *scenario = -1;
  if (resume) *resume = 0;
  MessageBoxA(owner, "シナリオが見つかりません", "ERROR", MB_OK);
  return 0;
}

const TAC_LAUNCH& tac_last_launch() { return g_last_launch; }
int tac_launch_calls() { return g_launch_calls; }
void tac_launch_record_reset() {
  g_last_launch = TAC_LAUNCH{};
  g_launch_calls = 0;
}
