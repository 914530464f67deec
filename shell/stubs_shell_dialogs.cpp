// Stand-ins until the shell's screens exist: each notes its call; save and
// load answer what a test set (nothing saved or loaded by default).
#include "stubs_shell_dialogs.h"

#include "stub_calls.h"

SHELL_DIALOG_STUB& shell_dialog_stub() {
  static SHELL_DIALOG_STUB stub;
  return stub;
}

int WindowSaveGame(HWND) {
  stub_call("WindowSaveGame");
  return shell_dialog_stub().save;
}
int WindowLoadGame(HWND) {
  stub_call("WindowLoadGame");
  return shell_dialog_stub().load;
}
int WindowSystem(HWND, int) {
  stub_call("WindowSystem");
  return 0;
}
int WindowBGMSEL(HWND, i16*) {
  stub_call("WindowBGMSEL");
  return 0;
}
