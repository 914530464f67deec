// The explosions of the base-strike screens: ten slots stepped once per
// 48 ms frame over the target picture, two kinds drawn from strips of
// eight frames one below the other on a black key. A new explosion may
// start every third step in the lowest free slot; it shows its first frame
// once and every later frame twice.
#pragma once

#include "platform/win32.h"

class ClsExplosion {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kFree = 2;
  struct Slot {
    int kind, frame, x, y, ticks;
  };
  struct Kind {
    const char* file;
    int width, height, frames;
    // The transparent colour: black, but the smaller strip is shared with
    // the tactical game and drawn on its magenta key.
    COLORREF key;
  };
  static const Kind kinds[2];

  // Loads both strips (a missing one is reported once, see ForgetReports,
  // and draws nothing),
  // frees the slots and sets the step limit.
  void Start(int limit);
  // One frame: a spawn when the step counter is a multiple of 3 and a slot
  // is free (kind, x, y drawn in this order), every active slot advanced and
  // drawn on dc (dc may be null: nothing is drawn), the counter + 1.
  void Step(HDC dc, const RECT& area);
  bool IsDone() const { return step_ > limit_; }
  // Pumps the window's mouse messages until ms have passed since the last
  // frame, then restarts the frame clock.
  void Wait(HWND window, DWORD ms);
  // Deletes both strips.
  static void Release();
  // A strip found missing is reported at its first load only; a new
  // campaign reports it again.
  static void ForgetReports();

  const Slot& slot(int i) const { return slots_[i]; }
  int steps() const { return step_; }

 private:
  Slot slots_[kSlots];
  int step_ = 0;
  int limit_ = 0;
  DWORD stamp_ = 0;
};
