// The computer side's landing of a returning formation on its fleet.
#pragma once

// Places the formation's aircraft on the fleet's ships by the computer
// side's rule. Stand-in: lands what fits on the members' origin ships.
void af_tf_landing_think(int formation, int fleet);
