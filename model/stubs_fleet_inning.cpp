// Stand-in until the fleet inning exists: its question goes through the
// common yes/no dialog on the active window, as the full version's does.
#include "stubs_fleet_inning.h"

#include "platform/win32.h"
#include "window_union.h"

int gas_short_confirm(int quiet) {
  if (quiet != 0) return -1;
  const int answer = WindowUNION(GetActiveWindow(), "ガソリンが不足しています。このまま出港しますか？", nullptr, 1);
  return answer == kUnionYes ? 0 : -1;
}
