// A task force's search sector edited on the fleet sortie template IDD_COM46
// (WindowCOM46S / DlgCOM46S): the candidate ships, the sector's aircraft;
// a ship opens its part of the sector (WindowCOM03_3S). While it is open
// the sector's aircraft are back aboard; deciding launches the sector
// again, closing puts it back as it was.
#pragma once

#include "platform/win32.h"
#include "route_record.h"

// Always 0; the candidate list of the record is freed afterwards.
int WindowCOM46S(HWND owner, rute_set_st* rs, int sector);
