// Templates of the scenario-event screens: the event dialog, the technology
// grant of a diplomacy event and the list of the operation requests. Sizes
// are those of their pictures; the dialogs size and place themselves again
// when they open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplateRegistrar;
using platform::dialog_template;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// The event dialog: the text and the changes are drawn into the picture.
const DialogItemTemplate kEventItems[] = {
    {"Button", IDC_EVENT_CLOSE, "閉じる", kOwnerButton, 92, 176, 96, 24},
};
const auto kEvent = dialog_template(IDD_EVENT, "イベント", kModal, 0, 0, 280, 200, nullptr, 0, kEventItems);

// The technology grant: decide and stop.
const DialogItemTemplate kKai02Items[] = {
    {"Button", IDC_KAI02_DECIDE, "決定", kOwnerButton, 24, 204, 96, 24},
    {"Button", IDC_KAI02_STOP, "中止", kOwnerButton, 140, 204, 96, 24},
};
const auto kKai02 = dialog_template(IDD_KAI02, "外交イベント", kModal, 0, 0, 272, 232, nullptr, 0, kKai02Items);

// The operation requests: one close button.
const DialogItemTemplate kOccupyItems[] = {
    {"Button", IDC_OCCUPY_CLOSE, "閉じる", kOwnerButton, 157, 250, 144, 24},
};
const auto kOccupy =
    dialog_template(IDD_OCCUPY_INFO, "作戦要請", kModal, 0, 0, 464, 282, nullptr, 0, kOccupyItems);

const DialogTemplateRegistrar kRegister[] = {
    DialogTemplateRegistrar(kEvent),
    DialogTemplateRegistrar(kKai02),
    DialogTemplateRegistrar(kOccupy),
};

}  // namespace
