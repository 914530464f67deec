/*
 * Appends one formatted line per decision to a string the caller owns, which must outlive its use
 * as the sink.
 */
#include "transcript.h"

#include <cstdio>

namespace {
std::string* g_sink = nullptr;
}

void ai_transcript_sink(std::string* out) { g_sink = out; }

void ai_transcript(int nation, const char* unit, int index, const char* decision, int target) {
  if (g_sink == nullptr) return;
  char line[160];
  std::snprintf(line, sizeof line, "%d %s %d %s %d\n", nation, unit, index, decision, target);
  *g_sink += line;
}
