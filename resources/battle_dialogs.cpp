// Templates of the battles' own dialogs: the loss summary and the land
// battle's command dialog. The battle screens themselves run on IDD_BAT06.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

// The summary draws its table on its picture and closes on a click.
const auto kBat09 = dialog_template(IDD_BAT09, "", WS_POPUP | DS_MODALFRAME, 0, 0, 192, 248, nullptr, 0);

constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
const DialogItemTemplate kBtlcomItems[] = {
    {"Button", IDC_BTLCOM_GO, "攻撃続行", kOwnerButton, 4, 4, 144, 28},
    {"Button", IDC_BTLCOM_STOP, "攻撃中止", kOwnerButton, 152, 4, 144, 28},
};
// The system menu's close item is disabled: the two buttons are the only
// way out.
const auto kBtlcom = dialog_template(IDD_BTLCOM, "陸戦命令選択", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     0, 0, 300, 36, nullptr, 0, kBtlcomItems);

const DialogTemplateRegistrar kRegister[] = {DialogTemplateRegistrar(kBat09), DialogTemplateRegistrar(kBtlcom)};

}  // namespace
