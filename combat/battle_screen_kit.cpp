/*
 * Runs the battle screens on one dialog procedure and repaints only what changed in their panels.
 * screen_proc opens the frame, calls the screen's set-up and has BAT_RUN posted; on that message
 * it gives the fight a ScreenView, whose calls draw, play clips and ask on the same frame. A
 * PanelPass compares its texts with those stored in the frame and draws in its destructor, so a
 * pass must have ended before the window is shown.
 */
#include "battle_screen_kit.h"

#include <algorithm>
#include <cstring>

#include "battle_clips.h"
#include "battle_launch.h"
#include "battle_screens.h"
#include "combat_screens.h"
#include "dlg_back.h"
#include "main_window.h"
#include "narration.h"
#include "resource_ids.h"
#include "window_message.h"

void screen_text(HDC dc, const char* s, int cells, int x, int y, int height) {
  if (dc != nullptr) draw_text_cells(dc, s, cells, x, y, kWhite, kFace, height, TRANSPARENT);
}
void screen_num(HDC dc, int v, int cells, int x, int y) {
  if (dc != nullptr) draw_num(dc, v < 0 ? 0 : v, cells, x, y, kWhite, kFace, TRANSPARENT);
}

namespace {

// Right and bottom edges are exclusive, so boxes that only touch do not overlap: 0 to 48 and 48 to
// 96 are apart.
bool overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool same_box(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool inside(const RECT& in, const RECT& r) {
  return in.left >= r.left && in.right <= r.right && in.top >= r.top && in.bottom <= r.bottom;
}

}  // namespace

PanelPass::PanelPass(BattleFrame& f, std::initializer_list<kvCRect> strips) : f_(f), same_(f.panel_valid) {
  for (const kvCRect& s : strips)
    if (strip_count_ < std::size(strips_)) strips_[strip_count_++] = s;
}

void PanelPass::text(const char* s, int cells, int x, int y, int height) { put(s, cells, x, y, height, -1); }

void PanelPass::put(const char* s, int cells, int x, int y, int height, int value) {
  // With 6 cells at x 8 the box runs from 8 to 56. Text beyond the cells is neither stored nor
  // compared.
  const int n = std::max(std::min(cells, 128), 0);
  const char* t = s != nullptr ? s : "";
  const std::size_t len = strnlen(t, static_cast<std::size_t>(n));
  const RECT box{x, y, x + 8 * n, y + height};
  std::vector<PanelCell>& panel = f_.panel;
  // The nth text of this pass is matched with the nth of the last one, so a panel has to write its
  // texts in a fixed order. Once a box differs, same_ stays false and the remaining texts are only
  // stored for the full redraw.
  if (n_ < panel.size()) {
    PanelCell& c = panel[n_];
    if (same_ && same_box(c.box, box) && c.height == height) {
      if (c.cells != cells || c.text.compare(0, std::string::npos, t, len) != 0) {
        c.text.assign(t, len);
        c.cells = cells;
        redo_.push_back(n_);
      }
    } else {
      same_ = false;
      c.box = box;
      c.text.assign(t, len);
      c.cells = cells;
      c.height = height;
    }
    // Plain texts store -1 here, so num does not take an old number for the one now shown.
    c.value = value;
  } else {
    same_ = false;
    panel.push_back(PanelCell{box, std::string(t, len), cells, height, value});
  }
  ++n_;
}

void PanelPass::num(int v, int cells, int x, int y) {
  const int value = v < 0 ? 0 : v;
  const int width = std::clamp(cells, 0, 64);
  // The same number in the same field as the last pass's: its text and box
  // are the same too.
  if (same_ && n_ < f_.panel.size()) {
    const PanelCell& c = f_.panel[n_];
    int digits = 1;
    for (int rest = value; rest >= 10; rest /= 10) ++digits;
    // A number wider than its field takes more cells, 4 for 1234 in a field of 3, so the stored
    // count is compared with the larger of the two.
    if (c.value == value && c.cells == std::max(width, digits) && c.box.left == x && c.box.top == y &&
        c.height == 16) {
      ++n_;
      return;
    }
  }
  char buf[80];
  const int len = format_unsigned(buf, static_cast<unsigned>(value), width, NumAlign::Right);
  put(buf, len, x, y, 16, value);
}

// Each text's pixels are the clean picture under its box with the text
// over it, clipped to the box, whatever was there before. So where every
// box lies in a strip and no two overlap, a pass with the same boxes as the
// last may put back and draw only the texts that changed.
bool PanelPass::layout_sound() const {
  const std::vector<PanelCell>& cells = f_.panel;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bool in_strip = false;
    for (std::size_t k = 0; k < strip_count_; ++k) in_strip = in_strip || inside(cells[i].box, strips_[k]);
    if (!in_strip) return false;
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (overlap(cells[i].box, cells[j].box)) return false;
  }
  return true;
}

PanelPass::~PanelPass() {
  BattleFrame& f = f_;
  if (!f.picture_ok) {
    // Nothing can be drawn, so the stored texts no longer vouch for what the picture holds.
    f.panel_valid = false;
    return;
  }
  // Equal boxes are not enough: a pass with fewer texts leaves stored ones over, and those must
  // vanish from the picture.
  const bool same = same_ && n_ == f.panel.size();
  if (!same) {
    f.panel.resize(n_);
    {
      FrameDC dc(f);
      const CleanRestore put(f, dc);
      // Each strip goes back before the first text is drawn, or a later strip could wipe out a
      // text already written.
      for (std::size_t k = 0; k < strip_count_; ++k) {
        put(strips_[k]);
        frame_changed(f, strips_[k]);
      }
      for (const PanelCell& c : f.panel) screen_text(dc, c.text.c_str(), c.cells, c.box.left, c.box.top, c.height);
    }
    f.panel_valid = layout_sound();
    return;
  }
  if (!redo_.empty()) {
    FrameDC dc(f);
    const CleanRestore put(f, dc);
    for (std::size_t i : redo_) {
      const PanelCell& c = f.panel[i];
      put(c.box);
      frame_changed(f, c.box);
      screen_text(dc, c.text.c_str(), c.cells, c.box.left, c.box.top, c.height);
    }
  }
  // Set on this path only, where the counted boxes are the whole change; the full redraw above
  // leaves the flag as it was.
  f.changes_known = true;
}

bool ScreenView::clips_on() { return shown() && battle_frame_clips_on(f); }
void ScreenView::clip(int kind, int picture) { sb_anime(f.hwnd, kind, 1, 0, picture, &f.skip); }
// This clip reports a skip by its result instead of through the flag's address, so the skip is
// carried over here and clips_on turns false.
void ScreenView::land_clip(int code, int event) {
  if (land_clip_play(f.hwnd, code, event) == 1) f.skip = 1;
}
void ScreenView::occupy_clip(int variant) { occupy_movie_play(f.hwnd, variant); }
void ScreenView::narrate(int n, const char* s) {
  if (shown()) narration(n, s, f.hwnd);
}
void ScreenView::message(const char* s) {
  if (shown()) WindowMessage(s, 0, 1, nullptr, f.hwnd);
}
void ScreenView::sink_report(int entry, int per_side, int side) {
  // The :: reaches the free function; without it the method would call itself without end.
  if (shown()) ::sink_report(entry, per_side, side);
}
void ScreenView::panel() {
  if (shown() && redraw) {
    // The pass inside redraw has ended when this returns, so its changes are in the work picture
    // before they are shown.
    redraw();
    battle_frame_show_changes(f);
  }
}
void ScreenView::ship_picture(int place, int picture) {
  if (!shown()) return;
  const int x = place == 0 ? 0 : 320;
  {
    // Drawn into the work picture, which is released before it is painted.
    FrameDC dc(f);
    ship_picture_draw(nullptr, dc, picture, x, 24);
  }
  RECT r{x, 24, x + 320, 24 + 240};
  InvalidateRect(f.hwnd, &r, FALSE);
  // The fight runs inside BAT_RUN, so a paint left in the queue would wait for the next message
  // loop; this sends it at once.
  UpdateWindow(f.hwnd);
}
// Without a picture nobody is asked, and the battle goes on as if GO had been pressed.
int ScreenView::land_command(int round) { return shown() ? WindowBTLCOM(f.hwnd, round) : 0; }
void ScreenView::aa_fire_clip(int side) { aa_fire_movie_play(f.hwnd, side, &f.skip); }
void ScreenView::bomb_clip(int clip_row) { ship_bomb_clip_play(f.hwnd, clip_row, &f.skip); }
void ScreenView::target_picture(int picture) {
  if (!shown()) return;
  // A picture the work picture holds there already is shown again as it is.
  const bool drawn = f.held != nullptr && f.target_drawn == picture;
  ship_picture_draw(f.hwnd, drawn ? nullptr : f.held, picture, 0, 300);
  if (f.held != nullptr) f.target_drawn = picture;
}

INT_PTR frame_common(BattleFrame& f, UINT msg) {
  switch (msg) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      battle_frame_click(f);
      return TRUE;
    case WM_PAINT:
      battle_frame_paint(f);
      return TRUE;
    case WM_ERASEBKGND: {
      // The paint covers the client with the picture: nothing to erase
      // under it. A client larger than the picture is erased as usual.
      RECT client{};
      GetClientRect(f.hwnd, &client);
      const SIZE s = f.back.GetSize();
      if (!f.picture_ok || !IsWindow(f.hwnd) || s.cx < client.right || s.cy < client.bottom) return FALSE;
      // For this message TRUE only says that it was handled; the result, 1 for "background
      // erased", has to be left in DWLP_MSGRESULT.
      SetWindowLongPtrA(f.hwnd, DWLP_MSGRESULT, 1);
      return TRUE;
    }
    case WM_DESTROY:
      battle_frame_close(f);
      return TRUE;
    default:
      return FALSE;
  }
}

// BAT_RUN is posted and not called, so WM_INITDIALOG returns before the fight occupies the
// procedure.
void run_or_close(BattleFrame& f) {
  if (!f.picture_ok) {
    ShowWindow(f.hwnd, SW_SHOW);
    PostMessageA(f.hwnd, BAT_RUN, 0, 0);
    return;
  }
  battle_frame_start(f);
}

INT_PTR screen_proc(const ScreenDef& d, HWND hwnd, UINT msg, LPARAM lparam) {
  BattleFrame& f = d.frame;
  switch (msg) {
    case WM_INITDIALOG: {
      if (!battle_frame_open(f, hwnd, lparam, d.proc, d.picture, d.client_w, d.client_h)) return TRUE;
      const int track = d.setup(hwnd, lparam);
      // No BAT_RUN is posted for a battle that cannot be fought; the screen stays up until it is
      // clicked away.
      if (track < 0) {
        ShowWindow(hwnd, SW_SHOW);
        return TRUE;
      }
      if (f.picture_ok && !d.late) d.draw();
      if (!d.late) battle_music(track);
      // Set before the message is posted, so that an early click asks for a skip instead of ending
      // the dialog before the fight. BAT_RUN then clears that skip.
      f.busy = 1;
      run_or_close(f);
      return TRUE;
    }
    case BAT_RUN: {
      f.skip = 0;
      f.busy = 1;
      ScreenView view(f);
      view.redraw = d.draw;
      d.fight(view);
      if (d.finish != nullptr) {
        d.finish(hwnd);
      } else if (f.picture_ok && d.summary) {
        // The final state is shown first because the summary opens over it and blocks until it is
        // clicked away.
        battle_frame_show(f);
        WindowBAT09(hwnd, 0, 0);
      }
      battle_frame_end(f);
      return TRUE;
    }
    default:
      return frame_common(f, msg);
  }
}


// The call returns when the dialog has ended, so the block may live on the opener's stack.
void screen_open(DLGPROC proc, const void* block) {
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BAT06), game_main_window(), proc, reinterpret_cast<LPARAM>(block));
}

bool tactical_fought(int kind, int side, int a, int b, int code) {
  TAC_LAUNCH launch;
  // Built before the switch is tested, so the map draw is made with the tactical game on or off
  // and the later draws stay the same.
  tac_launch_build(&launch, kind, side, a, b, code);
  return tac_switch_on() && combat_screens().tactical_battle != nullptr &&
         combat_screens().tactical_battle(game_main_window(), &launch) != 0;
}
