// The fuzz entries replayed in the normal build: every reader with its seed
// inputs (the build's real files, and a save the game writes), cut short
// and with bytes spoiled at spread places, and with the regression inputs
// under tests/fuzz/regressions/<reader>/. Each must come back (a crash or
// a sanitizer report fails the run).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_readers.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> variants(const std::string& seed) {
  std::vector<std::string> out = {seed, "", seed.substr(0, 1), seed.substr(0, seed.size() / 2),
                                  seed.substr(0, seed.size() > 0 ? seed.size() - 1 : 0), seed + seed.substr(0, 7)};
  // Spoiled bytes at six places spread over the input, one variant each,
  // and all of them at once.
  std::string all = seed;
  for (int k = 1; k <= 6 && !seed.empty(); ++k) {
    std::string v = seed;
    // The chooser byte stays, so that each spoil reaches its file.
    const std::size_t at = 1 + (seed.size() - 1) * static_cast<std::size_t>(k) / 7;
    if (at >= v.size()) continue;
    v[at] = static_cast<char>(v[at] ^ (k % 2 ? 0xFF : 0x80));
    all[at] = v[at];
    out.push_back(v);
  }
  out.push_back(all);
  return out;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(fuzz::environment(MORVEL_GAME_DIR)); }
};

TEST_P(FuzzReplay, SeedsSpoiledInputsAndRegressionsComeBack) {
  const fuzz::Reader* r = fuzz::reader(GetParam());
  ASSERT_NE(r, nullptr);
  const std::vector<std::string> seeds = fuzz::seeds(*r);
  std::size_t runs = 0;
  for (const std::string& seed : seeds)
    for (const std::string& v : variants(seed)) {
      fuzz::run(*r, reinterpret_cast<const std::uint8_t*>(v.data()), v.size());
      ++runs;
    }
  const fs::path regressions = fs::path(MORVEL_FUZZ_REGRESSIONS) / r->name;
  std::error_code ec;
  if (fs::is_directory(regressions, ec))
    for (const auto& e : fs::directory_iterator(regressions)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      const std::string bytes = s.str();
      fuzz::run(*r, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++runs;
    }
  EXPECT_GT(runs, 0u);
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& r : fuzz::readers()) out.push_back(r.name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(names()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
