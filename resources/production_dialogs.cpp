// Templates of the production and management screens. Sizes are those of
// their pictures; the screens size and place themselves again when they
// open.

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

// Builds the templates of the production and management screens and registers them during static
// initialisation. A row array lists a screen's controls, dialog_template joins it to an id, title,
// style and size, and a registrar in kRegister takes the result. The names are private to this
// file, so registration is how other code reaches a template. Ids such as 1105 and 1170 recur
// because a control id need only be unique within its own dialog.
constexpr DWORD kCombo = WS_VISIBLE | WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

const DialogItemTemplate kAcPlantItems[] = {
    {"ComboBox", IDC_ACP_COMBO, "", kCombo, 350, 1, 140, 20},
    owner_button(IDC_ACP_CAPACITY, "工場能力設定", 500, 384, 144, 24),
    owner_button(IDOK, "決定", 290, 384, 144, 24),
};
const auto kAcPlant =
    dialog_template(IDD_AC_PLANT, "海軍／陸軍航空機生産計画", kModal, 0, 0, 700, 412, nullptr, 0, kAcPlantItems);

const DialogItemTemplate kAcp04Items[] = {
    owner_button(IDC_ACP04_STOP, "生産停止", 30, 260, 144, 24),
    owner_button(IDC_ACP04_CLOSE, "閉じる", 200, 260, 144, 24),
    vbar(IDC_LIST_SCROLL, 10, 27, 15, 216),
};
const auto kAcp04 = dialog_template(IDD_ACP04, "生産可能航空機選択", kModal, 0, 0, 368, 288, nullptr, 0, kAcp04Items);

// Windows also sends IDCANCEL for Esc and the caption's close box, so those and the second button
// reach the dialog procedure as one command.
const DialogItemTemplate kAbilityItems[] = {
    owner_button(IDOK, "決定", 41, 435),
    owner_button(IDCANCEL, "中止", 233, 435),
};
const auto kAbility =
    dialog_template(IDD_ABILITY_CHECK, "性能比較表", kModal, 0, 0, 370, 464, nullptr, 0, kAbilityItems);

// The ids run from 1105 to 1111 in row order, with y = 4 + 24 * row: row 6 is id 1111 at y 148 and
// ends at 172 of 180. An eighth row would need a taller dialog.
const DialogItemTemplate kAcp06Items[] = {
    owner_button(IDC_ACP06_FIRST, "", 4, 4),
    owner_button(IDC_ACP06_FIRST + 1, "", 4, 28),
    owner_button(IDC_ACP06_FIRST + 2, "", 4, 52),
    owner_button(IDC_ACP06_FIRST + 3, "", 4, 76),
    owner_button(IDC_ACP06_FIRST + 4, "", 4, 100),
    owner_button(IDC_ACP06_FIRST + 5, "", 4, 124),
    owner_button(IDC_ACP06_FIRST + 6, "", 4, 148),
};
const auto kAcp06 = dialog_template(IDD_ACP06, "会社選択", kModal, 0, 0, 104, 180, nullptr, 0, kAcp06Items);

// Refit stands above repair on the screen, but repair is 1012 and refit 1013, so don't derive a
// button's row from its id. The array order sets the Tab order.
const DialogItemTemplate kDockItems[] = {
    {"ComboBox", IDC_DOCK_COMBO, "", kCombo, 84, 2, 160, 20},
    owner_button(IDC_DOCK_NEW, "新造", 364, 88),
    owner_button(IDC_DOCK_REFIT, "改装", 364, 114),
    owner_button(IDC_DOCK_REPAIR, "修理", 364, 140),
    owner_button(IDC_DOCK_SCRAP, "破棄", 364, 166),
    owner_button(IDC_DOCK_CLOSE, "閉じる", 364, 192),
};
const auto kDock = dialog_template(IDD_DOCK, "造船所ドック一覧", kModal, 0, 0, 472, 220, nullptr, 0, kDockItems);

const DialogItemTemplate kDoc08Items[] = {
    owner_button(IDC_DOC08_WARSHIP, "戦闘艦", 4, 4),
    owner_button(IDC_DOC08_MERCHANT, "商船", 4, 28),
    owner_button(IDC_DOC08_CLOSE, "閉じる", 4, 52),
};
const auto kDoc08 = dialog_template(IDD_DOC08, "建造艦種選択", kModal, 0, 0, 104, 80, nullptr, 0, kDoc08Items);

const DialogItemTemplate kDoc05Items[] = {
    owner_button(IDC_DOC05_CANCEL, "中止", 8, 200, 144, 24),
    owner_button(IDC_DOC05_CLASSES, "量産可能クラス", 180, 200, 144, 24),
    vbar(IDC_LIST_SCROLL, 6, 46, 15, 144),
};
const auto kDoc05 = dialog_template(IDD_DOC05, "艦船一覧", kModal, 0, 0, 328, 228, nullptr, 0, kDoc05Items);

const DialogItemTemplate kDoc09Items[] = {
    owner_button(IDC_DOC09_CANCEL, "中止", 40, 256, 144, 24),
    vbar(IDC_LIST_SCROLL, 5, 28, 16, 218),
};
const auto kDoc09 = dialog_template(IDD_DOC09, "建造可能クラス", kModal, 0, 0, 224, 284, nullptr, 0, kDoc09Items);

const DialogItemTemplate kDoc07Items[] = {
    owner_button(IDC_DOC07_CLOSE, "閉じる", 14, 108),
};
const auto kDoc07 = dialog_template(IDD_DOC07, "商船一覧", kModal, 0, 0, 122, 136, nullptr, 0, kDoc07Items);

const DialogItemTemplate kAirDevItems[] = {
    owner_button(IDC_DEV_TAB_NAVY, "海軍", 12, 12),
    owner_button(IDC_DEV_TAB_ARMY, "陸軍", 124, 12),
};
const auto kAirDev = dialog_template(IDD_AIR_DEV, "航空機開発", kModal, 0, 0, 564, 484, nullptr, 0, kAirDevItems);
// The pages are children of the frame, below its tab strip.
constexpr DWORD kPage = WS_CHILD | DS_CONTROL;
// Both pages can use IDC_DEV_CLOSE because each button is a child of its own page, which receives
// the click instead of the frame.
const DialogItemTemplate kNavyPageItems[] = {
    owner_button(IDC_DEV_CLOSE, "閉じる", 208, 416, 144, 24),
};
// The frame's tabs end at 12 + 24 = 36; the page starts at 40 and reaches 40 + 444 = 484, the
// frame's full height.
const auto kNavyPage = dialog_template(IDD_AIR_DEV_NAVY, "", kPage, 0, 40, 564, 444, nullptr, 0, kNavyPageItems);
const DialogItemTemplate kArmyPageItems[] = {
    owner_button(IDC_DEV_CLOSE, "閉じる", 208, 288, 144, 24),
};
// This page ends at 40 + 316 = 356, so it does not cover the lowest 128 units of the frame.
const auto kArmyPage = dialog_template(IDD_AIR_DEV_ARMY, "", kPage, 0, 40, 564, 316, nullptr, 0, kArmyPageItems);

const DialogItemTemplate kPil02Items[] = {
    owner_button(IDC_PIL_CLOSE, "閉じる", 252, 118, 80, 24),
    vbar(IDC_LIST_SCROLL, 6, 49, 15, 90),
};
const auto kPil02 = dialog_template(IDD_PIL02, "教官数設定", kModal, 0, 0, 336, 146, nullptr, 0, kPil02Items);

// The layout of kPil02 moved down by 30 to make room for the tabs: close button 118 to 148, bar 49
// to 79, height 146 to 176.
const DialogItemTemplate kPilotItems[] = {
    owner_button(IDC_PIL_CLOSE, "閉じる", 252, 148, 80, 24),
    owner_button(IDC_PIL_TAB_NEW, "新卒者", 20, 8, 144, 24),
    owner_button(IDC_PIL_TAB_INSTRUCTOR, "教官数", 172, 8, 144, 24),
    vbar(IDC_LIST_SCROLL, 6, 79, 15, 90),
};
const auto kPilot = dialog_template(IDD_PILOT, "搭乗員", kModal, 0, 0, 336, 176, nullptr, 0, kPilotItems);

// Must stay below the templates: objects in one file are initialised in order of definition, so
// each template exists before its registrar uses it. A new template also needs an entry here.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kAcPlant), DialogTemplateRegistrar(kAcp04), DialogTemplateRegistrar(kAbility),
    DialogTemplateRegistrar(kAcp06),   DialogTemplateRegistrar(kPil02), DialogTemplateRegistrar(kPilot),
    DialogTemplateRegistrar(kDock),    DialogTemplateRegistrar(kDoc08), DialogTemplateRegistrar(kDoc05),
    DialogTemplateRegistrar(kDoc09),   DialogTemplateRegistrar(kDoc07), DialogTemplateRegistrar(kAirDev),
    DialogTemplateRegistrar(kNavyPage), DialogTemplateRegistrar(kArmyPage),
};

}  // namespace
