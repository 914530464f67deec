// The tactical window's image buttons, drawn on its back buffer: up to 50,
// each a picture of four frames side by side (normal, hover, pressed,
// disabled), with hover, press, sticky and radio-group behaviour. A button
// released under the mouse sends TAC_MSG_BUTTON to the window, synchronously,
// with its id.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class kvCScreen;
class kvCSurface;
class IDirectDraw7;

constexpr UINT TAC_MSG_BUTTON = 11026;
constexpr UINT TAC_MSG_REDRAW = 11030;

enum TacButtonState { TBS_UP = 0, TBS_HOVER = 1, TBS_PRESSED = 2, TBS_DISABLED = 3 };

struct TacButton {
  int group = -1;   // radio group, -1 none
  int id = -1;      // -1 a free slot
  int sticky = 0;   // 1: stays pressed after a click
  int state = TBS_UP;
  int x = 0, y = 0, width = 0, height = 0;
  std::uint8_t visible = 1;
  std::uint8_t mouse = 0;  // 1 the mouse is over it, 2 it is being pressed
  kvCSurface* bitmap = nullptr;

  bool used() const { return id != -1; }
  void SetPosition(int px, int py) { x = px, y = py; }
  // Every edge counts.
  bool HitTest(int px, int py) const { return px >= x && py >= y && px <= x + width && py <= y + height; }
  bool Hover(int px, int py);
  bool Press(int px, int py);
  void Release();
  // The frame shown: pressed while the mouse holds it down, else the state.
  int Frame() const { return (mouse & 2) && state != TBS_DISABLED ? TBS_PRESSED : state; }
};

class TacButtonBar {
 public:
  static constexpr int kMax = 50;

  TacButtonBar() = default;
  ~TacButtonBar() { ReleaseAll(); }
  TacButtonBar(const TacButtonBar&) = delete;
  TacButtonBar& operator=(const TacButtonBar&) = delete;

  void Attach(HWND owner, kvCScreen* screen, IDirectDraw7* dd = nullptr) {
    owner_ = owner;
    screen_ = screen;
    dd_ = dd;
  }
  // The picture is loaded from `file`; a group forces sticky. False when all
  // 50 slots are taken (or the picture cannot be loaded).
  bool Add(int id, int sticky, const char* file, int group);
  TacButton* Find(int id);
  // The state, then the group rule.
  void SetState(int id, int state);
  int State(int id) { TacButton* b = Find(id); return b ? b->state : -1; }
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp();
  void DrawAll(kvCScreen* screen);
  void ReleaseAll();
  const TacButton* captured() const { return captured_; }
  TacButton& slot(int i) { return button_[i]; }

 private:
  void group_rule(const TacButton& b);
  HWND owner_ = nullptr;
  kvCScreen* screen_ = nullptr;
  IDirectDraw7* dd_ = nullptr;
  TacButton* captured_ = nullptr;
  TacButton button_[kMax];
};
