// What the parts of the dialog manager share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_responders.h"
#include "platform/dlg_template.h"
#include "platform/win_dialog.h"

namespace platform::dlg {

// How a modal loop treats a dialog that nothing answers in a run without a
// player.
struct ModalOptions {
  bool message_box = false;
  INT_PTR failure_result = -1;       // what a failing dialog ends with
  std::optional<INT_PTR> quiet_answer;  // answer silently instead of failing
};

// Makes the dialog window of `t` (hidden), its controls, and sends
// WM_INITDIALOG. Null when the dialog could not be made or was destroyed
// during its initialisation.
HWND create_dialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal);
// The nested modal loop of DialogBoxParamA and MessageBoxA.
INT_PTR run_modal(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, const ModalOptions& options);

// The children of a window in the order of their creation (a dialog's in
// template order): the order of tab stops and radio-button groups.
std::vector<HWND> child_order(HWND parent);

// Responders (responders.cpp).
std::optional<DialogResponder> take_responder(int template_id, const std::string& caption);
bool has_responder(int template_id, const std::string& caption);
bool scripted_input_pending();
void record_failure(int template_id, const std::string& caption, const std::string& message);
// The play harness's idle hook (false without one).
bool run_idle_hook(HWND context);

}  // namespace platform::dlg

namespace platform::ctl {
// The standard controls (src/ctl/), registered before a dialog is made.
void register_controls();
}  // namespace platform::ctl
