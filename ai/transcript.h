// The computer side's transcript: when a sink is set, every decision the
// Allied thinking takes is written as one line
//   <nation> <unit kind> <unit index> <decision> <target>
// so that a test can compare a whole phase of thinking with an expected
// file. Without a sink nothing is written and nothing is kept.
#pragma once

#include <string>

// Sets the text the lines are appended to (nullptr: no transcript).
void ai_transcript_sink(std::string* out);
// Appends one decision line when a sink is set. `unit` names the kind of
// unit ("AF", "TF", "SF", "BASE", "LAND", ...), `decision` the decision
// ("strike", "form", "mission", ...); `target` is a base, fleet or other
// index (-1 when none).
void ai_transcript(int nation, const char* unit, int index, const char* decision, int target);
