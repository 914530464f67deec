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

// 1,000 colour-keyed sprites of n x n (the argument) from a strip of 16,
// each with a magenta border as its transparent part.
void BM_KeyedSprites1000(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Picture sprites(16 * n, n), dst(1024, 768);
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
  for (int i = 0; i < 16; ++i) {
    RECT r{i * n, 0, i * n + n, n};
    FrameRect(sprites.dc, &r, key);
  }
  DeleteObject(key);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      int x = (i * 37) % (1024 - n), y = (i * 53) % (768 - n);
      TransparentBlt(dst.dc, x, y, n, n, sprites.dc, (i % 16) * n, 0, n, n, RGB(255, 0, 255));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1000 * n * n * 2);
}
// The same pixels copied: 1,000 blocks of n x n, one memcpy of the whole
// (out of cache for the 64 x 64 size, as the sprites are).
void BM_MemcpySprites1000(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  memcpy_bytes(state, 1000 * n * n * 2);
}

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
BENCHMARK(BM_KeyedSprites1000)->Arg(16)->Arg(64);
BENCHMARK(BM_MemcpySprites1000)->Arg(16)->Arg(64);
BENCHMARK(BM_StretchBlt640To1024);
BENCHMARK(BM_MemcpyFullScreen)->Name("BM_MemcpyStretchTarget");

}  // namespace

BENCHMARK_MAIN();
