// The Japanese side's record of bases seen this turn.
#pragma once

// Sets the base's bit in the seen-this-turn mask. Stand-in: keeps nothing.
void bs_seen_mark(int base);
