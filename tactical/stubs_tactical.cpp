// Stand-ins until the scenario flow of the tactical game is built: the
// briefing before a scenario shows nothing, and the scenario list finds no
// tactical scenario.
#include "tac_window.h"

int tac_intro_show(HWND, TAC_LAUNCH*) { return 0; }

INT_PTR WindowTacScnSel(HWND owner, int* scenario, int* resume) {
  if (scenario) *scenario = -1;
  if (resume) *resume = 0;
  MessageBoxA(owner, "シナリオが見つかりません", "ERROR", MB_OK);
  return 0;
}
