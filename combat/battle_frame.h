// The battle screen frame: every campaign battle runs in a modal dialog on
// the empty template IDD_BAT06 (the loss summary on IDD_BAT09) that posts
// itself BAT_RUN at the end of its initialisation; the handler fights the
// battle synchronously. One BattleFrame per screen keeps what the screens
// share: the background picture, the position remembered at the last close
// with the display-mode stamp, the skip and busy flags.
//
// Every screen, the air screens' too, calls these from its procedure:
//   WM_INITDIALOG  battle_frame_open (null block, picture, size, position),
//                  the screen's own set-up, battle_frame_start
//   BAT_RUN        the engagement, then battle_frame_end
//   clicks         battle_frame_click; WM_PAINT battle_frame_paint
//   WM_DESTROY     battle_frame_close (position, picture, campaign music)
#pragma once

#include <string>
#include <vector>

#include "dlg_back.h"
#include "platform/win32.h"

constexpr UINT BAT_RUN = 32757;
// Air-battle animation frames.
constexpr DWORD kBattleFrameMs = 48;

// One text of a panel as a panel pass drew it into the work picture: the
// bytes in their cells (8 pixels a byte), white over the clean picture,
// clipped to the box.
struct PanelCell {
  RECT box;
  std::string text;
  int cells = 0;
  int height = 16;
  // The number the text shows where a panel's num drew it, else -1.
  int value = -1;
};

struct BattleFrame {
  HWND hwnd = nullptr;
  ClsDlgBack back;
  // Where the screen was when it last closed, and the display mode then.
  int left = 0, top = 0;
  long stamp = 0;
  bool known = false;
  int skip = 0;  // 32-bit flag, 0 or 1
  int busy = 0;
  bool picture_ok = false;
  // Set when the summary's or a screen's own procedure should not restart
  // the music at closing.
  bool keep_music = false;
  // While a fight holds the work picture in one memory context (the
  // bombings draw into it by its handle), every FrameDC and the paint use
  // that context.
  HDC held = nullptr;
  // The texts the last panel pass drew, for the next pass to compare with:
  // valid while the panel's strips hold the clean picture and those texts
  // only (from the first pass of a screen to its closing).
  std::vector<PanelCell> panel;
  bool panel_valid = false;
  // The parts of the work picture drawn since the last show, where the
  // drawing counted them (changes_known); a show then redraws only those.
  std::vector<RECT> changed;
  bool changes_known = false;
  // The ship picture the work picture holds at (0, 300), the target's place
  // of the air attacks, as their set-up or a target's picture drew it; -1
  // when none is known.
  int target_drawn = -1;
};

// The display-mode stamp: changes whenever the screen mode changes.
long display_stamp();

// Common steps of WM_INITDIALOG. A null block shows "lParam = NULL"
// captioned "<proc>:WM_INITDIALOG", ends the dialog with 0 and returns
// false. Otherwise sets the dialog font, loads the picture from the
// background folder (a failure is reported by the picture's own error box
// and leaves the screen without one: picture_ok false), sizes the window
// to the picture plus the frame (or to a fixed client size when width is
// not 0), and places it: where it was closed last when the display mode is
// the same, else centred on the 1024 x 768 screen. Returns true.
bool battle_frame_open(BattleFrame& f, HWND hwnd, LPARAM block, const char* proc, const char* picture,
                       int client_w = 0, int client_h = 0);
// Shows the window and posts BAT_RUN.
void battle_frame_start(BattleFrame& f);
// The end of BAT_RUN: busy cleared, the dialog ended with IDOK.
void battle_frame_end(BattleFrame& f);
// WM_LBUTTONUP / WM_RBUTTONUP: while busy the skip flag, else the end.
void battle_frame_click(BattleFrame& f);
// WM_PAINT: the work picture, or the button face without one.
void battle_frame_paint(BattleFrame& f);
// WM_DESTROY: remembers the position and stamp, frees the picture and puts
// the campaign's music back (unless keep_music).
void battle_frame_close(BattleFrame& f);
// A memory context on the work picture for drawing into it; its handle is
// null without a picture.
class FrameDC {
 public:
  explicit FrameDC(BattleFrame& f);
  ~FrameDC();
  FrameDC(const FrameDC&) = delete;
  FrameDC& operator=(const FrameDC&) = delete;
  HDC get() const { return borrowed_ != nullptr ? borrowed_ : mem_ ? mem_->GetHandle() : nullptr; }
  operator HDC() const { return get(); }

 private:
  kvCClientDC* client_ = nullptr;
  kvCMemDC* mem_ = nullptr;
  HGDIOBJ old_ = nullptr;
  HDC borrowed_ = nullptr;
};
// Holds the work picture's context for a fight: f.held while it lives.
class FrameHold {
 public:
  explicit FrameHold(BattleFrame& f) : f_(f), dc_(f) { f_.held = dc_.get(); }
  ~FrameHold() { f_.held = nullptr; }
  FrameHold(const FrameHold&) = delete;
  FrameHold& operator=(const FrameHold&) = delete;

 private:
  BattleFrame& f_;
  FrameDC dc_;
};
// A part of the clean picture back into the work picture through dc (the
// frame's context), and the clean picture's own context for the values
// that stay (labels, anti-aircraft strength, hit chance).
void frame_restore(BattleFrame& f, HDC dc, const kvCRect& r);
// The clean picture held in a context of its own for several parts put
// back through dc, as frame_restore puts back one.
class CleanRestore {
 public:
  CleanRestore(BattleFrame& f, HDC dc);
  ~CleanRestore();
  CleanRestore(const CleanRestore&) = delete;
  CleanRestore& operator=(const CleanRestore&) = delete;
  void operator()(const RECT& r) const;

 private:
  HDC dc_ = nullptr;
  HDC src_ = nullptr;
  HGDIOBJ old_ = nullptr;
};
class CleanDC {
 public:
  explicit CleanDC(BattleFrame& f);
  ~CleanDC();
  CleanDC(const CleanDC&) = delete;
  CleanDC& operator=(const CleanDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};
// Redraw of the whole window from the work picture.
void battle_frame_show(BattleFrame& f);
// A part of the work picture was drawn; the next battle_frame_show_changes
// redraws it.
void frame_changed(BattleFrame& f, const RECT& r);
// Redraw of the parts drawn since the last show, as counted by
// frame_changed; of the whole window when the drawing did not count them.
void battle_frame_show_changes(BattleFrame& f);
// Waits out the rest of a 48 ms animation frame started at `start`,
// dispatching only this window's mouse messages; returns the new start.
DWORD battle_frame_wait(BattleFrame& f, DWORD start);
// Clips may start: the movies switch is on and the skip flag is clear.
bool battle_frame_clips_on(const BattleFrame& f);

// The battle music: land 10/11, sea 12/13, air 8/9 by the acting side.
void battle_music(int track);

// The screens' program-wide state (positions known, flags, the land
// command's position, the fleet attack's last hit chance, the explosion
// strips reported missing) back to the start of a new campaign.
void battle_screens_reset();
// The parts of it the screens keep themselves (battle_screens.cpp,
// air_screens.cpp).
void land_command_reset();
void air_screens_reset();
// Every frame registers itself so that the reset reaches it.
void battle_frame_register(BattleFrame* f);
