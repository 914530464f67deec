// The land inning, the third inning of a phase: the land orders of both
// sides (land attacks along roads, landings from task forces, naval
// bombardments) are carried out slot by slot, each fought on its battle
// screen, a base taken announced, and the order cleared.
#pragma once

#include "innings.h"  // land_inning

// The announcement of a base taken ("%s" is the base's name) with the
// selectors of its spoken sentence and ending: by landing or land attack,
// the side, and whether the target had combat troops before the battle.
struct LandWinText {
  const char* text;
  int sentence;
  int ending;
};
LandWinText land_win_text(bool landing, int side, bool fought);

// The computer side's withdrawal rule of the land battle: 1 to withdraw.
// Side 0 attacking: the garrison is below a tenth of the strength and a road
// neighbour of the target is Allied-held; side 1: the strength is below a
// tenth of the garrison; any other side 0.
int enemy_retreat_chk(int strength, int garrison, int target, int side);
