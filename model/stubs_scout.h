// The scout cycle's landing of a task force's search formations. The turn
// engine's scout cycle declares and defines it in full; this declaration and
// the body in stubs_scout.cpp are replaced by it.
#pragma once

// Lands the task force's search formations on their ships and clears its
// twelve sectors.
void fleet_scout_end(int side, int fleet);
