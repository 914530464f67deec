// Templates of the common dialogs: the message window, the yes/no question,
// the number input, the name input and the battle-screen frame. Sizes are
// those of the pictures the dialogs are drawn on; the dialogs size and place
// themselves again when they open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// The dialog frame as an extended style too, so that it stays when a dialog
// takes its caption bar away.
constexpr DialogTemplate framed(DialogTemplate t) {
  t.ex_style |= WS_EX_DLGMODALFRAME;
  return t;
}
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The message window: white text on the dialog picture, one OK button.
const DialogItemTemplate kWinMsgItems[] = {
    {"Button", IDC_MSG_OK, "OK", kOwnerButton, 100, 60, 144, 28},
};
const auto kWinMsg = framed(dialog_template(IDD_WIN_MSG, "メッセージ確認", kModal, 0, 0, 346, 98, nullptr, 0, kWinMsgItems));

// The yes/no question.
const DialogItemTemplate kUnionItems[] = {
    {"Button", IDC_UNION_YES, "はい", kOwnerButton, 48, 60, 104, 28},
    {"Button", IDC_UNION_NO, "いいえ", kOwnerButton, 192, 60, 104, 28},
};
const auto kUnion = framed(dialog_template(IDD_UNION, "確認・選択", kModal, 0, 0, 346, 98, nullptr, 0, kUnionItems));

// The number input: trackbar, step buttons, digit keypad, clear, maximum,
// OK and cancel.
#define STEP(id, x, y) {"Button", id, "", kOwnerButton, x, y, 16, 16}
#define DIGIT(d, x, y) {"Button", IDC_NUM_DIGIT0 + (d), #d, kPushButton, x, y, 20, 20}
const DialogItemTemplate kInputNumItems[] = {
    {"msctls_trackbar32", IDC_NUM_TRACK, "", WS_VISIBLE | WS_TABSTOP, 8, 6, 168, 38},
    STEP(1201, 8, 48), STEP(1202, 24, 48), STEP(1203, 40, 48), STEP(1204, 56, 48), STEP(1205, 72, 48),
    STEP(1206, 88, 48),
    STEP(1211, 8, 84), STEP(1212, 24, 84), STEP(1213, 40, 84), STEP(1214, 56, 84), STEP(1215, 72, 84),
    STEP(1216, 88, 84),
    DIGIT(7, 109, 49), DIGIT(8, 133, 49), DIGIT(9, 157, 49),
    DIGIT(4, 109, 73), DIGIT(5, 133, 73), DIGIT(6, 157, 73),
    DIGIT(1, 109, 97), DIGIT(2, 133, 97), DIGIT(3, 157, 97),
    DIGIT(0, 109, 121),
    {"Button", IDC_NUM_CLEAR, "C", kPushButton, 133, 121, 44, 20},
    {"Button", IDC_NUM_MAX, "MAX", kPushButton, 8, 106, 96, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 148, 80, 18},
    {"Button", IDCANCEL, "キャンセル", kPushButton, 96, 148, 80, 18},
};
#undef STEP
#undef DIGIT
const auto kInputNum = framed(dialog_template(INPUT_NUM, "数値入力", kModal, 0, 0, 184, 174, nullptr, 0, kInputNumItems));

// The name input: one edit field, decide and cancel.
const DialogItemTemplate kMojiInpItems[] = {
    {"Edit", IDC_MOJI_EDIT, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 16, 16, 200, 24},
    {"Button", IDOK, "OK", kOwnerButton, 8, 48, 96, 24},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 128, 48, 96, 24},
};
const auto kMojiInp = framed(dialog_template(IDD_MOJIINP, "名前入力", kModal, 0, 0, 232, 80, nullptr, 0, kMojiInpItems));

// The battle screens draw everything themselves.
const auto kBat06 = dialog_template(IDD_BAT06, "", WS_POPUP | DS_MODALFRAME, 0, 0, 640, 480, nullptr, 0);

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kWinMsg), DialogTemplateRegistrar(kUnion), DialogTemplateRegistrar(kInputNum),
    DialogTemplateRegistrar(kMojiInp), DialogTemplateRegistrar(kBat06),
};

}  // namespace
