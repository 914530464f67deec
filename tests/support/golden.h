// Golden frames: a crop of a frame compared pixel by pixel with a PNG under
// tests/golden/. On a mismatch the actual picture and a diff (differences in
// red over a dimmed copy) are written to golden-out/ in the test's working
// folder (the build folder under ctest; MORVEL_GOLDEN_OUT names another).
// MORVEL_UPDATE_GOLDENS=1 rewrites the goldens instead, for review.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless.h"

namespace testsupport {

// The folder of the checked-in goldens, found beside this header.
inline std::string golden_dir() {
#ifdef MORVEL_GOLDEN_DIR
  return MORVEL_GOLDEN_DIR;
#else
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "golden").string();
#endif
}

inline std::string golden_out_dir() {
  const char* env = getenv("MORVEL_GOLDEN_OUT");
  if (env && *env) return env;
  return (std::filesystem::current_path() / "golden-out").string();
}

inline bool updating_goldens() {
  const char* env = getenv("MORVEL_UPDATE_GOLDENS");
  return env && std::string(env) == "1";
}

// Compares `actual` with the PNG at `golden_path`; `name` names the pictures
// written to `out_dir` on a mismatch.
inline ::testing::AssertionResult match_golden_file(const platform::Image16& actual, const std::string& golden_path,
                                                    const std::string& out_dir, const std::string& name) {
  namespace fs = std::filesystem;
  platform::Image16 copy = actual;
  std::string error;
  if (copy.width <= 0 || copy.height <= 0) return ::testing::AssertionFailure() << name << ": empty crop";
  if (updating_goldens()) {
    std::error_code ec;
    fs::create_directories(fs::path(golden_path).parent_path(), ec);
    if (!platform::write_png(golden_path, copy.surface(), &error))
      return ::testing::AssertionFailure() << name << ": cannot rewrite the golden: " << error;
    return ::testing::AssertionSuccess() << name << ": golden rewritten";
  }

  std::error_code ec;
  fs::create_directories(out_dir, ec);
  const std::string actual_path = (fs::path(out_dir) / (name + ".actual.png")).string();
  const std::string diff_path = (fs::path(out_dir) / (name + ".diff.png")).string();
  fs::remove(actual_path, ec);
  fs::remove(diff_path, ec);

  platform::Image16 expected;
  if (!platform::read_png(golden_path, expected, &error)) {
    platform::write_png(actual_path, copy.surface());
    return ::testing::AssertionFailure() << name << ": " << error << " (actual picture in " << actual_path
                                         << "; MORVEL_UPDATE_GOLDENS=1 writes the golden)";
  }
  platform::PixelCompare cmp = platform::compare_pixels(expected, actual);
  if (cmp.equal()) return ::testing::AssertionSuccess();

  platform::write_png(actual_path, copy.surface());
  if (!cmp.same_size)
    return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                         << ", golden " << expected.width << "x" << expected.height
                                         << " (actual picture in " << actual_path << ")";
  platform::Image16 diff = platform::diff_image(expected, actual);
  platform::write_png(diff_path, diff.surface());
  std::uint32_t e = platform::rgb565_to_rgb888(expected.at(cmp.first_x, cmp.first_y));
  std::uint32_t a = platform::rgb565_to_rgb888(actual.at(cmp.first_x, cmp.first_y));
  char colours[64];
  snprintf(colours, sizeof colours, "#%06X, golden #%06X", a, e);
  return ::testing::AssertionFailure() << name << ": " << cmp.differing << " pixels differ, first at ("
                                       << cmp.first_x << ", " << cmp.first_y << "): " << colours << " (see "
                                       << actual_path << " and " << diff_path << ")";
}

// The crop (x, y, w, h) of `frame` against tests/golden/<name>.png.
inline ::testing::AssertionResult MatchesGolden(const platform::Surface16& frame, int x, int y, int w, int h,
                                                const std::string& name) {
  return match_golden_file(platform::crop(frame, x, y, w, h),
                           (std::filesystem::path(golden_dir()) / (name + ".png")).string(), golden_out_dir(), name);
}

}  // namespace testsupport
