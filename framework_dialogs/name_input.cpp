/*
 * Runs a modal text dialog and writes an accepted name back into the caller's buffer.
 * WindowMojiInp keeps the parameter record and the dialog state on its stack and hands
 * dlg_run_modal the pointer g_moji, through which the dialog procedure reaches that state.
 * moji_init fills the state on WM_INITDIALOG, and messages arriving earlier are declined. OK leads
 * to moji_decide, which alone writes the buffer, while WM_DESTROY stores the window's place for
 * the next opening.
 */
#include "name_input.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_modal.h"
#include "dlg_picture.h"
#include "kv_control.h"
#include "resource_ids.h"
#include "window_message.h"

namespace {

// The dialog reads at most this many bytes back.
constexpr int kReadMax = 20;

struct MojiState {
  MOJIINP_PARAM* param = nullptr;
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  HWND edit = nullptr;
};
MojiState* g_moji = nullptr;

// Where the dialog was last closed, and in which display mode.
DlgPlaceMemory g_moji_place;

// The two ranges are the lead bytes of CP932. The half-width katakana 0xA1 to 0xDF lie between
// them and count as single bytes.
bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The length of the text cut to `limit` bytes without splitting a
// double-byte character.
std::size_t cut_length(const char* text, std::size_t limit) {
  std::size_t i = 0;
  while (text[i] != '\0') {
    // A lead byte just before the terminator counts as one byte, so the scan cannot step over the
    // end. Three double-byte characters with limit 5 move i through 0, 2 and 4, and 4 is returned
    // because 4 + 2 exceeds 5.
    const std::size_t n = is_lead(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

BOOL moji_init(HWND dialog, MOJIINP_PARAM* param) {
  if (!param || !g_moji) return dlg_param_missing(dialog, "Dlg_moji_inp():WM_INITDIALOG");
  MojiState& st = *g_moji;
  st.param = param;
  common_dialog_text_set(dialog, param->buffer);
  const SIZE size = dlg_back_load(dialog, st.back, "bg_name.bmp");
  fonts_create();
  HFONT font = font_16.GetFont();
  st.edit = GetDlgItem(dialog, IDC_MOJI_EDIT);
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageA(st.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const TEXTMETRICA tm = dlg_font16_metrics(dialog);
  const int w = tm.tmMaxCharWidth;
  const int h = tm.tmHeight;
  const SIZE edit_frame = dlg_frame_extra(st.edit);
  // Two half-width characters share one full-width cell, so the width is halved, rounded up, and
  // one spare cell added. Width 30 with w 16 gives 16 cells, or 256 pixels plus the frame.
  const int edit_w = std::max(edit_frame.cx + w * ((param->width + 1) / 2 + 1), 200);
  MoveWindow(st.edit, w, h, edit_w, edit_frame.cy + h + 4, TRUE);

  g_moji_place.Place(dialog, size);

  st.ref = std::make_unique<kvCWindowRef>(dialog);
  dlg_bitmap_button(st.ref.get(), IDOK, "btn_decision01.bmp", 8, 48, 96, 24);
  dlg_bitmap_button(st.ref.get(), IDCANCEL, "btn_cancel01.bmp", 128, 48, 96, 24);

  // The limit binds typing only, not the SetWindowTextA that follows, and EM_LIMITTEXT takes 0 as
  // its largest length. moji_decide therefore cuts the text again.
  SendMessageA(st.edit, EM_LIMITTEXT, static_cast<WPARAM>(std::max(param->max_len, 0)), 0);
  SetWindowTextA(st.edit, param->buffer ? param->buffer : "");
  SendMessageA(st.edit, EM_SETSEL, 0, -1);
  SetFocus(st.edit);
  // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
  return FALSE;
}

void moji_decide(HWND dialog, MojiState& st) {
  char text[kReadMax + 1] = {};
  GetWindowTextA(st.edit, text, sizeof text);
  if (text[0] == '\0') {
    WindowMessage("名前が設定されていません。", 0, 1, nullptr, dialog);
    return;
  }
  const std::size_t limit = static_cast<std::size_t>(std::clamp(st.param->max_len, 0, kReadMax));
  const std::size_t n = cut_length(text, limit);
  if (st.param->buffer) {
    std::memcpy(st.param->buffer, text, n);
    st.param->buffer[n] = '\0';
  }
  st.param->result = 1;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK Dlg_moji_inp(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return moji_init(dialog, reinterpret_cast<MOJIINP_PARAM*>(lparam));
  if (!g_moji || !g_moji->param) return FALSE;
  MojiState& st = *g_moji;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      st.back.Paint(dialog, 0, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        moji_decide(dialog, st);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        // Escape arrives here too, as does the close box, which default dialog handling turns into
        // IDCANCEL.
        st.param->result = 0;
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: {
      g_moji_place.Remember(dialog);
      st.back.Free();
      common_dialog_text_set(dialog, nullptr);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

short WindowMojiInp(HWND owner, char* buffer, int width, int max_len) {
  MOJIINP_PARAM param{0, buffer, width, max_len};
  MojiState st;
  dlg_run_modal(g_moji, st, IDD_MOJIINP, owner, Dlg_moji_inp, reinterpret_cast<LPARAM>(&param));
  return static_cast<short>(param.result);
}
