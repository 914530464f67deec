// Message boxes. Every box is recorded (owner, caption, text, flags) so that
// tests and the headless harness can read what the player would have seen;
// the answer comes from the responder, else the box's default button.

#include <functional>
#include <vector>

#include "platform/host.h"
#include "platform/win_user.h"

namespace {
std::vector<platform::MessageBoxRecord> g_log;
std::function<int(const platform::MessageBoxRecord&)> g_responder;
}  // namespace

namespace platform {
const std::vector<MessageBoxRecord>& message_box_log() { return g_log; }
void message_box_log_clear() { g_log.clear(); }
void set_message_box_responder(std::function<int(const MessageBoxRecord&)> responder) {
  g_responder = std::move(responder);
}
}  // namespace platform

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  platform::MessageBoxRecord r;
  r.owner = owner;
  r.has_caption = caption != nullptr;
  r.caption = caption ? caption : "";
  r.text = text ? text : "";
  r.flags = type;
  g_log.push_back(r);
  if (g_responder) return g_responder(r);
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}
