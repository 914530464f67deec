// The movie window: borderless, no controls. The movie player sizes and
// places it itself once the clip is open.

#include "platform/dlg_template.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace {

using platform::DialogTemplateRegistrar;
using platform::dialog_template;

const auto kOpening = dialog_template(IDD_OPENING, "", WS_POPUP, 0, 0, 640, 480, nullptr, 0);
const DialogTemplateRegistrar kRegister(kOpening);
// The tactical battle window: borderless too, sized to 1024 x 768 by itself.
const auto kTactics = dialog_template(IDD_TACTICS, "", WS_POPUP, 0, 0, 1024, 768, nullptr, 0);
const DialogTemplateRegistrar kRegisterTactics(kTactics);

}  // namespace
