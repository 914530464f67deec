// Auto-responders: what a run without a player presses in modal dialogs and
// message boxes. For tests and the headless harness; game code does not
// include this header.
//
// A responder matches a dialog by its template id or by its caption (a
// message box has template id 0 and matches by caption only). When a modal
// dialog opens, its procedure has seen WM_INITDIALOG, and then the first
// matching responder, if any, takes over:
//   1. `on_open` runs on the open dialog (read or change its controls);
//   2. `end_with`, when set, ends the dialog with that result at once (it is
//      never shown);
//   3. otherwise the dialog is shown; once it has painted, `on_shown` runs
//      on it (pixels can be checked there), then the `steps` run one by one
//      whenever the dialog's loop has nothing else to do: click a control,
//      press a key at the focused control, or end the dialog.
// In a run without a player (any front end but the SDL window) a modal
// dialog with no matching responder and no scripted input pending does not
// wait: it fails loudly (standard error names its template id or caption),
// ends with -1, and the failure is recorded for the test to check. A dialog
// that stays open when its responder has run out of steps and nothing else
// is pending fails the same way once it has been idle for a virtual minute.
// A message box without a responder answers its default button, as before
// the drawn boxes; with strict boxes it fails like a dialog (IDCANCEL).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct DialogStep {
  enum class Kind { Click, Key, End };
  Kind kind = Kind::Click;
  int value = 0;  // control id, virtual key, or result
};

struct DialogResponder {
  int template_id = 0;       // 0: match by caption only
  std::string caption;       // empty: match by template id only
  std::function<void(HWND)> on_open;
  std::function<void(HWND)> on_shown;
  std::optional<INT_PTR> end_with;
  std::vector<DialogStep> steps;
  bool once = true;          // forgotten after it answered one dialog
};

void add_dialog_responder(DialogResponder responder);
void clear_dialog_responders();
std::size_t dialog_responders_left();

// Shorthands.
DialogResponder respond_end(int template_id, INT_PTR result);
DialogResponder respond_click(int template_id, int control_id);
DialogResponder respond_keys(int template_id, std::vector<int> vks);
// A message box by its caption, answered with `button` (IDOK, IDYES, ...).
DialogResponder respond_box(const std::string& caption, int button);

struct DialogFailure {
  int template_id = 0;
  std::string caption;
  std::string message;
};
const std::vector<DialogFailure>& dialog_failures();
void dialog_failures_clear();

// ---- the play harness's seams --------------------------------------------

// The template id a dialog window was made from (0 for a message box, a
// window that is no dialog, or a gone one).
int dialog_template_of(HWND dialog);
// In a run without a player: called whenever a modal dialog's loop (with
// that dialog), a popup menu's loop (with the menu window) or a thread's
// GetMessageA (with null) finds nothing to do. The hook may queue scripted
// input; true means it acted or is waiting on purpose, which counts as
// activity (the dialog does not fail as left unanswered, the menu is not
// dismissed while input is queued). Null removes it.
void set_idle_hook(std::function<bool(HWND context)> hook);
// The screen rectangle of the item with command `id` in the popup menu
// being tracked; false when no menu is tracked or it has no such item.
bool tracked_menu_item_rect(unsigned id, RECT* screen);

// Whether a player answers dialogs. By default: only with the SDL window.
bool dialogs_interactive();
// Fixes the answer (tests); std::nullopt goes back to the default.
void set_dialogs_interactive(std::optional<bool> interactive);
// Message boxes without a responder fail like dialogs (default off).
void set_strict_message_boxes(bool strict);
bool strict_message_boxes();

}  // namespace platform
