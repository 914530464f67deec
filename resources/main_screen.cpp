// The template of the main campaign screen GAME_MAIN: a borderless 1024 x
// 768 window with its owner-drawn command buttons. The layout places the
// buttons again when the screen opens and hides the two developer buttons.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kButton = WS_VISIBLE | BS_OWNERDRAW;

const DialogItemTemplate kGameMainItems[] = {
    {"Button", 1105, "造船所", kButton, 544, 40, 72, 32},
    {"Button", 1106, "航空機", kButton, 544, 72, 72, 32},
    {"Button", 1107, "外交", kButton, 544, 104, 72, 32},
    {"Button", 1108, "開発", kButton, 544, 136, 72, 32},
    {"Button", 1109, "1T", kButton, 632, 8, 64, 56},
    {"Button", 1110, "1P", kButton, 712, 8, 64, 56},
    {"Button", 1111, "進行", kButton, 792, 8, 64, 56},
    {"Button", 1112, "根拠地一覧", kButton, 872, 8, 144, 32},
    {"Button", 1113, "艦隊一覧", kButton, 872, 40, 144, 32},
    {"Button", 1114, "自軍艦船一覧", kButton, 872, 72, 144, 32},
    {"Button", 1115, "輸送航路一覧", kButton, 872, 104, 144, 32},
    {"Button", 1116, "艦船一覧", kButton, 872, 136, 144, 32},
    {"Button", 1117, "航空機一覧", kButton, 872, 168, 144, 32},
    {"Button", 1118, "システム", kButton, 288, 168, 128, 32},
    {"Button", 1119, "地名表示", kButton, 432, 32, 64, 24},
    {"Button", 1120, "天候表示", kButton, 432, 80, 64, 24},
    {"Button", 1121, "広域・拡大", kButton, 432, 128, 64, 48},
    {"Button", 1503, "ALL", kButton, 0, 0, 48, 24},
    {"Button", 1504, "Debug", kButton, 48, 0, 48, 24},
};
const auto kGameMain =
    dialog_template(IDD_GAME_MAIN, "GAME_MAIN", WS_POPUP | WS_SYSMENU, 0, 0, 1024, 768, nullptr, 0, kGameMainItems);

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kGameMain),
};

}  // namespace
