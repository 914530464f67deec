// Templates of the program shell's dialogs. Every one sizes itself to its
// background picture and places its controls when it opens; the positions
// here are only where they start.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DialogTemplate framed(DialogTemplate t) {
  t.ex_style |= WS_EX_DLGMODALFRAME;
  return t;
}
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kHiddenButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kOwnerList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// The title menu: five picture buttons and the hidden one that keeps the
// focus away from them.
const DialogItemTemplate kSelectGameItems[] = {
    {"Button", IDC_TITLE_NEW, "NEW GAME", kOwnerButton, 26, 16, 340, 72},
    {"Button", IDC_TITLE_LOAD, "LOAD GAME", kOwnerButton, 26, 88, 340, 72},
    {"Button", IDC_TITLE_TACTICS, "TACTICS", kOwnerButton, 26, 160, 340, 72},
    {"Button", IDC_TITLE_TAC_CONTINUE, "tac continue", kOwnerButton, 26, 232, 340, 72},
    {"Button", IDC_TITLE_EXIT, "EXIT GAME", kOwnerButton, 26, 304, 340, 72},
    {"Button", IDC_TITLE_FOCUS, "", kHiddenButton, 0, 0, 1, 1},
};
const auto kSelectGame =
    dialog_template(IDD_SELECTGAME, "モルベル４", WS_POPUP | DS_MODALFRAME, 318, 336, 392, 392, nullptr, 0, kSelectGameItems);

// The load and save lists.
const DialogItemTemplate kLoadGameItems[] = {
    {"Button", IDOK, "OK", kOwnerButton, 40, 200, 104, 28},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 180, 200, 104, 28},
    {"ListBox", IDC_SHELL_LIST, "", kOwnerList, 16, 16, 300, 150},
};
const auto kLoadGame = framed(dialog_template(IDD_LOADGAME, "", kModal, 0, 0, 340, 260, nullptr, 0, kLoadGameItems));

// The scenario list (the tactical scenario selection uses 1515 too).
const DialogItemTemplate kScnSelItems[] = {
    {"Button", IDOK, "OK", kOwnerButton, 32, 170, 192, 32},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 268, 170, 192, 32},
    {"ListBox", IDC_SHELL_LIST, "", kOwnerList, 107, 18, 280, 68},
    {"ListBox", IDC_SCN_LIST_HIDDEN, "", WS_VSCROLL | LBS_NOTIFY, 0, 0, 10, 10},
    {"Edit", IDC_SCN_DESC, "", WS_BORDER | ES_MULTILINE | ES_READONLY, 22, 99, 438, 55},
    {"Button", IDC_SCN_RESUME, "再開", WS_TABSTOP | BS_OWNERDRAW, 200, 170, 80, 32},
};
const auto kScnSel =
    framed(dialog_template(IDD_SCNSEL, "シナリオセレクト", kModal, 0, 0, 492, 210, nullptr, 0, kScnSelItems));

// The options: radio buttons without text (their labels are painted in the
// picture), four combo boxes, the presets, OK and cancel.
#define R(id) {"Button", id, "", kRadio | ((id) == 1135 || (id) == 1137 || (id) == 1139 || (id) == 1141 || \
                    (id) == 1143 || (id) == 1145 || (id) == 1147 || (id) == 1149 || (id) == 1152 || (id) == 1155 || \
                    (id) == 1158 || (id) == 1161 || (id) == 1164 ? WS_GROUP : 0u), 0, 0, 12, 12}
const DialogItemTemplate kLevelSelItems[] = {
    R(1135), R(1136), R(1137), R(1138), R(1139), R(1140), R(1141), R(1142), R(1143), R(1144), R(1145),
    R(1146), R(1147), R(1148), R(1149), R(1150), R(1151), R(1152), R(1153), R(1154), R(1155), R(1156),
    R(1157), R(1158), R(1159), R(1160), R(1161), R(1162), R(1163), R(1164), R(1165), R(1166),
    {"ComboBox", IDC_LV_POOL1, "", kCombo | WS_GROUP, 282, 240, 72, 100},
    {"ComboBox", IDC_LV_POOL2, "", kCombo, 282, 275, 72, 100},
    {"ComboBox", IDC_LV_BONUS1, "", kCombo, 213, 116, 63, 100},
    {"ComboBox", IDC_LV_BONUS2, "", kCombo, 314, 116, 63, 100},
    {"Button", IDC_LV_EASY, "初級", kOwnerButton, 152, 340, 64, 24},
    {"Button", IDC_LV_NORMAL, "中級", kOwnerButton, 84, 340, 64, 24},
    {"Button", IDC_LV_HARD, "上級", kOwnerButton, 16, 340, 64, 24},
    {"Button", IDC_LV_OK, "OK", kOwnerButton, 240, 324, 144, 24},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 240, 356, 144, 24},
};
#undef R
const auto kLevelSel =
    framed(dialog_template(IDD_LEVEL_SEL, "ゲーム難易度", kModal, 0, 0, 400, 392, nullptr, 0, kLevelSelItems));

// The opening and the ending draw everything themselves.
const auto kScnOpen = dialog_template(IDD_SCN_OPEN, "", WS_POPUP | DS_MODALFRAME, 0, 0, 640, 480, nullptr, 0);

// The settings: seven ON/OFF pairs, three speeds, OK, cancel and the hidden
// focus button.
#define PAIR(on, y) {"Button", on, "ON", kOwnerButton, 96, y, 64, 24}, {"Button", (on) + 1, "OFF", kOwnerButton, 168, y, 64, 24}
const DialogItemTemplate kSystemItems[] = {
    PAIR(1120, 12), PAIR(1122, 44), PAIR(1124, 76), PAIR(1126, 108), PAIR(1128, 140), PAIR(1130, 172), PAIR(1132, 204),
    {"Button", 1134, "早い", kOwnerButton, 96, 236, 40, 24},
    {"Button", 1135, "通常", kOwnerButton, 144, 236, 40, 24},
    {"Button", 1136, "遅い", kOwnerButton, 192, 236, 40, 24},
    {"Button", IDOK, "OK", kOwnerButton, 16, 272, 96, 24},
    {"Button", IDCANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 136, 272, 96, 24},
    {"Button", IDC_SYS_FOCUS, "", kHiddenButton, 0, 0, 1, 1},
};
#undef PAIR
const auto kSystem = framed(dialog_template(IDD_SYSTEM, "環境設定", kModal, 0, 0, 248, 304, nullptr, 0, kSystemItems));

// The music selection: eight radio buttons, OK and cancel.
#define T(i) {"Button", 1135 + (i), "", kRadio | ((i) == 0 ? WS_GROUP : 0u), 15 + ((i) / 4) * 110, 15 + ((i) % 4) * 23, 12, 12}
const DialogItemTemplate kBgmSelItems[] = {
    T(0), T(1), T(2), T(3), T(4), T(5), T(6), T(7),
    {"Button", IDC_BGM_OK, "OK", kOwnerButton, 8, 114, 96, 24},
    {"Button", IDC_BGM_CANCEL, "ｷｬﾝｾﾙ", kOwnerButton, 112, 114, 96, 24},
};
#undef T
const auto kBgmSel = framed(dialog_template(IDD_BGMSEL, "BGM選択", kModal, 0, 0, 216, 146, nullptr, 0, kBgmSelItems));

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kSelectGame), DialogTemplateRegistrar(kLoadGame), DialogTemplateRegistrar(kScnSel),
    DialogTemplateRegistrar(kLevelSel),   DialogTemplateRegistrar(kScnOpen),  DialogTemplateRegistrar(kSystem),
    DialogTemplateRegistrar(kBgmSel),
};

}  // namespace
