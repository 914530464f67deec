// Auto-responders and the record of dialogs that nothing answered.

#include <cstring>
#include <vector>

#include "dlg_internal.h"
#include "platform/backend.h"
#include "platform/headless.h"

namespace platform {
namespace {

// Keeps scripted answers to dialogs and a log of the dialogs that failed. The public functions
// build responders, queue them and set the modes; those in `dlg` look a dialog up by template id
// and caption, use up an answer, log a failure or run the idle hook. Responders are tried in the
// order they were added, so an early broad one hides a later exact one. All of this state belongs
// to the whole process and stays until it is cleared or replaced.
std::vector<DialogResponder>& responders() {
  static std::vector<DialogResponder> r;
  return r;
}
std::vector<DialogFailure>& failures() {
  static std::vector<DialogFailure> f;
  return f;
}
std::optional<bool> g_interactive;
std::function<bool(HWND)> g_idle_hook;
bool g_in_idle_hook = false;
bool g_strict_boxes = false;

bool matches(const DialogResponder& r, int template_id, const std::string& caption) {
  // A template id of 0 and an empty caption are wildcards; a responder with neither set fits any
  // dialog, and one with both set needs both to agree.
  if (r.template_id != 0 && r.template_id != template_id) return false;
  if (!r.caption.empty() && r.caption != caption) return false;
  return true;
}

}  // namespace

void add_dialog_responder(DialogResponder responder) { responders().push_back(std::move(responder)); }
void clear_dialog_responders() { responders().clear(); }
std::size_t dialog_responders_left() { return responders().size(); }

DialogResponder respond_end(int template_id, INT_PTR result) {
  DialogResponder r;
  r.template_id = template_id;
  r.end_with = result;
  return r;
}

DialogResponder respond_click(int template_id, int control_id) {
  DialogResponder r;
  r.template_id = template_id;
  r.steps.push_back({DialogStep::Kind::Click, control_id});
  return r;
}

DialogResponder respond_keys(int template_id, std::vector<int> vks) {
  DialogResponder r;
  r.template_id = template_id;
  for (int vk : vks) r.steps.push_back({DialogStep::Kind::Key, vk});
  return r;
}

DialogResponder respond_box(const std::string& caption, int button) {
  DialogResponder r;
  r.caption = caption;
  r.end_with = button;
  return r;
}

const std::vector<DialogFailure>& dialog_failures() { return failures(); }
void dialog_failures_clear() { failures().clear(); }

void set_idle_hook(std::function<bool(HWND)> hook) { g_idle_hook = std::move(hook); }

bool dialogs_interactive() {
  // An explicit setting wins; passing nullopt to set_dialogs_interactive goes back to asking the
  // backend.
  if (g_interactive) return *g_interactive;
  return std::strcmp(backend().name(), "sdl") == 0;
}
void set_dialogs_interactive(std::optional<bool> interactive) { g_interactive = interactive; }
void set_strict_message_boxes(bool strict) { g_strict_boxes = strict; }
bool strict_message_boxes() { return g_strict_boxes; }

namespace dlg {

std::optional<DialogResponder> take_responder(int template_id, const std::string& caption) {
  auto& list = responders();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!matches(*it, template_id, caption)) continue;
    // Copied before the erase, which destroys the element that `it` refers to.
    DialogResponder r = *it;
    if (r.once) list.erase(it);
    return r;
  }
  return std::nullopt;
}

bool has_responder(int template_id, const std::string& caption) {
  // Only looks: unlike take_responder it leaves a one-time responder in the list.
  for (const auto& r : responders())
    if (matches(r, template_id, caption)) return true;
  return false;
}

bool scripted_input_pending() {
  Backend& b = backend();
  // The name check is what makes the downcast below valid.
  if (std::strcmp(b.name(), "headless") != 0) return false;
  return static_cast<HeadlessBackend&>(b).input_pending();
}

void record_failure(int template_id, const std::string& caption, const std::string& message) {
  failures().push_back({template_id, caption, message});
}

bool run_idle_hook(HWND context) {
  // Not again from within the hook (it may pump messages).
  if (!g_idle_hook || g_in_idle_hook || dialogs_interactive()) return false;
  g_in_idle_hook = true;
  const bool acted = g_idle_hook(context);
  g_in_idle_hook = false;
  return acted;
}

}  // namespace dlg
}  // namespace platform
