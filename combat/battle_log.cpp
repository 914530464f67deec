/*
 * Appends the battles' lines to one optional text and notes the random draws there with their
 * results.
 */
#include "battle_log.h"

#include <cstdarg>
#include <cstdio>

#include "random.h"

namespace {
std::string* sink = nullptr;
}

void battle_transcript_sink(std::string* out) { sink = out; }
bool battle_transcript_on() { return sink != nullptr; }

void btl_log(const char* format, ...) {
  if (sink == nullptr) return;
  // A longer line is cut to 255 characters.
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  *sink += line;
  *sink += '\n';
}

int btl_draw(const char* what, int mod) {
  // The draw is made with or without a sink, so the transcript does not change the random
  // sequence.
  const int v = kv::rand() % mod;
  btl_log("  draw %s %%%d = %d", what, mod, v);
  return v;
}
