// Stand-in until the framework's movie player exists: no movie plays.
#include "stubs_framework_dialogs.h"

int play_movie(HWND, int, int, int, int, const char* name, int) {
  return name && *name ? 0 : -1;
}
