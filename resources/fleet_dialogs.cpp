// Templates of the fleet and ship command dialogs. Sizes are those of their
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
using tpl::vbar;

// An owner-drawn button without WS_VISIBLE: it exists from the start but is neither drawn nor
// clickable until code shows it.
constexpr DWORD kHiddenButton = WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kLabel = WS_CHILD;  // hidden: the captions are in the picture

// The fleet command menu: four rows of 40 x 24 buttons, close, and the
// hidden fleet-list button.
const DialogItemTemplate kComShipItems[] = {
    {"Static", 1047, "行動", kLabel, 204, 8, 36, 16},
    {"Static", 1048, "航空", kLabel, 204, 34, 36, 16},
    {"Static", 1049, "攻撃", kLabel, 204, 60, 36, 16},
    {"Static", 1050, "編成", kLabel, 204, 86, 36, 16},
    owner_button(1051, "移", 244, 4, 40, 24),
    owner_button(1052, "出", 284, 4, 40, 24),
    owner_button(1053, "補", 324, 4, 40, 24),
    owner_button(1054, "情", 364, 4, 40, 24),
    owner_button(1055, "移", 244, 30, 40, 24),
    owner_button(1056, "爆", 284, 30, 40, 24),
    owner_button(1057, "偵", 324, 30, 40, 24),
    owner_button(1058, "索", 364, 30, 40, 24),
    owner_button(1059, "上", 244, 56, 40, 24),
    owner_button(1060, "飛", 284, 56, 40, 24),
    owner_button(1061, "部", 324, 56, 40, 24),
    owner_button(1062, "分", 244, 82, 40, 24),
    owner_button(1063, "合", 284, 82, 40, 24),
    owner_button(1064, "解", 324, 82, 40, 24),
    owner_button(IDC_COMSHIP_CLOSE, "閉じる", 308, 114),
    {"Button", IDC_COMSHIP_LIST, "艦隊一覧", kHiddenButton, 212, 114, 96, 24},
};
// The widest rows hold four buttons: 244 + 4 * 40 = 404, which leaves a margin of 4 in the width
// of 408. The hidden list button ends at 212 + 96 = 308, exactly where the close button begins.
const auto kComShip = dialog_template(IDD_COM_SHIP, "", kModal, 0, 0, 408, 142, nullptr, 0, kComShipItems);

// Ids 1051 to 1059 are also used by kComShipItems for other commands, so the two dialogs cannot
// share a command switch: 1052 scuttles the ship here and is a fleet order there. The command
// column steps by 28, from 21 to 21 + 8 * 28 = 245.
const DialogItemTemplate kShipStateItems[] = {
    owner_button(1135, "状態", 4, 4),
    owner_button(1136, "戦力", 104, 4),
    owner_button(1137, "燃料", 204, 4),
    owner_button(1138, "搭載機", 304, 4),
    owner_button(1051, "兵器表示", 496, 21),
    owner_button(1052, "自沈", 496, 49),
    owner_button(1053, "搭載機リスト", 496, 77),
    owner_button(1054, "編成解除", 496, 105),
    owner_button(1055, "航空機搭載", 496, 133),
    owner_button(1056, "重油搭載", 496, 161),
    owner_button(1057, "ガソリン搭載", 496, 189),
    owner_button(1058, "物資搭載", 496, 217),
    owner_button(1059, "内地送還", 496, 245),
    vbar(IDC_FLEET_SCROLL, 6, 79, 15, 216),
    owner_button(IDC_SHIPSTATE_CLOSE, "閉じる", 496, 272),
};
const auto kShipState =
    dialog_template(IDD_SHIP_STATE, "艦隊状況報告", kModal, 0, 0, 596, 300, nullptr, 0, kShipStateItems);

// Mostly the commands of kShipStateItems under other ids, with no fixed offset between them: 1051
// and 1052 match 1105 and 1106, but 1053 matches 1113 and 1054 matches 1107. The last command
// differs too, repair at home here against sending home there. The rows follow the array, not the
// ids: 4 + 9 * 24 = 220 for the tenth, and 220 + 24 gives the height of 244.
const DialogItemTemplate kCom38Items[] = {
    owner_button(1105, "兵器表示", 4, 4),
    owner_button(1106, "自沈", 4, 28),
    owner_button(1113, "搭載機ﾃﾞｰﾀ", 4, 52),
    owner_button(1107, "編成解除", 4, 76),
    owner_button(1108, "航空機搭載", 4, 100),
    owner_button(1109, "重油搭載", 4, 124),
    owner_button(1110, "ｶﾞｿﾘﾝ搭載", 4, 148),
    owner_button(1111, "物資搭載", 4, 172),
    owner_button(1112, "内地修理", 4, 196),
    owner_button(1114, "閉じる", 4, 220),
};
const auto kCom38 = dialog_template(IDD_COM38, "命令選択", kModal, 0, 0, 104, 244, nullptr, 0, kCom38Items);

// 1106 clears the split and 1107 cancels. In kCom10Items, kCom22Items and kCom23Items it is 1106
// that cancels, so handlers cannot be copied between them unchanged.
const DialogItemTemplate kCom21Items[] = {
    owner_button(1105, "分割実行", 356, 18),
    owner_button(1106, "クリア", 356, 48),
    owner_button(1107, "中止", 356, 78),
    vbar(IDC_FLEET_SCROLL, 6, 133, 15, 144),
};
const auto kCom21 = dialog_template(IDD_COM21, "艦隊分割", kModal, 0, 0, 460, 282, nullptr, 0, kCom21Items);

// LBS_NOTIFY makes the list report selection changes and double clicks to the dialog. LBS_SORT is
// not set, so rows added at the end keep the order in which they were added, and a row index can
// stand for a position in the caller's own list.
const DialogItemTemplate kCom61Items[] = {
    {"ListBox", IDC_COM61_LIST, "", WS_VISIBLE | WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 17, 16, 242, 84},
    owner_button(IDOK, "OK", 30, 105),
    owner_button(IDCANCEL, "ｷｬﾝｾﾙ", 156, 105),
};
const auto kCom61 = dialog_template(IDD_COM61, "合流艦隊選択", kModal, 0, 0, 276, 134, nullptr, 0, kCom61Items);

const DialogItemTemplate kCom10Items[] = {
    owner_button(1105, "実行", 4, 132),
    owner_button(1106, "中止", 104, 132),
};
const auto kCom10 = dialog_template(IDD_COM10, "陸戦部隊編成", kModal, 0, 0, 200, 160, nullptr, 0, kCom10Items);

// 1105 opens the list of anchored ships here, while in several neighbouring dialogs it carries out
// the order.
const DialogItemTemplate kCom19Items[] = {
    owner_button(1105, "停泊艦船一覧", 96, 6, 144, 24),
    owner_button(1106, "閉じる", 96, 352, 144, 24),
};
const auto kCom19 = dialog_template(IDD_COM19, "", kModal, 0, 0, 330, 380, nullptr, 0, kCom19Items);

const DialogItemTemplate kCom01bItems[] = {
    owner_button(1105, "情報", 212, 12),
    owner_button(1106, "索敵", 212, 44),
    owner_button(1107, "輸送情況", 212, 76),
    owner_button(1108, "閉じる", 212, 108),
};
const auto kCom01b = dialog_template(IDD_COM01_2, "定期輸送艦隊命令", kModal, 0, 0, 312, 136, nullptr, 0, kCom01bItems);

// The repair bases take 1105 to 1108 from top to bottom and close follows as 1109. Another base
// would need a free id and one more row of 24, and so a taller dialog.
const DialogItemTemplate kCom62Items[] = {
    owner_button(1105, "横須賀", 4, 4),
    owner_button(1106, "舞鶴", 4, 28),
    owner_button(1107, "呉", 4, 52),
    owner_button(1108, "長崎", 4, 76),
    owner_button(1109, "閉じる", 4, 100),
};
const auto kCom62 = dialog_template(IDD_COM62, "修理根拠地選択", kModal, 0, 0, 104, 128, nullptr, 0, kCom62Items);

// The one button leads to the ship information; the template has no close or cancel item.
const DialogItemTemplate kCom45Items[] = {
    owner_button(1105, "所属艦情報", 16, 74),
};
const auto kCom45 = dialog_template(IDD_COM45, "", kModal, 0, 0, 120, 102, nullptr, 0, kCom45Items);

const DialogItemTemplate kCom22Items[] = {
    owner_button(1105, "解散実行", 14, 108),
    owner_button(1106, "中止", 142, 108),
};
const auto kCom22 = dialog_template(IDD_COM22, "部隊解散", kModal, 0, 0, 246, 136, nullptr, 0, kCom22Items);

// The same pair as in kCom22Items, 1105 to carry out and 1106 to cancel, but here it scraps
// aircraft instead of disbanding a unit.
const DialogItemTemplate kCom23Items[] = {
    owner_button(1105, "廃棄実行", 20, 340),
    owner_button(1106, "中止", 136, 340),
};
const auto kCom23 = dialog_template(IDD_COM23, "航空機廃棄", kModal, 0, 0, 240, 368, nullptr, 0, kCom23Items);

// This template and the next pass no item array, so the choices they offer are not controls of the
// template.
const auto kComNew2 = dialog_template(IDD_COMNEW2, "退却先選択", kModal, 0, 0, 164, 50, nullptr, 0);
const auto kCom27 = dialog_template(IDD_COM27, "輸送物選択", kModal, 0, 0, 150, 180, nullptr, 0);

// Each template above has its entry here, kComNew2 and kCom27 included although they have no
// items. The registrars run during static initialization, before main in an ordinary program, and
// must stay below the templates they are given.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kComShip), DialogTemplateRegistrar(kShipState), DialogTemplateRegistrar(kCom38),
    DialogTemplateRegistrar(kCom21),   DialogTemplateRegistrar(kCom61),     DialogTemplateRegistrar(kCom10),
    DialogTemplateRegistrar(kCom19),   DialogTemplateRegistrar(kCom01b),    DialogTemplateRegistrar(kCom62),
    DialogTemplateRegistrar(kCom45),   DialogTemplateRegistrar(kCom22),     DialogTemplateRegistrar(kCom23),
    DialogTemplateRegistrar(kComNew2), DialogTemplateRegistrar(kCom27),
};

}  // namespace
