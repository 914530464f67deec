// Test controls of the DirectDraw facade: results that a real display
// driver gives now and then (a blit still drawing, a surface lost to a mode
// switch, a busy surface, memory that runs out) made to happen on demand.
// Game code does not include this header.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

namespace platform {

enum class DdOp {
  CreateSurface,
  CreateClipper,
  Blt,
  BltFast,
  GetDC,
  ReleaseDC,
  Lock,
  Restore,
  SetColorKey,
};

// The next `times` calls of `op` (any surface) return `result` instead of
// doing their work; a negative count means every call from now on.
void ddraw_fail_next(DdOp op, HRESULT result, int times = 1);
// While set, off-screen surfaces can be made only in system memory
// (DDSCAPS_SYSTEMMEMORY); others fail with DDERR_OUTOFVIDEOMEMORY.
void ddraw_set_video_memory_full(bool full);
// Forgets every injected result (and the full video memory).
void ddraw_clear_faults();
// Marks every surface lost, as a display-mode change would: their calls
// return DDERR_SURFACELOST until they are restored, and their pixels are
// gone.
void ddraw_lose_surfaces();
// How many times `op` was called since the last clear (injected failures
// included).
int ddraw_call_count(DdOp op);
void ddraw_clear_counts();
// Surfaces alive now (the primary surface and back buffers included).
int ddraw_live_surfaces();
// Blits that reached the screen (the primary surface) since the start: a
// game loop that draws through DirectDraw shows its progress by them.
std::uint64_t ddraw_frames_presented();

}  // namespace platform
