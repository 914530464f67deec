// Stand-ins until the framework's narration and name-input dialogs
// and the movie player exist.
// The full narration draws its text on the message background and plays
// clip T1_nn; the full name input lets the player edit the name. Here both
// go through a plain message box, so that what the player would be told is
// recorded and an OK/Cancel answer decides. No movie plays.
#include "stubs_framework_dialogs.h"

void narration(int number, const char* text, HWND owner) {
  (void)number;
  MessageBoxA(owner, text ? text : "", nullptr, MB_OK);
}

short WindowMojiInp(HWND owner, char* buffer, int width, int max_len) {
  (void)width;
  (void)max_len;
  return MessageBoxA(owner, buffer, "名前入力", MB_OKCANCEL) == IDOK ? 1 : 0;
}

int play_movie(HWND, int, int, int, int, const char* name, int) {
  return name && *name ? 0 : -1;
}
