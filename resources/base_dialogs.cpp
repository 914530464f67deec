// Templates of the base command dialogs. Sizes are those of their pictures
// (the three target dialogs have none and lay themselves out from the
// font); the dialogs size and place themselves again when they open.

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
using tpl::vbar;

// WS_CHILD without WS_VISIBLE: a page lives inside a parent window and stays hidden until code
// shows it. kBaseAir and kBaseSea use it, and both are 476 wide, which ends just left of the
// button column that kBase starts at x 480.
constexpr DWORD kPage = WS_CHILD;
// WS_GROUP is left out on purpose of the shared style. An auto radio button clears the others of
// its group, and a group runs from one WS_GROUP item to the next, so just the first button of a
// group adds the flag.
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;

// Rows are 32 apart, with wider gaps before 1023 and 1137 that set the blocks apart. Ids need to
// be unique only within one dialog: 1137 opens the base list here but is the fuel button in
// kBaseSeaItems, and 1024 to 1027 are radio buttons in the target dialogs.
const DialogItemTemplate kBaseItems[] = {
    owner_button(1019, "Button1", 480, 4),
    owner_button(1020, "Button2", 480, 36),
    owner_button(1021, "Button3", 480, 68),
    owner_button(1023, "陸戦", 480, 108),
    owner_button(1024, "陸上輸送", 480, 140),
    owner_button(1025, "定期陸上輸送", 480, 172),
    owner_button(1026, "定期海上輸送", 480, 204),
    owner_button(1027, "部隊解散", 480, 236),
    owner_button(1137, "根拠地一覧", 480, 280),
    owner_button(IDOK, "閉じる", 480, 312),
};
const auto kBase = dialog_template(IDD_BASE, "根拠地", kModal, 0, 0, 580, 348, nullptr, 0, kBaseItems);

const DialogItemTemplate kBaseAirItems[] = {
    {"Button", IDC_BASE_REORDER, "", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 361, 320, 13, 13},
};
const auto kBaseAir = dialog_template(IDD_BASE_AIR, "", kPage, 0, 0, 476, 348, nullptr, 0, kBaseAirItems);

// The four buttons have the same ids, captions and places as those of kShipStateItems in the fleet
// dialogs. IDC_BASE_FOCUS has no WS_VISIBLE and measures 1 x 1, so it takes no room on the page.
const DialogItemTemplate kBaseSeaItems[] = {
    owner_button(1135, "状態", 4, 4),
    owner_button(1136, "戦力", 104, 4),
    owner_button(1137, "燃料", 204, 4),
    owner_button(1138, "搭載機", 304, 4),
    vbar(IDC_BASE_SCROLL, 6, 52, 15, 270),
    {"Button", IDC_BASE_FOCUS, "", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 1, 1},
};
const auto kBaseSea = dialog_template(IDD_BASE_SEA, "停泊艦一覧", kPage, 0, 0, 476, 348, nullptr, 0, kBaseSeaItems);

// The five radio buttons form one group, opened by WS_GROUP on 1024; a new choice must stand after
// that item in the array to belong to it. Rows are 20 apart: 30, 50, 70, 90, 110.
const DialogItemTemplate kBaseBomItems[] = {
    owner_button(IDOK, "決定", 8, 200),
    owner_button(IDCANCEL, "中止", 112, 200),
    {"Static", IDC_TGT_TEXT1, "", kText, 8, 8, 240, 16},
    {"Button", 1024, "飛行場を攻撃せよ。", kRadio | WS_GROUP, 8, 30, 240, 18},
    {"Button", 1025, "工場を攻撃せよ。", kRadio, 8, 50, 240, 18},
    {"Button", 1026, "防御施設を攻撃せよ。", kRadio, 8, 70, 240, 18},
    {"Button", 1027, "部隊を攻撃せよ。", kRadio, 8, 90, 240, 18},
    {"Button", 1028, "在泊艦船を攻撃せよ。", kRadio, 8, 110, 240, 18},
    {"Static", IDC_TGT_TEXT2, "", kText, 8, 134, 240, 48},
};
const auto kBaseBom = dialog_template(IDD_BASE_BOM, "爆撃目標選択", kModal, 0, 0, 256, 232, nullptr, 0, kBaseBomItems);

// Ids 1024 to 1028 occur in kBaseBomItems too but stand for other targets: 1025 is the factory
// there and the largest warship here. Code that reads the choice must know which dialog it came
// from.
const DialogItemTemplate kShipBomItems[] = {
    owner_button(IDOK, "決定", 36, 318, 144, 24),
    owner_button(IDCANCEL, "中止", 0, 0),
    {"Static", IDC_TGT_TEXT1, "", kText, 8, 8, 240, 16},
    {"Button", 1024, "敵艦船を攻撃せよ。", kRadio | WS_GROUP, 8, 30, 240, 18},
    {"Button", 1025, "最大戦闘艦を攻撃せよ。", kRadio, 8, 50, 240, 18},
    {"Button", 1026, "戦闘艦を攻撃せよ。", kRadio, 8, 70, 240, 18},
    {"Button", 1027, "最大空母を攻撃せよ。", kRadio, 8, 90, 240, 18},
    {"Button", 1028, "空母を攻撃せよ。", kRadio, 8, 110, 240, 18},
    {"Button", 1029, "商船を順に攻撃せよ。", kRadio, 8, 130, 240, 18},
    {"Button", 1030, "商船を攻撃せよ。", kRadio, 8, 150, 240, 18},
    {"Static", IDC_TGT_TEXT2, "", kText, 8, 174, 240, 32},
};
const auto kShipBom = dialog_template(IDD_SHIP_BOM, "攻撃命令選択", kModal, 0, 0, 256, 350, nullptr, 0, kShipBomItems);

// Two independent choices: 1039 to 1041 are the order, 1042 and 1043 the target. The WS_GROUP on
// 1042 keeps them apart; without it, picking a target would clear the order. The group boxes draw
// frames and do no grouping themselves.
const DialogItemTemplate kShipAtkItems[] = {
    owner_button(IDOK, "決定", 172, 102, 144, 24),
    {"Button", IDC_ATK_GROUP1, "命令選択", WS_VISIBLE | BS_GROUPBOX, 4, 4, 240, 90},
    {"Button", IDC_ATK_GROUP2, "攻撃目標", WS_VISIBLE | BS_GROUPBOX, 250, 4, 240, 90},
    {"Button", 1039, "積極的に攻撃せよ。", kRadio | WS_GROUP, 12, 24, 228, 18},
    {"Button", 1040, "形勢が悪くなったら退避せよ。", kRadio, 12, 44, 228, 18},
    {"Button", 1041, "退避せよ。", kRadio, 12, 64, 228, 18},
    {"Button", 1042, "敵艦船を攻撃せよ。", kRadio | WS_GROUP, 258, 24, 228, 18},
    {"Button", 1043, "最大戦闘艦を攻撃せよ。", kRadio, 258, 44, 228, 18},
};
const auto kShipAtk =
    dialog_template(IDD_SHIP_ATK, "艦船攻撃命令選択", kModal, 0, 0, 496, 130, nullptr, 0, kShipAtkItems);

// No item array is passed, so this template brings no controls.
const auto kCarryList = dialog_template(IDD_SHIP_CARRY_LIST, "搭載機リスト", kModal, 0, 0, 472, 84, nullptr, 0);

// The two bars stand at opposite edges and end at 25 + 289 = 314, above the button row at 322.
const DialogItemTemplate kCom53Items[] = {
    owner_button(IDC_LAND_END, "終了", 260, 322, 144, 24),
    owner_button(IDC_LAND_AUTO, "自動着艦", 152, 322),
    owner_button(IDC_LAND_ORIGIN, "所属艦に着艦", 44, 322, 144, 24),
    vbar(IDC_LAND_SCROLL1, 6, 25, 15, 289),
    vbar(IDC_LAND_SCROLL2, 428, 25, 16, 289),
};
const auto kCom53 = dialog_template(IDD_COM53, "着艦可能艦選択", kModal, 0, 0, 448, 350, nullptr, 0, kCom53Items);

// Shares IDC_LAND_END and IDC_LAND_SCROLL1 with kCom53Items, but here the first bar is at the
// right edge, not the left.
const DialogItemTemplate kCom52Items[] = {
    owner_button(IDC_LAND_END, "終了", 236, 344, 144, 24),
    vbar(IDC_LAND_SCROLL1, 363, 43, 16, 290),
};
const auto kCom52 = dialog_template(IDD_COM52, "着艦機種選択", kModal, 0, 0, 384, 396, nullptr, 0, kCom52Items);

const DialogItemTemplate kCom60Items[] = {
    owner_button(IDOK, "決定", 204, 318),
    owner_button(IDCANCEL, "中止", 316, 318),
    vbar(IDC_COM60_SCROLL1, 8, 68, 17, 69),
    vbar(IDC_COM60_SCROLL2, 8, 208, 17, 69),
};
const auto kCom60 = dialog_template(IDD_COM60, "艦載機設定", kModal, 0, 0, 416, 346, nullptr, 0, kCom60Items);

// IDC_BASE_DECIDE is captioned as decide here and as finish in kComNew1Items, so the id alone does
// not tell what the click means.
const DialogItemTemplate kCom07Items[] = {
    owner_button(IDC_BASE_DECIDE, "決定", 28, 156, 144, 24),
};
const auto kCom07 = dialog_template(IDD_COM07, "航空機搭乗員輸送", kModal, 0, 0, 192, 184, nullptr, 0, kCom07Items);

const DialogItemTemplate kComNew1Items[] = {
    owner_button(IDC_BASE_DECIDE, "終了", 96, 356, 144, 24),
};
const auto kComNew1 = dialog_template(IDD_COMNEW1, "航空機削除", kModal, 0, 0, 332, 384, nullptr, 0, kComNew1Items);

// The templates are local to this file, so these registrar objects, built during static
// initialization, are their way out to the rest of the program. A new template needs an entry
// here, and the array stays below the templates because objects in one file are initialized from
// top to bottom.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kBase),      DialogTemplateRegistrar(kBaseAir),  DialogTemplateRegistrar(kBaseSea),
    DialogTemplateRegistrar(kBaseBom),   DialogTemplateRegistrar(kShipBom),  DialogTemplateRegistrar(kShipAtk),
    DialogTemplateRegistrar(kCarryList), DialogTemplateRegistrar(kCom53),    DialogTemplateRegistrar(kCom52),
    DialogTemplateRegistrar(kCom60),     DialogTemplateRegistrar(kCom07),    DialogTemplateRegistrar(kComNew1),
};

}  // namespace
