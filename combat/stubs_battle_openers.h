// What the stand-in battle openers were called with, in order, so that a
// test can see which battles an inning opened. Goes with the stand-ins.
#pragma once

#include <string>
#include <vector>

struct BattleOpened {
  std::string screen;  // "WindowBAT07", ...
  int a, b, c;         // the opener's first three arguments
  int d = 0;           // its fourth (the interception's side), else 0
  bool operator==(const BattleOpened&) const = default;
};

std::vector<BattleOpened>& battles_opened();
