// Text drawing speed: 10,000 Japanese glyphs drawn through the text engine,
// beside a memcpy of the same number of pixel bytes as a yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text_engine.h"

namespace {

using namespace platform::text;

constexpr int kGlyphs = 10000;
constexpr int kSize = 16;
constexpr int kPerLine = 50;  // 50 full-width characters: 800 pixels

// One line of 50 kanji and kana, the mix of a battle report.
std::string report_line() {
  const std::string phrase = "敵艦隊を発見せり。我が航空部隊は直ちに攻撃を開始す。";  // 25 characters
  return phrase + phrase;
}

struct Screen {
  std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(1024 * 768, 0);
  platform::Surface16 surface{pixels.data(), 1024, 768, 1024};
};

void BM_DrawJapaneseGlyphs(benchmark::State& state) {
  Screen screen;
  const std::string line = report_line();
  const FontKey font{kSize, true};
  const Box clip[] = {{0, 0, 1024, 768}};
  for (auto _ : state) {
    for (int i = 0; i < kGlyphs / kPerLine; ++i) {
      const int y = (i * kSize) % (768 - kSize);
      draw_text(screen.surface, font, 8, y, line, 0xFFFF, clip);
    }
    benchmark::DoNotOptimize(screen.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
  state.SetBytesProcessed(state.iterations() * kGlyphs * kSize * kSize * 2);
}
BENCHMARK(BM_DrawJapaneseGlyphs);

// The same number of pixel bytes (10,000 cells of 16 x 16 RGB565) copied.
void BM_MemcpySameBytes(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(kGlyphs) * kSize * kSize * 2;
  std::vector<unsigned char> src(bytes, 0x5A), dst(bytes, 0);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MemcpySameBytes);

}  // namespace

BENCHMARK_MAIN();
