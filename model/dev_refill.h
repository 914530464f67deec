// The developer refill of the Japanese bases: once from the cheat panel (and
// at the load of scenario 00, the practice campaign), and at every end of
// phase while its switch is on. The switch lives in memory only.
#pragma once

#include "records.h"

// 1: jp_bs_recover refills the Japanese bases at every end of phase.
extern i16 jp_auto_recover;

// Raises the Japanese technology and fills every Japanese base: eight
// aircraft stacks of fixed types, crews, stocks, defences, airfield and
// troops. At turn 1, phase 0 it also marks every base not held by Japan as
// having sent its formations and gives base 100 its turn flag.
void jp_bs_doping();
// The per-phase refill of the Japanese bases; nothing unless
// jp_auto_recover is 1. Empty aircraft stacks stay empty.
void jp_bs_recover();
