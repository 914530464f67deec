// What the common dialogs (message window, narration, yes/no question,
// number and name input) share: their owner, their size from the picture
// and the frame, the caption bar that can be taken away, the white text on
// the picture, the self-closing rule of the timed messages and the voice
// clips of the message windows.
#pragma once

#include <string>

#include "dlg_back.h"
#include "kv_control.h"
#include "platform/win32.h"

// The text an open common dialog shows: the message, the narration's text,
// the question, or the name being edited. Null for any other window. Tests
// and tools read it; it lives as long as the dialog.
const char* common_dialog_text(HWND dialog);
void common_dialog_text_set(HWND dialog, const char* text);

// WM_DRAWITEM of a procedure dialog: the item's control object draws it
// (the dialog keeps its own procedure, so nothing else forwards it). TRUE
// when an object drew.
BOOL dlg_draw_item(HWND dialog, LPARAM lparam);
// The messages a dialog drawn on its background picture answers alike:
// WM_PAINT (the picture at 0, 0), WM_DRAWITEM (its bitmap buttons), and
// WM_CTLCOLORBTN and WM_CTLCOLORSTATIC (transparent, drawn with no brush,
// so the picture shows through). True with the answer in *result when the
// message was one of them.
bool dlg_back_message(HWND dialog, ClsDlgBack& back, UINT msg, WPARAM wparam, LPARAM lparam, INT_PTR* result);

// The owner when the caller gave none: the active window, else the main
// screen (which is null while no campaign runs).
HWND dlg_owner_active_or_main(HWND owner);

// Window size minus client size.
SIZE dlg_frame_extra(HWND dialog);
// Loads "<picture>" of the picture folder into `back`: the window size the
// picture asks for, the picture plus the frame `dialog` has now.
SIZE dlg_back_load(HWND dialog, ClsDlgBack& back, const char* picture);
// The text metrics of font_16 on the window's device context.
TEXTMETRICA dlg_font16_metrics(HWND window);

// A control's place: top-left corner and size.
struct CTRL_RECT {
  int x;
  int y;
  int width;
  int height;
};
// MoveWindow with the rectangle's four values.
void ctrl_rect_move(HWND window, const CTRL_RECT& rect, BOOL repaint);
// Takes the caption bar off (WS_CAPTION cleared; the dialog frame stays).
void dlg_remove_caption(HWND dialog);
// Moves and sizes the window to the middle of the screen.
void dlg_centre(HWND dialog, int width, int height);
// A bitmap button on item `id` with the strip from the button folder,
// moved to (x, y, w, h). The object deletes itself with its window.
kvCBitmapButton* dlg_bitmap_button(kvCWindow* parent, int id, const char* strip, int x, int y, int w, int h);

// White text in font_14 with word breaks and no prefix processing into the
// rectangle of a device context.
void dlg_text_draw(HDC dc, const char* text, const RECT& rect);
// WM_PAINT of a window whose background shows a text: the picture as
// loaded (no copy of it is taken) and the text over it. Without a picture
// nothing is drawn.
void dlg_paint_back_text(HWND dialog, ClsDlgBack& back, const char* text, const RECT& rect);

// The layer's millisecond clock.
DWORD dlg_now();
// The self-closing rule of the message windows: timed messages on
// (ENV_SETTING +2 is 1), a main screen open, and more than `delay_ms` gone
// since `opened`.
bool dlg_timed_close_due(DWORD opened, DWORD delay_ms);
// The failure box of a timer that cannot be set.
void dlg_timer_failed(HWND dialog);

// The folder of the voice clips, "<folder>Sound\": the program folder's
// when the clip `first` is there, else the second search folder's.
std::string voice_folder(const char* first);
// Whether "<folder><name>.wav" exists.
bool voice_clip_exists(const std::string& folder, const char* name);
// The box for a clip that is missing: "<name>.wavが見つかりません".
void voice_clip_missing(HWND dialog, const char* name);
// Whether the message windows speak: a sound device (the shell's flag) and
// the voice switch (ENV_SETTING +8) on.
bool voice_wanted();
// A clip that could not be played turns sound off: the shell's flag and the
// effects and voice switches (ENV_SETTING +6, +8).
void voice_failed();
