// The battles an inning fought, read from the head lines of the battle
// transcript ("WindowBAT07 tf 2 sf 0 side 0"): the screen and its first
// three arguments, in the form the air battles' stand-ins note them.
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
#include "stubs_battle_openers.h"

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
      if (std::sscanf(line.c_str(), "%31s %*s %d %*s %d %*s %d", screen, &b.a, &b.b, &b.c) == 4) {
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
