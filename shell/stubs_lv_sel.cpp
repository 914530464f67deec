// Stand-in until the options dialog exists: the options stay as they are.
#include "stubs_lv_sel.h"

int WindowLvSel(HWND owner, LEVEL_DATA* level, int view_only) {
  (void)owner;
  (void)level;
  (void)view_only;
  return 0;
}
