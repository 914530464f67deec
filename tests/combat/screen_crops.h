// Crops of a battle screen's client area, one below the other, compared
// with a golden picture of tests/golden (MORVEL_UPDATE_GOLDENS=1 rewrites
// it): the panels of a screen at a moment its test chooses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "support/golden.h"

namespace btlfx {

struct Crop {
  int x, y, w, h;
};

inline platform::Image16 stacked(HWND h, std::initializer_list<Crop> crops) {
  UpdateWindow(h);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  int width = 0, height = 0;
  for (const Crop& c : crops) {
    width = std::max(width, c.w);
    height += c.h;
  }
  platform::Image16 out(width, height);
  int y0 = 0;
  for (const Crop& c : crops) {
    const platform::Image16 part = platform::crop(platform::screen(), o.x + c.x, o.y + c.y, c.w, c.h);
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) out.at(x, y0 + y) = part.at(x, y);
    y0 += c.h;
  }
  return out;
}

inline ::testing::AssertionResult matches(HWND h, std::initializer_list<Crop> crops, const std::string& name) {
  return testsupport::match_golden_file(stacked(h, crops),
                                        (std::filesystem::path(testsupport::golden_dir()) / (name + ".png")).string(),
                                        testsupport::golden_out_dir(), name);
}

}  // namespace btlfx
