// Templates of the orders on the map (route input, target input, unit
// choice) and of the developer panels. The input dialogs and the unit
// choice are as large as their pictures; the panels lay their buttons out
// again from the font when they open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Route input on bg_dialog: decide, clear, cancel.
const DialogItemTemplate kCom04Items[] = {
    {"Button", IDC_COM04_DECIDE, "決定", kOwnerButton, 6, 58, 104, 28},
    {"Button", IDC_COM04_CLEAR, "クリア", kOwnerButton, 118, 58, 104, 28},
    {"Button", IDC_COM04_CANCEL, "キャンセル", kOwnerButton, 230, 58, 104, 28},
};
const auto kCom04 = dialog_template(IDD_COM04, "航路設定", kModeless, 522, 30, 346, 98, nullptr, 0, kCom04Items);

// Target input on bg_dialog: a hidden OK and the cancel button.
const DialogItemTemplate kCom25Items[] = {
    {"Button", IDOK, "OK", kPushButton, 4, 64, 80, 24},
    {"Button", IDCANCEL, "キャンセル", kOwnerButton, 103, 64, 144, 24},
};
const auto kCom25 = dialog_template(IDD_COM25, "目標選択", kModeless, 522, 30, 346, 98, nullptr, 0, kCom25Items);

// Unit choice on com47: the list and OK / Cancel.
const DialogItemTemplate kCom47Items[] = {
    {"ListBox", IDC_COM47_LIST, nullptr, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, 17, 16, 242,
     84},
    {"Button", IDOK, "決定", kOwnerButton, 30, 105, 96, 24},
    {"Button", IDCANCEL, "キャンセル", kOwnerButton, 156, 105, 96, 24},
};
const auto kCom47 = dialog_template(IDD_COM47, "操作対象選択", kModal | DS_CENTER, 0, 0, 276, 137, nullptr, 0, kCom47Items);

// The cheat panel: fifteen buttons in a column (placed again from the font).
// The captions of 1108 and 1110 are the wrong way round here; the panel
// puts the right ones on when it opens.
const DialogItemTemplate kInchikiItems[] = {
    {"Button", 1105, "日本軍全根拠地ドーピング", kPushButton, 4, 4, 280, 22},
    {"Button", 1106, "日本軍根拠地自動回復", kPushButton, 4, 26, 280, 22},
    {"Button", 1107, "連合軍全思考", kPushButton, 4, 48, 280, 22},
    {"Button", 1108, "連合軍陸戦思考", kPushButton, 4, 70, 280, 22},
    {"Button", 1109, "連合軍艦隊思考", kPushButton, 4, 92, 280, 22},
    {"Button", 1110, "連合軍航空思考", kPushButton, 4, 114, 280, 22},
    {"Button", 1111, "効果音チェック", kPushButton, 4, 136, 280, 22},
    {"Button", 1112, "難易度設定", kPushButton, 4, 158, 280, 22},
    {"Button", 1113, "TEST1", kPushButton, 4, 180, 280, 22},
    {"Button", 1114, "連合軍艦隊強制表示", kPushButton, 4, 202, 280, 22},
    {"Button", 1115, "米軍本国根拠地", kPushButton, 4, 224, 280, 22},
    {"Button", 1116, "名古屋に核攻撃", kPushButton, 4, 246, 280, 22},
    {"Button", 1117, "前橋に核攻撃", kPushButton, 4, 268, 280, 22},
    {"Button", 1118, "呉に核攻撃", kPushButton, 4, 290, 280, 22},
    {"Button", 1119, "札幌に核攻撃", kPushButton, 4, 312, 280, 22},
};
const auto kInchiki = dialog_template(IDD_INCHIKI, "インチキ設定", kModal, 0, 0, 288, 338, nullptr, 0, kInchikiItems);

// The sound-check panel: nine buttons that do nothing.
const DialogItemTemplate kSecheckItems[] = {
    {"Button", 1105, "SE0", kPushButton, 4, 4, 280, 22},   {"Button", 1106, "SE1", kPushButton, 4, 26, 280, 22},
    {"Button", 1107, "SE2", kPushButton, 4, 48, 280, 22},  {"Button", 1108, "SE3", kPushButton, 4, 70, 280, 22},
    {"Button", 1109, "SE4", kPushButton, 4, 92, 280, 22},  {"Button", 1110, "SE5", kPushButton, 4, 114, 280, 22},
    {"Button", 1111, "SE6", kPushButton, 4, 136, 280, 22}, {"Button", 1112, "SE7", kPushButton, 4, 158, 280, 22},
    {"Button", 1113, "SE8", kPushButton, 4, 180, 280, 22},
};
const auto kSecheck = dialog_template(IDD_SECHECK, "効果音チェック", kModal, 0, 0, 288, 206, nullptr, 0, kSecheckItems);

// The debug dialog: the event converters, the occupation list, X and Y.
const DialogItemTemplate kDebugItems[] = {
    {"Button", IDC_DEBUG_TURN_EVENT, "TurnEvent", kPushButton, 8, 8, 120, 24},
    {"Button", IDC_DEBUG_OCCUPY_EVENT, "OccupyEvent", kPushButton, 8, 36, 120, 24},
    {"Button", IDC_DEBUG_DATE_EVENT, "DateEvent", kPushButton, 8, 64, 120, 24},
    {"Button", IDC_DEBUG_DIPLO_EVENT, "DiploEvent", kPushButton, 8, 92, 120, 24},
    {"Button", IDC_DEBUG_OCCUPY_INFO, "占領イベント", kPushButton, 8, 120, 120, 24},
    {"Static", 1096, "X", WS_VISIBLE, 144, 12, 16, 16},
    {"Edit", IDC_DEBUG_X, "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 164, 8, 80, 22},
    {"Static", 1097, "Y", WS_VISIBLE, 144, 40, 16, 16},
    {"Edit", IDC_DEBUG_Y, "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 164, 36, 80, 22},
    {"Button", IDC_DEBUG_OFFSET, "オフセット移動", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 144, 64, 136, 20},
};
const auto kDebug = dialog_template(IDD_DEBUG, "デバッグ用ダイアログ", kModal | DS_CENTER, 0, 0, 292, 152, nullptr, 0, kDebugItems);

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kCom04),   DialogTemplateRegistrar(kCom25),   DialogTemplateRegistrar(kCom47),
    DialogTemplateRegistrar(kInchiki), DialogTemplateRegistrar(kSecheck), DialogTemplateRegistrar(kDebug),
};

}  // namespace
