/*
 * Runs the window shared by the battle screens: opening and placing it, repainting, pacing frames,
 * skipping and closing. A screen opens its frame, starts it, and the posted BAT_RUN message begins
 * the fight; drawing goes into the work picture through FrameDC, changed rectangles are noted, and
 * a show call brings them to the window. The busy flag decides whether a click skips or closes.
 * Closing saves the position for the next opening.
 */
#include "battle_frame.h"

#include <cstdio>
#include <vector>

#include "campaign_state.h"
#include "battle_log.h"
#include "bgm.h"
#include "res_path.h"

namespace {

// Holds plain pointers that are never removed, so a registered frame must live as long as the
// program uses this list.
std::vector<BattleFrame*>& frames() {
  static std::vector<BattleFrame*> all;
  return all;
}

}  // namespace

// Packs width and height into one number to notice a changed display: 1024 x 768 gives 1024 x
// 65536 + 768 = 67109632.
long display_stamp() {
  return static_cast<long>(GetSystemMetrics(SM_CXSCREEN)) * 65536L + GetSystemMetrics(SM_CYSCREEN);
}

void battle_frame_register(BattleFrame* f) {
  // Each opening registers again, so a frame already listed is left alone.
  for (BattleFrame* g : frames())
    if (g == f) return;
  frames().push_back(f);
}

void battle_screens_reset() {
  for (BattleFrame* f : frames()) {
    f->known = false;
    f->left = f->top = 0;
    f->stamp = 0;
    f->skip = f->busy = 0;
  }
  land_command_reset();
  air_screens_reset();
}

bool battle_frame_open(BattleFrame& f, HWND hwnd, LPARAM block, const char* proc, const char* picture,
                       int client_w, int client_h) {
  battle_frame_register(&f);
  f.hwnd = hwnd;
  f.skip = 0;
  f.busy = 0;
  f.keep_music = false;
  f.panel.clear();
  f.panel_valid = false;
  f.changed.clear();
  f.changes_known = false;
  f.target_drawn = -1;
  // On false the dialog has already been told to end, and the caller must not go on to start the
  // frame.
  if (block == 0) {
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s:WM_INITDIALOG", proc);
    MessageBoxA(GetActiveWindow(), "lParam = NULL", caption, MB_OK);
    EndDialog(hwnd, 0);
    return false;
  }
  fonts_create();
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), FALSE);
  f.picture_ok = f.back.Load(ClsResPath(ClsResPath::kBack, picture).c_str()) && !f.back.IsEmpty();
  int w = client_w, h = client_h;
  if (w == 0) {
    const SIZE s = f.picture_ok ? f.back.GetSize() : SIZE{640, 480};
    w = s.cx;
    h = s.cy;
  }
  RECT wr{}, cr{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &cr);
  // Adds the border to the wanted client size: for 640, with a window 306 wide around a client of
  // 300, the result is 646.
  const int ww = w + (wr.right - wr.left) - (cr.right - cr.left);
  const int wh = h + (wr.bottom - wr.top) - (cr.bottom - cr.top);
  const long stamp = display_stamp();
  // A saved position holds only for the display size it was saved under; otherwise the window is
  // centred in a 1024 x 768 area, so a width of 646 starts at 189.
  if (!(f.known && f.stamp == stamp)) {
    f.left = (1024 - ww) / 2;
    f.top = (768 - wh) / 2;
    f.known = true;
  }
  MoveWindow(hwnd, f.left, f.top, ww, wh, FALSE);
  return true;
}

void battle_frame_start(BattleFrame& f) {
  ShowWindow(f.hwnd, SW_SHOW);
  // Posted, not sent, so the fight starts from the message loop after this returns. Without a
  // picture it never starts, and a click closes the window.
  if (f.picture_ok) PostMessageA(f.hwnd, BAT_RUN, 0, 0);
}

void battle_frame_end(BattleFrame& f) {
  f.busy = 0;
  EndDialog(f.hwnd, IDOK);
}

void battle_frame_click(BattleFrame& f) {
  if (f.busy != 0)
    f.skip = 1;
  else
    EndDialog(f.hwnd, IDOK);
}

void battle_frame_paint(BattleFrame& f) {
  // While a context holds the work bitmap, painting copies from that context, as GDI cannot select
  // the bitmap into a second one.
  if (f.picture_ok && f.held != nullptr) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(f.hwnd, &ps);
    const SIZE s = f.back.GetSize();
    BitBlt(dc, 0, 0, s.cx, s.cy, f.held, 0, 0, SRCCOPY);
    EndPaint(f.hwnd, &ps);
    return;
  }
  if (f.picture_ok) {
    f.back.Paint(f.hwnd, 0, 0);
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(f.hwnd, &ps);
  RECT r;
  GetClientRect(f.hwnd, &r);
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EndPaint(f.hwnd, &ps);
}

void battle_frame_close(BattleFrame& f) {
  RECT r{};
  if (GetWindowRect(f.hwnd, &r)) {
    f.left = r.left;
    f.top = r.top;
    f.stamp = display_stamp();
  }
  f.back.Free();
  f.picture_ok = false;
  f.hwnd = nullptr;
  // Opening clears keep_music, so a screen that wants its music to go on must set the flag after
  // that.
  if (!f.keep_music) battle_music(static_cast<int>(campaign().env.track));
}

FrameDC::FrameDC(BattleFrame& f) {
  // A borrowed context stays with its holder; the destructor releases just what this constructor
  // made.
  if (f.held != nullptr) {
    borrowed_ = f.held;
    return;
  }
  kvCBitmap* work = f.back.GetWork();
  if (!f.picture_ok || work == nullptr || !work->IsValid()) return;
  client_ = new kvCClientDC(f.hwnd);
  mem_ = new kvCMemDC(*client_);
  old_ = mem_->SelectObject(work->GetHandle());
}

FrameDC::~FrameDC() {
  if (mem_ != nullptr) mem_->SelectObject(old_);
  delete mem_;
  delete client_;
}

// Sets up and drops a context per call; for many rectangles, keep one CleanRestore and call it
// repeatedly.
void frame_restore(BattleFrame& f, HDC dc, const kvCRect& r) { CleanRestore(f, dc)(r); }

CleanRestore::CleanRestore(BattleFrame& f, HDC dc) {
  const HBITMAP clean = f.back.CleanSource();
  if (dc == nullptr || clean == nullptr) return;
  dc_ = dc;
  src_ = CreateCompatibleDC(dc);
  old_ = SelectObject(src_, clean);
}

CleanRestore::~CleanRestore() {
  if (src_ == nullptr) return;
  SelectObject(src_, old_);
  DeleteDC(src_);
}

void CleanRestore::operator()(const RECT& r) const {
  if (src_ != nullptr) BitBlt(dc_, r.left, r.top, r.right - r.left, r.bottom - r.top, src_, r.left, r.top, SRCCOPY);
}

CleanDC::CleanDC(BattleFrame& f) {
  kvCBitmap* clean = f.back.GetClean();
  if (!f.picture_ok || clean == nullptr || !clean->IsValid()) return;
  dc_ = CreateCompatibleDC(nullptr);
  old_ = SelectObject(dc_, clean->GetHandle());
}

CleanDC::~CleanDC() {
  if (dc_ == nullptr) return;
  SelectObject(dc_, old_);
  DeleteDC(dc_);
}

void battle_frame_show(BattleFrame& f) {
  f.changed.clear();
  f.changes_known = false;
  InvalidateRect(f.hwnd, nullptr, FALSE);
  UpdateWindow(f.hwnd);
}

void frame_changed(BattleFrame& f, const RECT& r) {
  f.changed.push_back(r);
  f.changes_known = true;
}

void battle_frame_show_changes(BattleFrame& f) {
  // With nothing noted the whole window is redrawn. Once one rectangle is noted, the others must
  // be too, or their changes stay unseen.
  if (!f.changes_known) {
    battle_frame_show(f);
    return;
  }
  for (const RECT& r : f.changed) InvalidateRect(f.hwnd, &r, FALSE);
  f.changed.clear();
  f.changes_known = false;
  UpdateWindow(f.hwnd);
}

DWORD battle_frame_wait(BattleFrame& f, DWORD start) {
  MSG msg;
  // The unsigned difference stays right when the timer wraps to 0.
  while (timeGetTime() - start < kBattleFrameMs) {
    // Takes mouse messages alone, so a click can set the skip flag during the wait. Paint messages
    // are not handled here, which is why the show functions call UpdateWindow.
    while (PeekMessageA(&msg, f.hwnd, 0x200, 0x209, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return timeGetTime();
}

bool battle_frame_clips_on(const BattleFrame& f) { return campaign().env.movies == 1 && f.skip == 0; }

void battle_music(int track) {
  btl_log("  music %d", track);
  bgm_play(track);
}
