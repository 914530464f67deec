// The fleet inning's gasoline question, called when a ship is loaded at a
// base. The turn engine's fleet inning declares and defines it in full; this
// declaration and the stand-in body in stubs_fleet_inning.cpp are replaced.
#pragma once

// Asks whether a fleet short of gasoline sails anyway: 0 sail, -1 stay.
// A quiet call (the computer side) answers -1 at once.
int gas_short_confirm(int quiet);
