// Blit speed of the software GDI, each beside a memcpy of the same pixel
// bytes in the same run as a yardstick: a full-screen BitBlt, 1,000 colour-
// keyed 16 x 16 sprites, and a 640 x 480 picture stretched to 1024 x 768.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/win32.h"

namespace {

// A memory context with a w x h screen-compatible bitmap, filled with a
// pattern so the copies move real data.
struct Picture {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Picture(int w, int h) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    HBRUSH b = CreateSolidBrush(RGB(40, 120, 200));
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~Picture() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void memcpy_bytes(benchmark::State& state, std::size_t bytes) {
  std::vector<char> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void BM_BitBltFullScreen(benchmark::State& state) {
  Picture src(1024, 768), dst(1024, 768);
  for (auto _ : state) {
    BitBlt(dst.dc, 0, 0, 1024, 768, src.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024 * 768 * 2);
}
void BM_MemcpyFullScreen(benchmark::State& state) { memcpy_bytes(state, 1024 * 768 * 2); }

void BM_KeyedSprites1000(benchmark::State& state) {
  // A strip of 16 sprites, each with a magenta border as its transparent part.
  Picture sprites(256, 16), dst(1024, 768);
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
  for (int i = 0; i < 16; ++i) {
    RECT r{i * 16, 0, i * 16 + 16, 16};
    FrameRect(sprites.dc, &r, key);
  }
  DeleteObject(key);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      int x = (i * 37) % (1024 - 16), y = (i * 53) % (768 - 16);
      TransparentBlt(dst.dc, x, y, 16, 16, sprites.dc, (i % 16) * 16, 0, 16, 16, RGB(255, 0, 255));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1000 * 16 * 16 * 2);
}
void BM_MemcpySprites1000(benchmark::State& state) { memcpy_bytes(state, 1000 * 16 * 16 * 2); }

void BM_StretchBlt640To1024(benchmark::State& state) {
  Picture src(640, 480), dst(1024, 768);
  for (auto _ : state) {
    StretchBlt(dst.dc, 0, 0, 1024, 768, src.dc, 0, 0, 640, 480, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024 * 768 * 2);
}

BENCHMARK(BM_BitBltFullScreen);
BENCHMARK(BM_MemcpyFullScreen);
BENCHMARK(BM_KeyedSprites1000);
BENCHMARK(BM_MemcpySprites1000);
BENCHMARK(BM_StretchBlt640To1024);
BENCHMARK(BM_MemcpyFullScreen)->Name("BM_MemcpyStretchTarget");

}  // namespace

BENCHMARK_MAIN();
