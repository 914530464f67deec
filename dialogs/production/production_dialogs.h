// The production and management screens: the aircraft plants with their
// type choice, comparison and maker choice, research and the aircrews. The
// rules they carry out are in production_rules.h. The turn engine opens the
// plant screen every tenth turn and the instructor screen every sixtieth;
// the main screen opens the others from its menus.
#pragma once

#include "platform/win32.h"

// IDD_AC_PLANT, "海軍／陸軍航空機生産計画": plant 0 navy, 1 army (the other
// one when that plant's home base is lost); the third argument is not read.
void WindowAcPlant(HWND owner, int plant, int unused);
// IDD_ACP04, "生産可能航空機選択": the type a line builds or changes to, and
// the stop of the line.
void WindowACP04(HWND owner, int plant, int line);
// IDD_ABILITY_CHECK, "性能比較表": 1 when the player accepts the change
// from `old_type` (-1 none) to `new_type` after `turns` turns.
int WindowAbilityCheck(HWND owner, int old_type, int new_type, int turns);
// IDD_ACP06, "会社選択": the maker of a new line, -1 none.
int WindowACP06(HWND owner, int plant);

// IDD_DOCK, "造船所ドック一覧": the docks of one of the seven yards (the
// first Japanese one when `yard` is not) and their orders.
void WindowDock(HWND owner, int yard);
// IDD_DOC08, "建造艦種選択": IDC_DOC08_WARSHIP, IDC_DOC08_MERCHANT or -1.
int WindowDOC08(HWND owner);
// IDD_DOC05: the ships of an order (0 new, 1 repair, 2 refit) for dock
// `dock` of `yard`; 1 when an order was written.
int WindowDOC05(HWND owner, int mode, int yard, int dock);
// IDD_DOC09, "建造可能クラス": a new ship of a buildable class; 1 when laid down.
int WindowDOC09(HWND owner, int yard, int dock);
// IDD_DOC07, "商船一覧": a merchant ship of the four types; 1 when laid down.
int WindowDOC07(HWND owner, int yard, int dock);

// IDD_KAI02 with its own procedure, "科学技術開発": the research switches
// within the research limit; Shift+Ctrl+Alt types levels in.
void WindowKAI02(HWND owner);

// IDD_AIR_DEV, "航空機開発": the navy and army development tables on two
// tabbed pages; the bonus points each row asks for, and (Shift+Ctrl+Alt)
// the progress.
void WindowAirDev(HWND owner);
// The open page window of the development screen (0 navy, 1 army), or null.
HWND air_dev_page(int page);

// IDD_PIL02 from the turn start (mode 1 instructors "教官数設定", mode 0 new
// crews "搭乗員配置") and IDD_PILOT "搭乗員" from the main screen with both
// modes on tabs. Both only with the aircrew option on.
void WindowPIL02(HWND owner, int mode);
void WindowPilot(HWND owner);
