// The computer side's supply tables that the end-of-turn transport uses.
// The computer opponent's module declares and defines them in full; this
// declaration and the body in stubs_ai.cpp are replaced by it.
#pragma once

// Clears one record of the Allied transport table: inactive, type 0, source
// and destination 255, the unit counts and goods 0-4 and the first crew
// slot of each group 0.
void trans_clear_af(int record);
