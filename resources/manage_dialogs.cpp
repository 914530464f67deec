// Templates of the lists, data sheets and reports. Sizes are those of their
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

// A read-only edit field refuses typing but still takes text set by code, and ES_MULTILINE lets
// that text run over several lines. The constant of the same name in the base dialogs is a
// different style; the unnamed namespaces keep the two apart.
constexpr DWORD kPage = WS_VISIBLE | WS_CHILD | WS_BORDER | ES_MULTILINE | ES_READONLY;

// The data sheets share one template: the aircraft sheet hides the
// previous/next pair unless it browses, the ship sheet hides the pages.
const DialogItemTemplate kDataItems[] = {
    owner_button(IDC_DATA_BACK, "＜", 544, 182, 40, 24),
    owner_button(IDC_DATA_NEXT, "＞", 584, 182, 40, 24),
    owner_button(IDC_DATA_MOVIE, "動画", 480, 182, 64, 24),
    owner_button(IDC_DATA_CLOSE, "閉じる", 534, 394),
    owner_button(IDC_DATA_EQUIP, "装備データ", 536, 220, 88, 24),
    owner_button(IDC_DATA_SHOW, "表示データ", 440, 220, 88, 24),
};
const auto kData = dialog_template(IDD_DATA, "データ", kModal, 0, 0, 636, 424, nullptr, 0, kDataItems);

// The tabs are numbered from IDC_BL_TAB_FIRST, so the four ids after it must stay free. Tab n
// stands at x = 4 + 96 * n, which puts the aircraft tab, n = 3, at 292. The main bar covers the
// upper list; the aircraft and ship bars stand side by side at the same height below it.
const DialogItemTemplate kBaseListItems[] = {
    owner_button(IDC_BL_ALLIED, "連合軍情報", 620, 310, 48, 24),
    owner_button(IDC_BL_GO, "直行", 530, 4),
    vbar(IDC_BL_SCROLL_MAIN, 6, 52, 15, 145),
    vbar(IDC_BL_SCROLL_AC, 7, 235, 15, 91),
    vbar(IDC_BL_SCROLL_SHIP, 201, 235, 15, 91),
    owner_button(IDC_BL_TAB_FIRST, "物資", 4, 4),
    owner_button(IDC_BL_TAB_FIRST + 1, "部隊", 100, 4),
    owner_button(IDC_BL_TAB_FIRST + 2, "艦船", 196, 4),
    owner_button(IDC_BL_TAB_FIRST + 3, "航空機", 292, 4),
    owner_button(IDC_BL_TAB_FIRST + 4, "搭乗員", 388, 4),
};
const auto kBaseList =
    dialog_template(IDD_BASE_LIST, "根拠地一覧", kModal, 0, 0, 672, 340, nullptr, 0, kBaseListItems);

// Shares its close and scroll ids with kIch04Items. The bar ends at 25 + 270 = 295, just above the
// button at 300.
const DialogItemTemplate kIch03Items[] = {
    owner_button(IDC_LIST_CLOSE, "閉じる", 316, 300, 144, 24),
    vbar(IDC_LIST_SCROLL, 6, 25, 14, 270),
};
const auto kIch03 = dialog_template(IDD_ICH03, "艦隊一覧", kModal, 0, 0, 756, 328, nullptr, 0, kIch03Items);

const DialogItemTemplate kIch04Items[] = {
    owner_button(IDC_LIST_CLOSE, "閉じる", 148, 300, 144, 24),
    vbar(IDC_LIST_SCROLL, 6, 25, 15, 270),
};
const auto kIch04 = dialog_template(IDD_ICH04, "自軍艦船一覧", kModal, 0, 0, 440, 328, nullptr, 0, kIch04Items);

// Closes through an id of its own, not IDC_LIST_CLOSE, and has no scroll bar, so code written for
// the two lists above does not fit it as it is.
const DialogItemTemplate kIch05Items[] = {
    owner_button(IDC_ICH05_CLOSE, "閉じる", 128, 300, 144, 24),
};
const auto kIch05 = dialog_template(IDD_ICH05, "輸送航路一覧", kModal, 0, 0, 396, 328, nullptr, 0, kIch05Items);

// One array serves both the ship and the aircraft performance tables, so a change here alters both
// dialogs. It has buttons for the two sides and a scroll bar, but no close item.
const DialogItemTemplate kSideItems[] = {
    owner_button(IDC_SIDE_JAPAN, "日本軍", 20, 4),
    owner_button(IDC_SIDE_ALLIED, "連合軍", 124, 4),
    vbar(IDC_LIST_SCROLL, 6, 52, 15, 216),
};
const auto kIch07 = dialog_template(IDD_ICH07, "艦船性能表", kModal, 0, 0, 256, 272, nullptr, 0, kSideItems);
const auto kIch08 = dialog_template(IDD_ICH08, "航空機性能表", kModal, 0, 0, 256, 272, nullptr, 0, kSideItems);

// IDC_SONNGAI_OK is an id of its own, so a handler that waits for IDOK does not see this button.
const DialogItemTemplate kSonngaiItems[] = {
    owner_button(IDC_SONNGAI_OK, "OK", 452, 256),
    owner_button(IDC_SONNGAI_PAGE, "月間", 332, 256),
};
const auto kSonngai =
    dialog_template(IDD_SONNGAI, "損害／戦果報告", kModal, 0, 0, 552, 284, nullptr, 0, kSonngaiItems);

// The situation report: three read-only pages; the labels 1002-1004 and
// 1008 stay hidden (the captions are in the picture).
const DialogItemTemplate kJyouseiItems[] = {
    {"Static", 1002, "ソ連参戦確率", WS_CHILD, 16, 8, 120, 16},
    {"Static", 1003, "欧州最新戦況", WS_CHILD, 16, 104, 120, 16},
    {"Static", 1004, "連合軍最新情報", WS_CHILD, 16, 200, 120, 16},
    {"Static", 1008, "根拠地", WS_CHILD, 16, 296, 120, 16},
    {"Edit", IDC_JYOUSEI_PAGE1, "", kPage, 16, 26, 368, 76},
    {"Edit", IDC_JYOUSEI_PAGE2, "", kPage, 16, 122, 368, 76},
    {"Edit", IDC_JYOUSEI_PAGE3, "", kPage, 16, 218, 368, 76},
    owner_button(IDOK, "OK", 252, 388, 144, 24),
};
// Labels and pages repeat every 96: labels at 8, 104 and 200, each page 18 below its label at 26,
// 122 and 218. The fourth label, at 296, has no edit field under it.
const auto kJyousei = dialog_template(IDD_JYOUSEI, "情勢", kModal, 0, 0, 400, 416, nullptr, 0, kJyouseiItems);

// kIch07 and kIch08 need an entry each although they share their items, since each has its own
// dialog id. A template added above must be listed here as well, or it is not registered.
const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kData),    DialogTemplateRegistrar(kBaseList), DialogTemplateRegistrar(kIch03),
    DialogTemplateRegistrar(kIch04),   DialogTemplateRegistrar(kIch05),    DialogTemplateRegistrar(kIch07),
    DialogTemplateRegistrar(kIch08),   DialogTemplateRegistrar(kSonngai),  DialogTemplateRegistrar(kJyousei),
};

}  // namespace
