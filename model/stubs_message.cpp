// Stand-in until the framework's message window exists: the full version
// draws the text on the dialog background with an OK button and closes
// itself after a while when timed messages are on. Here the text goes to a
// plain message box, answered at once.
#include "stubs_message.h"

int WindowMessage(const char* text, int multi_line, int caption_flag, const char* caption,
                  HWND owner) {
  (void)multi_line;
  (void)caption_flag;
  MessageBoxA(owner, text, caption, MB_OK);
  return 1;
}
