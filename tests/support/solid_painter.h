// A window painting as simply as it can: it takes its update region and
// fills the visible part of it with one colour, straight into the frame
// buffer through the layer's row fill, and reports what it changed. The
// composition benchmark and the window manager's repaint test use it, so
// that what they measure and check is the window manager's work alone.
#pragma once

#include <cstdint>

#include "platform/pixel_fill.h"
#include "platform/region.h"
#include "wm/wm_bridge.h"

namespace test_support {

inline void paint_solid(HWND h, std::uint16_t colour) {
  platform::Region update;
  bool erase = false;
  platform::wm_take_update_region(h, update, erase);
  platform::PaintTarget t;
  if (!platform::wm_paint_target(h, false, t)) return;
  update.offset(t.origin_x, t.origin_y);
  update.intersect(t.clip);
  for (const platform::Rect& r : update.rects()) {
    platform::fill_pixel_rows(t.surface->row(r.top) + r.left, t.surface->pitch, static_cast<std::size_t>(r.width()),
                              r.height(), colour);
    platform::wm_mark_dirty(r);
  }
}

}  // namespace test_support
