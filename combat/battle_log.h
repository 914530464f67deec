// The battle transcript: when a sink is set, every battle writes a head line
// when its opener is called and one line per random draw, decision, hit,
// sinking and outcome, so that a test can compare a whole battle with an
// expected file. Without a sink nothing is written and nothing is kept.
#pragma once

#include <string>

// Sets the text the lines are appended to (nullptr: no transcript).
void battle_transcript_sink(std::string* out);
bool battle_transcript_on();
// Appends one line (printf form, the newline is added) when a sink is set.
void btl_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One draw of the game's generator, kv::rand() % mod, noted as
// "draw <what> %<mod> = <value>".
int btl_draw(const char* what, int mod);
