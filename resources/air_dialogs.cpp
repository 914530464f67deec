// Templates of the air-formation dialogs. Sizes are those of their
// pictures; the dialogs size and place themselves again when they open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

const DialogItemTemplate kFormationItems[] = {
    {"Button", IDC_AF_AUTO, "自動編成", kOwnerButton, 348, 292, 96, 24},
    {"Button", IDC_AF_BOMB_FIRST, "爆撃優先", kOwnerButton, 348, 324, 96, 24},
    {"Button", IDC_AF_INTERCEPT_FIRST, "迎撃優先", kOwnerButton, 348, 356, 96, 24},
    {"Button", IDC_AF_SORTIE, "出撃", kOwnerButton, 348, 388, 96, 24},
    {"Button", IDC_AF_DETAILS, "編隊詳細", kOwnerButton, 452, 324, 96, 24},
    {"Button", IDC_AF_CLEAR, "クリア", kOwnerButton, 452, 356, 96, 24},
    {"Button", IDC_AF_CLOSE, "閉じる", kOwnerButton, 452, 388, 96, 24},
};
const auto kFormation =
    dialog_template(IDD_AIR_FORMATION, "飛行隊編成", kModal, 0, 0, 552, 420, nullptr, 0, kFormationItems);

const DialogItemTemplate kCom46Items[] = {
    {"Button", IDC_COM46_SORTIE, "出撃", kOwnerButton, 328, 288, 144, 24},
    {"Button", IDC_COM46_STOP, "中止", kOwnerButton, 328, 252, 144, 24},
    {"Button", IDC_COM46_DETAILS, "編隊詳細", kOwnerButton, 328, 216, 144, 24},
    {"ScrollBar", IDC_COM46_SCROLL, "", WS_VISIBLE | SBS_VERT, 6, 25, 15, 289},
};
const auto kCom46 = dialog_template(IDD_COM46, "COM46", kModal, 0, 0, 476, 318, nullptr, 0, kCom46Items);

const DialogItemTemplate kEquItems[] = {
    {"Button", IDC_EQU_DECIDE, "決定", kOwnerButton, 304, 244, 96, 24},
    {"Button", IDC_EQU_CLEAR, "クリア", kOwnerButton, 200, 244, 96, 24},
    {"Button", IDC_EQU_SHEET, "機体データ", kOwnerButton, 96, 244, 96, 24},
    {"Button", IDC_EQU_CLEAR_CLOSE, "クリア", WS_VISIBLE | WS_TABSTOP, 8, 244, 80, 24},
};
const auto kEqu = dialog_template(IDD_COM03EQU, "装備・機数設定", kModal, 0, 0, 404, 272, nullptr, 0, kEquItems);

const DialogItemTemplate kFoItems[] = {
    {"Button", IDC_FO_CLOSE, "", WS_TABSTOP, 0, 0, 1, 1},
    {"ScrollBar", IDC_FO_SCROLL, "", WS_VISIBLE | SBS_VERT, 6, 64, 13, 144},
};
const auto kFo = dialog_template(IDD_COM03FO, "編隊詳細", kModal, 0, 0, 520, 216, nullptr, 0, kFoItems);

const DialogItemTemplate kCom03Items[] = {
    {"Button", IDC_COM03_GONE, "編隊詳細", kOwnerButton, 452, 324, 96, 24},
    {"Button", IDC_COM03_CLEAR, "クリア", kOwnerButton, 360, 324, 96, 24},
    {"Button", IDC_COM03_CANCEL, "中止", kOwnerButton, 360, 356, 96, 24},
    {"Button", IDC_COM03_DECIDE, "決定", kOwnerButton, 360, 388, 96, 24},
};
const auto kCom03 = dialog_template(IDD_COM03, "索敵編隊編成", kModal, 0, 0, 552, 420, nullptr, 0, kCom03Items);

// The status of the twelve sectors: modeless, Enter and Esc close it, the
// hidden 1105 keeps the focus.
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU;
const DialogItemTemplate kSearchItems[] = {
    {"Button", IDOK, "OK", WS_TABSTOP, 0, 0, 1, 1},
    {"Button", IDCANCEL, "キャンセル", WS_TABSTOP, 0, 0, 1, 1},
    {"Button", IDC_SEARCH_FOCUS, "", WS_TABSTOP, 0, 0, 1, 1},
    {"Button", IDC_SEARCH_SECTOR0 + 0, "1", kOwnerButton, 206, 5, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 1, "2", kOwnerButton, 241, 33, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 2, "3", kOwnerButton, 276, 61, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 3, "4", kOwnerButton, 276, 106, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 4, "5", kOwnerButton, 241, 134, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 5, "6", kOwnerButton, 206, 162, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 6, "7", kOwnerButton, 142, 162, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 7, "8", kOwnerButton, 107, 134, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 8, "9", kOwnerButton, 72, 106, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 9, "10", kOwnerButton, 72, 61, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 10, "11", kOwnerButton, 107, 33, 32, 26},
    {"Button", IDC_SEARCH_SECTOR0 + 11, "12", kOwnerButton, 142, 5, 32, 26},
};
const auto kSearch =
    dialog_template(IDD_SEARCH_ENEMY, "索敵部隊状況", kModeless, 0, 0, 384, 194, nullptr, 0, kSearchItems);

const DialogItemTemplate kSearchListItems[] = {
    {"Button", IDC_SLIST_CLOSE, "閉じる", kOwnerButton, 188, 184, 96, 24},
    {"Button", IDC_SLIST_DISBAND, "", kOwnerButton, 300, 184, 96, 24},
};
const auto kSearchList =
    dialog_template(IDD_SEARCH_LIST, "索敵編隊", kModal, 0, 0, 400, 212, nullptr, 0, kSearchListItems);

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
