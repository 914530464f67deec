// The endings every production screen and choice list answers alike: its
// closing buttons and the close box end it as closed with its result set,
// and the picture is kept on destroy.
#pragma once

#include <initializer_list>

#include "dlg_common.h"
#include "dlg_kit.h"

// Owner-drawn buttons and WM_PAINT of `picture`; the buttons `closers` (the
// cancel key among them) and the close box ending the screen as closed with
// *result set to `closed`; on WM_DESTROY the picture kept in `place`. True
// when the message was one of them (any other command is left to the
// screen).
inline bool production_screen_message(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, ClsPictureDlg& picture,
                                      DlgPlaceMemory& place, std::initializer_list<int> closers, int* result,
                                      int closed) {
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam) != FALSE;
    case WM_PAINT: picture.Paint(); return true;
    case WM_COMMAND:
      for (int id : closers)
        if (LOWORD(wparam) == id) {
          *result = closed;
          dlg_end_closed(h);
          return true;
        }
      return false;
    case WM_CLOSE:
      *result = closed;
      dlg_end_closed(h);
      return true;
    case WM_DESTROY: picture.Close(&place); return true;
    default: return false;
  }
}
