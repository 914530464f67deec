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

}  // namespace
