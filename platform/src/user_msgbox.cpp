// Message boxes: a drawn modal dialog with the text and the buttons the
// flags ask for. Every box is recorded (owner, caption, text, flags) so that
// tests and the headless harness can read what the player would have seen.
// Without a player a box is answered by the responder; a box that nothing
// answers takes its default button (or fails, with strict boxes).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dlg/dlg_internal.h"
#include "platform/host.h"
#include "platform/win_gdi.h"
#include "platform/win_text.h"
#include "platform/win_user.h"

namespace {
std::vector<platform::MessageBoxRecord> g_log;
std::function<int(const platform::MessageBoxRecord&)> g_responder;

struct BoxButton {
  int id;
  const char* label;
};

std::vector<BoxButton> buttons_for(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止"}, {IDRETRY, "再試行"}, {IDIGNORE, "無視"}};
    case MB_YESNOCANCEL: return {{IDYES, "はい"}, {IDNO, "いいえ"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNO: return {{IDYES, "はい"}, {IDNO, "いいえ"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "再試行"}, {IDCANCEL, "キャンセル"}};
    default: return {{IDOK, "OK"}};
  }
}

struct BoxState {
  UINT type = 0;
};

// Esc and the close box answer Cancel where the box has it, OK in a box
// with OK alone, and nothing in a yes/no box.
INT_PTR CALLBACK box_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  const auto* box = reinterpret_cast<const BoxState*>(GetWindowLongPtrA(dlg, DWLP_USER));
  if (!box) return FALSE;
  int id = LOWORD(wp);
  auto buttons = buttons_for(box->type);
  bool has = std::any_of(buttons.begin(), buttons.end(), [&](const BoxButton& b) { return b.id == id; });
  if (!has && id == IDCANCEL && buttons.size() == 1) {
    id = buttons[0].id;
    has = true;
  }
  if (has) EndDialog(dlg, id);
  return TRUE;
}

int default_answer(UINT type) { return buttons_for(type)[0].id; }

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
  const bool unattended = !platform::dialogs_interactive();
  if (unattended && g_responder) return g_responder(r);

  // The layout: the text as its static draws it (the dialog's default font,
  // lines broken at the box's widest), measured with the text engine so
  // that every line shows; the buttons 80 x 24 centred under it.
  constexpr int kMaxTextWidth = 560;
  RECT text_rc{0, 0, kMaxTextWidth, 0};
  {
    HDC dc = CreateCompatibleDC(nullptr);
    DrawTextA(dc, r.text.c_str(), static_cast<int>(r.text.size()), &text_rc,
              DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(dc);
  }
  auto buttons = buttons_for(type);
  const int text_w = static_cast<int>(text_rc.right - text_rc.left);
  const int text_h = static_cast<int>(text_rc.bottom - text_rc.top);
  const int buttons_w = static_cast<int>(buttons.size()) * 88 - 8;
  const int cx = std::max({text_w + 24, buttons_w + 24, 160});
  const int cy = 12 + text_h + 16 + 24 + 12;

  std::vector<platform::DialogItemTemplate> items;
  items.push_back({"Static", -1, r.text.c_str(), WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 12, 12, cx - 24, text_h});
  int bx = (cx - buttons_w) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    items.push_back({"Button", buttons[i].id, buttons[i].label, style, bx, cy - 36, 80, 24});
    bx += 88;
  }
  platform::DialogTemplate t{0,   caption ? caption : "Error",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                             0,   0,
                             cx,  cy,
                             nullptr, 0,
                             items.data(), items.size()};

  platform::dlg::ModalOptions options;
  options.message_box = true;
  options.failure_result = IDCANCEL;
  if (!platform::strict_message_boxes()) options.quiet_answer = default_answer(type);
  BoxState box{type};
  INT_PTR answer = platform::dlg::run_modal(t, owner, box_proc, reinterpret_cast<LPARAM>(&box), options);
  if (answer <= 0) return answer < 0 ? 0 : IDCANCEL;
  return static_cast<int>(answer);
}
