/*
 * Plays short sprite animations at random points of a rectangle, one Step per frame. Start fetches
 * the two strips and empties the slots, Step spawns, advances and draws, and Wait paces the frames
 * from the time stamp left by Start or the previous Wait. The strips are shared between instances,
 * so after Release no instance draws until a Start loads them again.
 */
#include "explosion.h"

#include <memory>

#include "kv_gdi.h"
#include "random.h"
#include "res_path.h"

const ClsExplosion::Kind ClsExplosion::kinds[2] = {
    {"tactics/effect/explode_4.bmp", 64, 64, 8, RGB(0, 0, 0)},
    {"tactics/effect/explode_2.bmp", 48, 48, 8, RGB(255, 0, 255)},
};

namespace {

std::unique_ptr<kvCBitmap> g_strip[2];
bool g_reported[2] = {false, false};

}  // namespace

void ClsExplosion::Start(int limit) {
  for (int k = 0; k < 2; ++k) {
    if (g_strip[k]) continue;
    try {
      g_strip[k] = std::make_unique<kvCBitmap>(ClsResPath(kinds[k].file).c_str());
    } catch (kvCError* e) {
      if (!g_reported[k]) e->Report(GetActiveWindow(), nullptr);
      g_reported[k] = true;
      delete e;
      g_strip[k].reset();
    }
  }
  for (Slot& s : slots_) s = Slot{kFree, 0, 0, 0, 0};
  step_ = 0;
  limit_ = limit;
  stamp_ = timeGetTime();
}

void ClsExplosion::Step(HDC dc, const RECT& area) {
  if (step_ % 3 == 0) {
    for (Slot& s : slots_) {
      if (s.kind != kFree) continue;
      s.kind = rand_range(0, 1);
      s.x = rand_range(area.left, area.right);
      s.y = rand_range(area.top, area.bottom);
      s.frame = 0;
      s.ticks = 0;
      break;
    }
  }
  for (Slot& s : slots_) {
    if (s.kind == kFree) continue;
    const Kind& k = kinds[s.kind];
    // The frame moves on at a slot's 2nd, 4th, 6th step and so on: eight frames last 15 steps, and
    // the 16th frees the slot without drawing.
    if ((s.ticks + 1) % 2 == 0) {
      if (s.frame >= k.frames - 1) {
        s.kind = kFree;
        continue;
      }
      ++s.frame;
    }
    ++s.ticks;
    const kvCBitmap* strip = g_strip[s.kind].get();
    if (dc == nullptr || strip == nullptr || !strip->IsValid()) continue;
    kvCDC target;
    target.Attach(dc);
    target.DrawBitmapTransparent(s.x, s.y, strip->GetHandle(),
                                 kvCRect(0, s.frame * k.height, k.width, s.frame * k.height + k.height), k.key);
    // The device context stays the caller's, so the wrapper gives it up before going out of scope.
    target.Detach();
  }
  ++step_;
}

void ClsExplosion::Wait(HWND window, DWORD ms) {
  MSG msg;
  // The unsigned difference stays right when the millisecond counter wraps to 0.
  while (timeGetTime() - stamp_ < ms) {
    while (PeekMessageA(&msg, window, 0x200, 0x209, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  stamp_ = timeGetTime();
}

void ClsExplosion::Release() {
  g_strip[0].reset();
  g_strip[1].reset();
}

void ClsExplosion::ForgetReports() { g_reported[0] = g_reported[1] = false; }
