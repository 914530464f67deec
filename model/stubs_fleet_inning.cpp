// Stand-in until the fleet inning exists: the full version asks through the
// common yes/no dialog on the active window; here a yes/no message box.
#include "stubs_fleet_inning.h"

#include "platform/win32.h"

int gas_short_confirm(int quiet) {
  if (quiet != 0) return -1;
  const int answer = MessageBoxA(nullptr, "ガソリンが不足しています。このまま出港しますか？",
                                 nullptr, MB_YESNO);
  return answer == IDYES ? 0 : -1;
}
