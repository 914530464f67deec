// The air-formation service the loss engines end with. The formation rules
// define it in full and replace the weak stand-in at link time.
#pragma once

// When no member of the formation has aircraft left: the formation is
// reset and 1 is returned; else 0. Stand-in: the answer without the reset.
int af_empty_reset(int formation, int side);
