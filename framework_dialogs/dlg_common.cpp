/*
 * Helpers shared by the dialogs: painting over a background picture, measuring and placing
 * windows, making bitmap buttons, timed closing and finding voice clips. A dialog procedure can
 * offer its messages to dlg_back_message first and handle what that declines. The size returned by
 * dlg_back_load is a whole window's size, fit for dlg_centre. The voice helpers share
 * sound_available and the settings: voice_failed clears what voice_wanted tests.
 */
#include "dlg_common.h"

#include <cstdio>
#include <cstring>

#include "dlg_settings.h"
#include "main_window.h"
#include "media_flags.h"
#include "records.h"
#include "res_path.h"

namespace {
constexpr const char* kTextProp = "kvDlgText";
}

const char* common_dialog_text(HWND dialog) {
  if (!dialog || !IsWindow(dialog)) return nullptr;
  return static_cast<const char*>(GetPropA(dialog, kTextProp));
}

// Keeps the pointer itself as a window property, not a copy, so the text must live as long as the
// property. Null removes it.
void common_dialog_text_set(HWND dialog, const char* text) {
  if (!dialog) return;
  if (text) {
    SetPropA(dialog, kTextProp, const_cast<char*>(text));
  } else {
    RemovePropA(dialog, kTextProp);
  }
}

BOOL dlg_draw_item(HWND dialog, LPARAM lparam) {
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
  if (!item) return FALSE;
  kvCWindow* control = kvCWindow::FromHandle(GetDlgItem(dialog, static_cast<int>(item->CtlID)));
  // A control without a kvCWindow object is left undrawn, and FALSE tells the caller so.
  if (!control) return FALSE;
  control->OnDrawItem(item);
  return TRUE;
}

// Writes *result only when it returns true; after false the caller still has to answer the
// message.
bool dlg_back_message(HWND dialog, ClsDlgBack& back, UINT msg, WPARAM wparam, LPARAM lparam, INT_PTR* result) {
  switch (msg) {
    case WM_PAINT:
      back.Paint(dialog, 0, 0);
      *result = TRUE;
      return true;
    case WM_DRAWITEM:
      *result = dlg_draw_item(dialog, lparam);
      return true;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      // A transparent text background and a hollow brush let the picture show through buttons and
      // labels.
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      *result = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      return true;
    default:
      return false;
  }
}

HWND dlg_owner_active_or_main(HWND owner) {
  if (owner) return owner;
  // GetActiveWindow knows only windows of the calling thread, so the main window remains as the
  // last resort.
  if (HWND active = GetActiveWindow()) return active;
  return game_main_window();
}

SIZE dlg_frame_extra(HWND dialog) {
  RECT w{};
  RECT c{};
  GetWindowRect(dialog, &w);
  GetClientRect(dialog, &c);
  // Both borders together: a window of 406 x 330 with a client area of 400 x 300 gives 6 x 30.
  return SIZE{(w.right - w.left) - (c.right - c.left), (w.bottom - w.top) - (c.bottom - c.top)};
}

// Returns the window size whose client area just holds the picture: 640 x 480 with a frame of 6 x
// 30 gives 646 x 510. The frame is measured now, so a caption must be removed before this call.
SIZE dlg_back_load(HWND dialog, ClsDlgBack& back, const char* picture) {
  back.Load(ClsResPath(ClsResPath::kBack, picture));
  const SIZE pic = back.GetSize();
  const SIZE frame = dlg_frame_extra(dialog);
  return SIZE{pic.cx + frame.cx, pic.cy + frame.cy};
}

TEXTMETRICA dlg_font16_metrics(HWND window) {
  TEXTMETRICA tm{};
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font_16.GetFont());
  GetTextMetricsA(dc, &tm);
  // The font must leave the device context before that is released.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm;
}

void ctrl_rect_move(HWND window, const CTRL_RECT& rect, BOOL repaint) {
  MoveWindow(window, rect.x, rect.y, rect.width, rect.height, repaint);
}

void dlg_remove_caption(HWND dialog) {
  const LONG style = GetWindowLongA(dialog, GWL_STYLE);
  SetWindowLongA(dialog, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(style) & ~static_cast<DWORD>(WS_CAPTION)));
  // Windows caches the frame, so the new style shows only after SWP_FRAMECHANGED; the other flags
  // keep place, size and stacking.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void dlg_centre(HWND dialog, int width, int height) {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  MoveWindow(dialog, x, y, width, height, TRUE);
}

kvCBitmapButton* dlg_bitmap_button(kvCWindow* parent, int id, const char* strip, int x, int y, int w, int h) {
  auto* button = new kvCBitmapButton(parent, id, 0x1000B);
  if (!button->GetHwnd()) {
    // No item of that id in the template: nothing to draw on.
    delete button;
    return nullptr;
  }
  button->SetBitmap(ClsResPath(ClsResPath::kButton, strip));
  button->MoveWindow(x, y, w, h, TRUE);
  return button;
}

void dlg_text_draw(HDC dc, const char* text, const RECT& rect) {
  fonts_create();
  HGDIOBJ old_font = SelectObject(dc, font_14.GetFont());
  const COLORREF old_colour = SetTextColor(dc, RGB(255, 255, 255));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  RECT r = rect;
  // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
  DrawTextA(dc, text ? text : "", -1, &r, DT_WORDBREAK | DT_NOPREFIX);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  if (old_font) SelectObject(dc, old_font);
}

void dlg_paint_back_text(HWND dialog, ClsDlgBack& back, const char* text, const RECT& rect) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a picture, since they validate the window; otherwise
  // WM_PAINT would keep coming back. The text is left out along with the picture.
  HDC dc = BeginPaint(dialog, &ps);
  if (!back.IsEmpty() && back.CleanSource() != nullptr) {
    back.Draw(dc, 0, 0);
    dlg_text_draw(dc, text, rect);
  }
  EndPaint(dialog, &ps);
}

DWORD dlg_now() { return timeGetTime(); }

bool dlg_timed_close_due(DWORD opened, DWORD delay_ms) {
  if (dlg_settings().auto_close != 1) return false;
  HWND main = game_main_window();
  if (!main || !IsWindow(main)) return false;
  // Unsigned subtraction survives the wrap of the millisecond clock: opened at 0xFFFFFF00 and
  // asked at 0x100, it gives 512.
  return dlg_now() - opened > delay_ms;
}

void dlg_timer_failed(HWND dialog) {
  MessageBoxA(dialog, "タイマを設定することができません", "ERROR", MB_OK | MB_ICONWARNING);
}

// The first clip decides the folder for the whole message. The second folder is returned without a
// look inside, so a clip may still be missing there.
std::string voice_folder(const char* first) {
  std::string folder = std::string(g_prog_folder) + "Sound\\";
  if (voice_clip_exists(folder, first)) return folder;
  return std::string(g_second_folder) + "Sound\\";
}

bool voice_clip_exists(const std::string& folder, const char* name) {
  const std::string path = folder + (name ? name : "") + ".wav";
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A folder that happens to bear the clip's name does not count.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void voice_clip_missing(HWND dialog, const char* name) {
  char text[96];
  std::snprintf(text, sizeof text, "%s.wavが見つかりません", name ? name : "");
  MessageBoxA(dialog, text, "ERROR", MB_OK);
}

bool voice_wanted() { return sound_available == 1 && dlg_settings().voice == 1; }

// Silences the effects along with the voice, and voice_wanted is false from here on until both of
// its switches are set again.
void voice_failed() {
  sound_available = 0;
  dlg_settings().effects = 0;
  dlg_settings().voice = 0;
}
