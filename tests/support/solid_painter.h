// A window painting as simply as it can: it takes its update region and
// fills the visible part of it with one colour, straight into the frame
// buffer through the layer's row fill, and reports what it changed
// (`wm_paint_solid`, which the rectangle statics paint with too). The
// composition benchmark and the window manager's repaint test use it, so
// that what they measure and check is the window manager's work alone.
#pragma once

#include <cstdint>

#include "wm/wm_bridge.h"

namespace test_support {

inline void paint_solid(HWND h, std::uint16_t colour) { platform::wm_paint_solid(h, colour); }

}  // namespace test_support
