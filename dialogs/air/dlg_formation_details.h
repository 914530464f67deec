// The formation details IDD_COM03FO ("編隊詳細"): read only.
#pragma once

#include "platform/win32.h"
#include "route_record.h"

int RunDlgCOM03FO(HWND owner, rute_set_st* rs);
