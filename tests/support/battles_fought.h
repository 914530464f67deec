// The battles an inning fought, read from the head lines of the battle
// transcript ("WindowBAT07 tf 2 sf 0 side 0"): the screen and its first
// three arguments (and the interception's fourth, its side); the land
// battle's two ("WindowBAT05 slot 0 side 0") leave the third 0.
//
//   btlfx::BattleRecorder battles;   // sets the transcript sink
//   ... run the inning ...
//   battles.fought()                 // [{"WindowBAT07", 2, 0, 0}, ...]
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "battle_log.h"

// A battle screen opened: its opener and arguments.
struct BattleOpened {
  std::string screen;  // "WindowBAT07", ...
  int a, b, c;         // the opener's first three arguments
  int d = 0;           // its fourth (the interception's side), else 0
  bool operator==(const BattleOpened&) const = default;
};

namespace btlfx {

class BattleRecorder {
 public:
  BattleRecorder() { battle_transcript_sink(&log_); }
  ~BattleRecorder() { battle_transcript_sink(nullptr); }
  BattleRecorder(const BattleRecorder&) = delete;
  BattleRecorder& operator=(const BattleRecorder&) = delete;

  void clear() { log_.clear(); }
  const std::string& log() const { return log_; }
  std::vector<BattleOpened> fought() const {
    std::vector<BattleOpened> out;
    std::istringstream in(log_);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("WindowBAT", 0) != 0) continue;
      char screen[32] = {};
      BattleOpened b{};
      if (std::sscanf(line.c_str(), "%31s %*s %d %*s %d %*s %d %*s %d", screen, &b.a, &b.b, &b.c, &b.d) >= 3) {
        b.screen = screen;
        out.push_back(b);
      }
    }
    return out;
  }

 private:
  std::string log_;
};

}  // namespace btlfx
