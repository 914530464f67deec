// Templates of the air-formation dialogs. Sizes are those of their
// pictures; the dialogs size and place themselves again when they open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "template_rows.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;
using tpl::kModal;
using tpl::owner_button;


// Each row gives a control id, caption and top-left corner, with an optional size. The buttons
// stand on a grid with columns at x 348 and 452, 104 apart, and rows 32 apart from y 292 to 388,
// so a new button should keep to those steps.
const DialogItemTemplate kFormationItems[] = {
    owner_button(IDC_AF_AUTO, "自動編成", 348, 292),
    owner_button(IDC_AF_BOMB_FIRST, "爆撃優先", 348, 324),
    owner_button(IDC_AF_INTERCEPT_FIRST, "迎撃優先", 348, 356),
    owner_button(IDC_AF_SORTIE, "出撃", 348, 388),
    owner_button(IDC_AF_DETAILS, "編隊詳細", 452, 324),
    owner_button(IDC_AF_CLEAR, "クリア", 452, 356),
    owner_button(IDC_AF_CLOSE, "閉じる", 452, 388),
};
const auto kFormation =
    dialog_template(IDD_AIR_FORMATION, "飛行隊編成", kModal, 0, 0, 552, 420, nullptr, 0, kFormationItems);

// These rows pass their own size, 144 by 24, and run from the bottom up in steps of 36. The scroll
// bar ends at y 25 + 289 = 314, inside the template's height of 318.
const DialogItemTemplate kCom46Items[] = {
    owner_button(IDC_COM46_SORTIE, "出撃", 328, 288, 144, 24),
    owner_button(IDC_COM46_STOP, "中止", 328, 252, 144, 24),
    owner_button(IDC_COM46_DETAILS, "編隊詳細", 328, 216, 144, 24),
    {"ScrollBar", IDC_COM46_SCROLL, "", WS_VISIBLE | SBS_VERT, 6, 25, 15, 289},
};
const auto kCom46 = dialog_template(IDD_COM46, "COM46", kModal, 0, 0, 476, 318, nullptr, 0, kCom46Items);

// Two buttons share one caption, so only their ids tell them apart. The last row is written out in
// full and therefore has to name WS_VISIBLE itself.
const DialogItemTemplate kEquItems[] = {
    owner_button(IDC_EQU_DECIDE, "決定", 304, 244),
    owner_button(IDC_EQU_CLEAR, "クリア", 200, 244),
    owner_button(IDC_EQU_SHEET, "機体データ", 96, 244),
    {"Button", IDC_EQU_CLEAR_CLOSE, "クリア", WS_VISIBLE | WS_TABSTOP, 8, 244, 80, 24},
};
const auto kEqu = dialog_template(IDD_COM03EQU, "装備・機数設定", kModal, 0, 0, 404, 272, nullptr, 0, kEquItems);

// The close button lacks WS_VISIBLE, so it exists as a control with an id but is not shown.
const DialogItemTemplate kFoItems[] = {
    {"Button", IDC_FO_CLOSE, "", WS_TABSTOP, 0, 0, 1, 1},
    {"ScrollBar", IDC_FO_SCROLL, "", WS_VISIBLE | SBS_VERT, 6, 64, 13, 144},
};
const auto kFo = dialog_template(IDD_COM03FO, "編隊詳細", kModal, 0, 0, 520, 216, nullptr, 0, kFoItems);

// Same grid steps and dialog size as kFormationItems, 104 across and 32 down.
const DialogItemTemplate kCom03Items[] = {
    owner_button(IDC_COM03_GONE, "編隊詳細", 452, 324),
    owner_button(IDC_COM03_CLEAR, "クリア", 360, 324),
    owner_button(IDC_COM03_CANCEL, "中止", 360, 356),
    owner_button(IDC_COM03_DECIDE, "決定", 360, 388),
};
const auto kCom03 = dialog_template(IDD_COM03, "索敵編隊編成", kModal, 0, 0, 552, 420, nullptr, 0, kCom03Items);

// The status of the twelve sectors: modeless, Enter and Esc close it, the
// hidden 1105 keeps the focus.
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Sector n has the id IDC_SEARCH_SECTOR0 + n - 1, so the twelve ids must stay consecutive. The
// buttons run clockwise from right of the top, and opposite ones mirror each other: x values add
// up to 348 and y values to 167, as with sector 1 at (206, 5) and sector 7 at (142, 162).
const DialogItemTemplate kSearchItems[] = {
    {"Button", IDOK, "OK", WS_TABSTOP, 0, 0, 1, 1},
    {"Button", IDCANCEL, "キャンセル", WS_TABSTOP, 0, 0, 1, 1},
    {"Button", IDC_SEARCH_FOCUS, "", WS_TABSTOP, 0, 0, 1, 1},
    owner_button(IDC_SEARCH_SECTOR0 + 0, "1", 206, 5, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 1, "2", 241, 33, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 2, "3", 276, 61, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 3, "4", 276, 106, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 4, "5", 241, 134, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 5, "6", 206, 162, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 6, "7", 142, 162, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 7, "8", 107, 134, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 8, "9", 72, 106, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 9, "10", 72, 61, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 10, "11", 107, 33, 32, 26),
    owner_button(IDC_SEARCH_SECTOR0 + 11, "12", 142, 5, 32, 26),
};
const auto kSearch =
    dialog_template(IDD_SEARCH_ENEMY, "索敵部隊状況", kModeless, 0, 0, 384, 194, nullptr, 0, kSearchItems);

const DialogItemTemplate kSearchListItems[] = {
    owner_button(IDC_SLIST_CLOSE, "閉じる", 188, 184),
    owner_button(IDC_SLIST_DISBAND, "", 300, 184),
};
const auto kSearchList =
    dialog_template(IDD_SEARCH_LIST, "索敵編隊", kModal, 0, 0, 400, 212, nullptr, 0, kSearchListItems);

// Must stay below the templates, since objects in one file are initialised in the order they are
// defined. A new template needs its own row here as well.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kFormation),
    DialogTemplateRegistrar(kCom46),
    DialogTemplateRegistrar(kEqu),
    DialogTemplateRegistrar(kFo),
    DialogTemplateRegistrar(kCom03),
    DialogTemplateRegistrar(kSearch),
    DialogTemplateRegistrar(kSearchList),
};

}  // namespace
