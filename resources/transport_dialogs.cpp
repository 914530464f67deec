// Templates of the transport dialogs. Sizes are those of their pictures;
// the dialogs size and place themselves again when they open, and place
// their buttons over the picture.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

// Builds the templates of the transport dialogs and registers them during static initialisation,
// each from a row array passed to dialog_template and then to a registrar in kRegister. Five
// dialogs use the modal style and the route list the modeless one. The button ids IDC_TRANS_B1 to
// B4 are shared, and their meaning depends on the dialog.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kModeless = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kVBar = WS_VISIBLE | WS_CHILD | SBS_VERT;

const DialogItemTemplate kCom28Items[] = {
    {"Button", IDC_TRANS_B1, "決定", kOwnerButton, 8, 264, 96, 24},
    {"Button", IDC_TRANS_B2, "クリア", kOwnerButton, 116, 264, 96, 24},
    {"Button", IDC_TRANS_B3, "中止", kOwnerButton, 224, 264, 96, 24},
    {"ScrollBar", IDC_TRANS_SCROLL, "", kVBar, 18, 70, 15, 145},
};
const auto kCom28 = dialog_template(IDD_COM28, "編成", kModal, 0, 0, 542, 292, nullptr, 0, kCom28Items);

// B2 stops here but clears in kCom28, and B3 sets the outbound leg here but cancels there, so a
// handler can't be shared by id alone.
const DialogItemTemplate kCom34Items[] = {
    {"Button", IDC_TRANS_B1, "実行", kOwnerButton, 176, 292, 96, 24},
    {"Button", IDC_TRANS_B2, "中止", kOwnerButton, 288, 292, 96, 24},
    {"Button", IDC_TRANS_B3, "往路設定", kOwnerButton, 138, 40, 96, 24},
    {"Button", IDC_TRANS_B4, "復路設定", kOwnerButton, 428, 40, 96, 24},
};
const auto kCom34 = dialog_template(IDD_COM34, "輸送艦隊", kModal, 0, 0, 552, 320, nullptr, 0, kCom34Items);

// Repeats the kCom28 rows without the cancel button; a move of the shared buttons or the bar has
// to be made in both.
const DialogItemTemplate kCom31Items[] = {
    {"Button", IDC_TRANS_B1, "決定", kOwnerButton, 8, 264, 96, 24},
    {"Button", IDC_TRANS_B2, "クリア", kOwnerButton, 116, 264, 96, 24},
    {"ScrollBar", IDC_TRANS_SCROLL, "", kVBar, 18, 70, 15, 145},
};
const auto kCom31 = dialog_template(IDD_COM31, "編成", kModal, 0, 0, 536, 292, nullptr, 0, kCom31Items);

const DialogItemTemplate kCom29Items[] = {
    {"Button", IDC_TRANS_B1, "実行", kOwnerButton, 354, 208, 96, 24},
    {"Button", IDC_TRANS_B2, "輸送中止", kOwnerButton, 354, 240, 96, 24},
    {"Button", IDC_TRANS_B3, "キャンセル", kOwnerButton, 354, 272, 96, 24},
    {"Button", IDC_TRANS_B4, "経路", kOwnerButton, 354, 304, 96, 24},
};
const auto kCom29 = dialog_template(IDD_COM29, "輸送物資設定", kModal, 0, 0, 476, 336, nullptr, 0, kCom29Items);

// LBS_HASSTRINGS makes the list keep its row texts although the owner draws them, so they can be
// read back with LB_GETTEXT.
const DialogItemTemplate kCom40Items[] = {
    {"ListBox", IDC_COM40_LIST, nullptr,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 16, 15, 244, 86},
    {"Button", IDC_COM40_CLOSE, "決定", kOwnerButton, 90, 105, 96, 24},
    {"Button", IDC_COM40_STOP, "中止", kOwnerButton, 180, 105, 96, 24},
};
const auto kCom40 = dialog_template(IDD_COM40, "輸送路選択", kModeless, 0, 0, 276, 134, nullptr, 0, kCom40Items);

// The button is centred: (304 - 144) / 2 = 80.
const DialogItemTemplate kCom41Items[] = {
    {"Button", IDC_TRANS_B1, "新輸送航路の設定", kOwnerButton, 80, 4, 144, 24},
};
const auto kCom41 = dialog_template(IDD_COM41, "定期海上輸送", kModal, 0, 0, 304, 74, nullptr, 0, kCom41Items);

// Stays last so that the templates are initialised before the registrars that take them.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kCom28), DialogTemplateRegistrar(kCom34), DialogTemplateRegistrar(kCom31),
    DialogTemplateRegistrar(kCom29), DialogTemplateRegistrar(kCom40), DialogTemplateRegistrar(kCom41),
};

}  // namespace
