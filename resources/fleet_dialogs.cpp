// Templates of the fleet and ship command dialogs. Sizes are those of their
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
constexpr DWORD kHiddenButton = WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kVBar = WS_VISIBLE | WS_CHILD | SBS_VERT;
constexpr DWORD kLabel = WS_CHILD;  // hidden: the captions are in the picture

// The fleet command menu: four rows of 40 x 24 buttons, close, and the
// hidden fleet-list button.
const DialogItemTemplate kComShipItems[] = {
    {"Static", 1047, "行動", kLabel, 204, 8, 36, 16},
    {"Static", 1048, "航空", kLabel, 204, 34, 36, 16},
    {"Static", 1049, "攻撃", kLabel, 204, 60, 36, 16},
    {"Static", 1050, "編成", kLabel, 204, 86, 36, 16},
    {"Button", 1051, "移", kOwnerButton, 244, 4, 40, 24},
    {"Button", 1052, "出", kOwnerButton, 284, 4, 40, 24},
    {"Button", 1053, "補", kOwnerButton, 324, 4, 40, 24},
    {"Button", 1054, "情", kOwnerButton, 364, 4, 40, 24},
    {"Button", 1055, "移", kOwnerButton, 244, 30, 40, 24},
    {"Button", 1056, "爆", kOwnerButton, 284, 30, 40, 24},
    {"Button", 1057, "偵", kOwnerButton, 324, 30, 40, 24},
    {"Button", 1058, "索", kOwnerButton, 364, 30, 40, 24},
    {"Button", 1059, "上", kOwnerButton, 244, 56, 40, 24},
    {"Button", 1060, "飛", kOwnerButton, 284, 56, 40, 24},
    {"Button", 1061, "部", kOwnerButton, 324, 56, 40, 24},
    {"Button", 1062, "分", kOwnerButton, 244, 82, 40, 24},
    {"Button", 1063, "合", kOwnerButton, 284, 82, 40, 24},
    {"Button", 1064, "解", kOwnerButton, 324, 82, 40, 24},
    {"Button", IDC_COMSHIP_CLOSE, "閉じる", kOwnerButton, 308, 114, 96, 24},
    {"Button", IDC_COMSHIP_LIST, "艦隊一覧", kHiddenButton, 212, 114, 96, 24},
};
const auto kComShip = dialog_template(IDD_COM_SHIP, "", kModal, 0, 0, 408, 142, nullptr, 0, kComShipItems);

const DialogItemTemplate kShipStateItems[] = {
    {"Button", 1135, "状態", kOwnerButton, 4, 4, 96, 24},
    {"Button", 1136, "戦力", kOwnerButton, 104, 4, 96, 24},
    {"Button", 1137, "燃料", kOwnerButton, 204, 4, 96, 24},
    {"Button", 1138, "搭載機", kOwnerButton, 304, 4, 96, 24},
    {"Button", 1051, "兵器表示", kOwnerButton, 496, 21, 96, 24},
    {"Button", 1052, "自沈", kOwnerButton, 496, 49, 96, 24},
    {"Button", 1053, "搭載機リスト", kOwnerButton, 496, 77, 96, 24},
    {"Button", 1054, "編成解除", kOwnerButton, 496, 105, 96, 24},
    {"Button", 1055, "航空機搭載", kOwnerButton, 496, 133, 96, 24},
    {"Button", 1056, "重油搭載", kOwnerButton, 496, 161, 96, 24},
    {"Button", 1057, "ガソリン搭載", kOwnerButton, 496, 189, 96, 24},
    {"Button", 1058, "物資搭載", kOwnerButton, 496, 217, 96, 24},
    {"Button", 1059, "内地送還", kOwnerButton, 496, 245, 96, 24},
    {"ScrollBar", IDC_FLEET_SCROLL, "", kVBar, 6, 79, 15, 216},
    {"Button", IDC_SHIPSTATE_CLOSE, "閉じる", kOwnerButton, 496, 272, 96, 24},
};
const auto kShipState =
    dialog_template(IDD_SHIP_STATE, "艦隊状況報告", kModal, 0, 0, 596, 300, nullptr, 0, kShipStateItems);

const DialogItemTemplate kCom38Items[] = {
    {"Button", 1105, "兵器表示", kOwnerButton, 4, 4, 96, 24},
    {"Button", 1106, "自沈", kOwnerButton, 4, 28, 96, 24},
    {"Button", 1113, "搭載機ﾃﾞｰﾀ", kOwnerButton, 4, 52, 96, 24},
    {"Button", 1107, "編成解除", kOwnerButton, 4, 76, 96, 24},
    {"Button", 1108, "航空機搭載", kOwnerButton, 4, 100, 96, 24},
    {"Button", 1109, "重油搭載", kOwnerButton, 4, 124, 96, 24},
    {"Button", 1110, "ｶﾞｿﾘﾝ搭載", kOwnerButton, 4, 148, 96, 24},
    {"Button", 1111, "物資搭載", kOwnerButton, 4, 172, 96, 24},
    {"Button", 1112, "内地修理", kOwnerButton, 4, 196, 96, 24},
    {"Button", 1114, "閉じる", kOwnerButton, 4, 220, 96, 24},
};
const auto kCom38 = dialog_template(IDD_COM38, "命令選択", kModal, 0, 0, 104, 244, nullptr, 0, kCom38Items);

const DialogItemTemplate kCom21Items[] = {
    {"Button", 1105, "分割実行", kOwnerButton, 356, 18, 96, 24},
    {"Button", 1106, "クリア", kOwnerButton, 356, 48, 96, 24},
    {"Button", 1107, "中止", kOwnerButton, 356, 78, 96, 24},
    {"ScrollBar", IDC_FLEET_SCROLL, "", kVBar, 6, 133, 15, 144},
};
const auto kCom21 = dialog_template(IDD_COM21, "艦隊分割", kModal, 0, 0, 460, 282, nullptr, 0, kCom21Items);

const DialogItemTemplate kCom61Items[] = {
    {"ListBox", IDC_COM61_LIST, "", WS_VISIBLE | WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 17, 16, 242, 84},
    {"Button", IDOK, "OK", kOwnerButton, 30, 105, 96, 24},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 156, 105, 96, 24},
};
const auto kCom61 = dialog_template(IDD_COM61, "合流艦隊選択", kModal, 0, 0, 276, 134, nullptr, 0, kCom61Items);

const DialogItemTemplate kCom10Items[] = {
    {"Button", 1105, "実行", kOwnerButton, 4, 132, 96, 24},
    {"Button", 1106, "中止", kOwnerButton, 104, 132, 96, 24},
};
const auto kCom10 = dialog_template(IDD_COM10, "陸戦部隊編成", kModal, 0, 0, 200, 160, nullptr, 0, kCom10Items);

const DialogItemTemplate kCom19Items[] = {
    {"Button", 1105, "停泊艦船一覧", kOwnerButton, 96, 6, 144, 24},
    {"Button", 1106, "閉じる", kOwnerButton, 96, 352, 144, 24},
};
const auto kCom19 = dialog_template(IDD_COM19, "", kModal, 0, 0, 330, 380, nullptr, 0, kCom19Items);

const DialogItemTemplate kCom01bItems[] = {
    {"Button", 1105, "情報", kOwnerButton, 212, 12, 96, 24},
    {"Button", 1106, "索敵", kOwnerButton, 212, 44, 96, 24},
    {"Button", 1107, "輸送情況", kOwnerButton, 212, 76, 96, 24},
    {"Button", 1108, "閉じる", kOwnerButton, 212, 108, 96, 24},
};
const auto kCom01b = dialog_template(IDD_COM01_2, "定期輸送艦隊命令", kModal, 0, 0, 312, 136, nullptr, 0, kCom01bItems);

const DialogItemTemplate kCom62Items[] = {
    {"Button", 1105, "横須賀", kOwnerButton, 4, 4, 96, 24},
    {"Button", 1106, "舞鶴", kOwnerButton, 4, 28, 96, 24},
    {"Button", 1107, "呉", kOwnerButton, 4, 52, 96, 24},
    {"Button", 1108, "長崎", kOwnerButton, 4, 76, 96, 24},
    {"Button", 1109, "閉じる", kOwnerButton, 4, 100, 96, 24},
};
const auto kCom62 = dialog_template(IDD_COM62, "修理根拠地選択", kModal, 0, 0, 104, 128, nullptr, 0, kCom62Items);

const DialogItemTemplate kCom45Items[] = {
    {"Button", 1105, "所属艦情報", kOwnerButton, 16, 74, 96, 24},
};
const auto kCom45 = dialog_template(IDD_COM45, "", kModal, 0, 0, 120, 102, nullptr, 0, kCom45Items);

const DialogItemTemplate kCom22Items[] = {
    {"Button", 1105, "解散実行", kOwnerButton, 14, 108, 96, 24},
    {"Button", 1106, "中止", kOwnerButton, 142, 108, 96, 24},
};
const auto kCom22 = dialog_template(IDD_COM22, "部隊解散", kModal, 0, 0, 246, 136, nullptr, 0, kCom22Items);

const DialogItemTemplate kCom23Items[] = {
    {"Button", 1105, "廃棄実行", kOwnerButton, 20, 340, 96, 24},
    {"Button", 1106, "中止", kOwnerButton, 136, 340, 96, 24},
};
const auto kCom23 = dialog_template(IDD_COM23, "航空機廃棄", kModal, 0, 0, 240, 368, nullptr, 0, kCom23Items);

const auto kComNew2 = dialog_template(IDD_COMNEW2, "退却先選択", kModal, 0, 0, 164, 50, nullptr, 0);
const auto kCom27 = dialog_template(IDD_COM27, "輸送物選択", kModal, 0, 0, 150, 180, nullptr, 0);

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kComShip), DialogTemplateRegistrar(kShipState), DialogTemplateRegistrar(kCom38),
    DialogTemplateRegistrar(kCom21),   DialogTemplateRegistrar(kCom61),     DialogTemplateRegistrar(kCom10),
    DialogTemplateRegistrar(kCom19),   DialogTemplateRegistrar(kCom01b),    DialogTemplateRegistrar(kCom62),
    DialogTemplateRegistrar(kCom45),   DialogTemplateRegistrar(kCom22),     DialogTemplateRegistrar(kCom23),
    DialogTemplateRegistrar(kComNew2), DialogTemplateRegistrar(kCom27),
};

}  // namespace
