// Stand-in until the technology-grant screen exists: the player grants
// nothing, so the mission leaves disappointed.
#include "diplo_tech_dialog.h"

int WindowDiploTech(HWND) { return 0; }
