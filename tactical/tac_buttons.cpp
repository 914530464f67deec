/*
 * Turns mouse moves, presses and releases into button states and draws the matching quarter of
 * each picture. A press captures the button under the mouse; the capture ends when a move takes
 * the mouse off it, or when the release sets its new state and tells the owner. Slots own their
 * bitmaps until ReleaseAll, and Add loads with the DirectDraw object that Attach stored, so Attach
 * comes first.
 */
#include "tac_buttons.h"

#include "kv_ddraw.h"
#include "kv_error.h"

bool TacButton::Hover(int px, int py) {
  if (!used() || !visible || state == TBS_PRESSED || state == TBS_DISABLED) return false;
  if (HitTest(px, py)) {
    if (!sticky || state == TBS_UP) state = TBS_HOVER;
    // Only bit 1 is added, so a held button keeps bit 2 and Frame still shows it pressed.
    mouse |= 1;
    return true;
  }
  if (!sticky || state == TBS_HOVER) state = TBS_UP;
  mouse = 0;
  return false;
}

bool TacButton::Press(int px, int py) {
  if (!used() || !visible || state == TBS_DISABLED) return false;
  // A pressed member of a group stays as it is.
  if (group != -1 && state == TBS_PRESSED) return false;
  if (!HitTest(px, py)) return false;
  // The state waits for Release; until then only Frame shows the press.
  mouse |= 2;
  return true;
}

void TacButton::Release() {
  if (!visible) return;
  // A sticky button toggles between pressed and up; a plain one goes back to up.
  state = sticky && state != TBS_PRESSED ? TBS_PRESSED : TBS_UP;
  mouse = 0;
}

bool TacButtonBar::Add(int id, int sticky, const char* file, int group) {
  for (TacButton& b : button_) {
    if (b.used()) continue;
    auto* bmp = new kvCSurface;
    try {
      bmp->Load(dd_, file, 0);
    } catch (kvCError* e) {
      delete e;  // thrown by pointer
      delete bmp;
      return false;
    }
    POINT size{};
    bmp->GetSize(&size);
    b = TacButton{};
    b.id = id;
    b.group = group;
    b.sticky = group != -1 ? 1 : sticky;
    // Four frames share the picture, so one 200 pixels wide gives a button 50 wide.
    b.width = size.x / 4;
    b.height = size.y;
    b.bitmap = bmp;
    return true;
  }
  return false;
}

TacButton* TacButtonBar::Find(int id) {
  for (TacButton& b : button_)
    if (b.used() && b.id == id) return &b;
  return nullptr;
}

void TacButtonBar::group_rule(const TacButton& b) {
  if (b.group == -1 || b.state != TBS_PRESSED) return;
  for (TacButton& o : button_)
    if (&o != &b && o.used() && o.group == b.group && o.state == TBS_PRESSED) o.state = TBS_UP;
}

void TacButtonBar::SetState(int id, int state) {
  TacButton* b = Find(id);
  if (!b) return;
  b->state = state;
  group_rule(*b);
}

void TacButtonBar::MouseMove(int x, int y) {
  if (captured_) {
    if (!captured_->Hover(x, y)) {
      captured_->mouse = 0;
      captured_ = nullptr;
    }
    return;
  }
  for (TacButton& b : button_) b.Hover(x, y);
}

void TacButtonBar::MouseDown(int x, int y) {
  for (TacButton& b : button_)
    if (b.Press(x, y)) {
      captured_ = &b;
      return;
    }
}

void TacButtonBar::MouseUp() {
  TacButton* b = captured_;
  if (!b) return;
  // Capture and state are settled before the message, because the owner's handler runs inside this
  // call and may use the bar.
  captured_ = nullptr;
  b->Release();
  if (owner_) ::SendMessageA(owner_, TAC_MSG_BUTTON, static_cast<WPARAM>(b->id), 0);
  group_rule(*b);
}

void TacButtonBar::DrawAll(kvCScreen* screen) {
  if (!screen) screen = screen_;
  if (!screen) return;
  for (TacButton& b : button_) {
    if (!b.used() || !b.visible || !b.bitmap) continue;
    const int f = b.Frame();
    screen->Blt(b.bitmap, kvCRect(f * b.width, 0, (f + 1) * b.width, b.height), POINT{b.x, b.y}, DDBLTFAST_WAIT);
  }
}

void TacButtonBar::ReleaseAll() {
  captured_ = nullptr;
  for (TacButton& b : button_) {
    delete b.bitmap;
    b = TacButton{};
  }
}
