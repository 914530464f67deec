// Composing the screen: a full screen of overlapping framed windows, each
// with child windows, repainted from scratch every frame (update regions,
// visible regions, WM_PAINT dispatch, frames, desktop), next to a plain copy
// of the same frame buffer for scale and a fill of it, the pixels alone.
// The dialogs' children are standard controls that fill their whole area
// (rectangle statics), each painting through a device context; the repaint
// is measured with the widest row loops the processor has and again with
// the 32-byte ones.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform/wm_host.h"
#include "gdi/pixel_rows.h"
#include "platform/pixel_fill.h"
#include "support/solid_painter.h"

namespace {

// Fills what it is asked to paint with a colour of its own, as a window DC
// with a solid brush would.
LRESULT CALLBACK fill_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
  test_support::paint_solid(h, static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(h) * 2654435761u));
  return 0;
}

void build_screen() {
  platform::use_virtual_clock();
  platform::wm_reset();
  WNDCLASSA wc{};
  wc.lpfnWndProc = fill_proc;
  wc.lpszClassName = "BenchFill";
  RegisterClassA(&wc);
  // The main window under everything, then a cascade of framed dialogs.
  HWND main = CreateWindowExA(0, "BenchFill", "main", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1024, 768,
                              nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < 8; ++i)
    CreateWindowExA(0, "BenchFill", "", WS_CHILD | WS_VISIBLE, 40 + i * 110, 20, 100, 60, main, nullptr, nullptr,
                    nullptr);
  for (int i = 0; i < 12; ++i) {
    HWND d = CreateWindowExA(0, "BenchFill", "dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 30 + i * 55,
                             60 + i * 40, 360, 260, main, nullptr, nullptr, nullptr);
    static constexpr DWORD kinds[] = {SS_GRAYRECT, SS_WHITERECT, SS_BLACKRECT};
    for (int k = 0; k < 6; ++k)
      CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | kinds[k % 3], 10 + (k % 3) * 110, 10 + (k / 3) * 110,
                      100, 100, d, nullptr, nullptr, nullptr);
  }
}

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

void BM_ComposeFullScreen(benchmark::State& state) {
  // 0: the widest row loops this processor has; else that width.
  const int width = static_cast<int>(state.range(0));
  if (width > platform::pixel_rows_widest()) {
    state.SkipWithError("the processor has no loops that wide");
    return;
  }
  platform::pixel_rows_use(width > 0 ? width : platform::pixel_rows_widest());
  build_screen();
  pump();
  for (auto _ : state) {
    InvalidateRect(nullptr, nullptr, TRUE);
    pump();
    benchmark::DoNotOptimize(platform::screen().pixels[0]);
  }
  state.SetLabel("13 top-level windows (12 framed), 80 children");
  platform::wm_reset();
  platform::pixel_rows_use(platform::pixel_rows_widest());
}
// /0 the widest loops, /1 the 32-byte (AVX2) ones.
BENCHMARK(BM_ComposeFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) {
  const platform::Surface16& s = platform::screen();
  std::vector<std::uint16_t> copy(static_cast<std::size_t>(s.width) * s.height);
  for (auto _ : state) {
    std::memcpy(copy.data(), s.pixels, copy.size() * sizeof(std::uint16_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

// The least a repaint writes: every pixel of the frame once, in one fill
// with the 32-byte loops.
void BM_FrameFill(benchmark::State& state) {
  platform::pixel_rows_use(1);
  const platform::Surface16& s = platform::screen();
  std::uint16_t c = 1;
  for (auto _ : state) {
    platform::fill_pixel_rows(s.pixels, s.pitch, static_cast<std::size_t>(s.width), s.height, c++);
    benchmark::DoNotOptimize(s.pixels[0]);
    benchmark::ClobberMemory();
  }
  platform::pixel_rows_use(platform::pixel_rows_widest());
}
BENCHMARK(BM_FrameFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
