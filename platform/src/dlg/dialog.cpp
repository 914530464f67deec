// Dialog windows: creation from templates, the default dialog procedure, the
// modal loop, the dialog keys and the helpers on dialog items.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dlg_internal.h"
#include "platform/ddraw_host.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "wm/wm_bridge.h"

namespace platform::dlg {
namespace {

// Runs dialogs on top of ordinary windows, keeping a state record for each dialog in a map keyed
// by its handle. create_dialog makes the window and its controls and sends WM_INITDIALOG;
// run_modal adds a loop that hands messages to IsDialogMessageA until the record is marked as
// ended. DefDlgProcA offers each message to the program's dialog procedure first and supplies the
// default behaviour afterwards. EndDialog just sets the mark and the result, and the loop then
// destroys the window. In a run without a player, the loop also feeds in a responder's steps and
// fails a dialog that stays idle too long.
struct DlgState {
  int template_id = 0;
  bool modal = false;
  // Set by EndDialog, or by the modal loop when the program quits; the loop tests it before taking
  // each message.
  bool ended = false;
  INT_PTR result = 0;
  int def_id = 0;             // 0: none set; Enter then gives IDOK
  HWND saved_focus = nullptr;  // the control that gets the focus back
  // The answer to WM_GETFONT. It may be a font the program set, so it is not deleted here.
  HFONT font = nullptr;
  HFONT own_font = nullptr;    // made from the template; deleted with the dialog
  // Handles stay listed after a control is destroyed, so readers must check them, as
  // dialog_children does.
  std::vector<HWND> items;     // the template's controls, in template order
};

// Shared pointers let run_modal and DefDlgProcA go on using a record after WM_NCDESTROY has erased
// its entry.
std::map<HWND, std::shared_ptr<DlgState>>& states() {
  static std::map<HWND, std::shared_ptr<DlgState>> s;
  return s;
}

// Null for a window that is no dialog or is already destroyed; the lookup does not create an
// entry.
std::shared_ptr<DlgState> state_of(HWND dlg) {
  auto it = states().find(dlg);
  return it == states().end() ? nullptr : it->second;
}

// The dialog class and the controls, registered once for each set of
// classes the window manager keeps (a reset forgets them).
void ensure_dialog_classes() {
  static std::uint64_t done_for = 0;
  if (done_for == wm_classes_epoch()) return;
  done_for = wm_classes_epoch();
  platform::ctl::register_controls();
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, WC_DIALOGA, &wc)) return;
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProcA;
  // Makes room for the DWLP_ slots, which hold the dialog procedure and its message result.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A class brush may be a system colour index plus one, which keeps index 0 distinct from no
  // brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = WC_DIALOGA;
  RegisterClassA(&wc);
}

bool is_in_dialog(HWND dlg, HWND hwnd) { return hwnd && (hwnd == dlg || IsChild(dlg, hwnd)); }

// Messages whose dialog-procedure result is the answer itself rather than
// the DWLP_MSGRESULT word.
bool returns_directly(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

// The controls in tab order: the template's first, then any made later.
std::vector<HWND> dialog_children(HWND dlg) {
  // Listed controls that were destroyed or moved to another parent are skipped. The walk over the
  // siblings then adds the children not yet in the list, so none appears twice.
  std::vector<HWND> out;
  auto st = state_of(dlg);
  if (st)
    for (HWND h : st->items)
      if (IsWindow(h) && GetParent(h) == dlg) out.push_back(h);
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// Tests the control's own WS_VISIBLE bit, not IsWindowVisible, because create_dialog looks for the
// first tab stop while the dialog itself is still hidden.
bool is_tab_stop(HWND h) {
  auto style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// With a message, the control can decide for that very key; with null it answers in general.
UINT dlg_code(HWND h, MSG* msg) {
  return h ? static_cast<UINT>(SendMessageA(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)))
           : 0;
}

// Controls that report DLGC_HASSETSEL get their whole text selected. The state is looked up last,
// since the messages sent before may have destroyed the dialog.
void focus_control(HWND dlg, HWND ctl) {
  if (!ctl) return;
  SetFocus(ctl);
  if (dlg_code(ctl, nullptr) & DLGC_HASSETSEL) SendMessageA(ctl, EM_SETSEL, 0, -1);
  if (auto st = state_of(dlg)) st->saved_focus = ctl;
}

// The id Enter gives: the default id, else IDOK.
int default_command(HWND dlg) {
  // Sent as a message so that the dialog procedure can answer it. The high word tells a real id
  // from the plain 0 that means none.
  auto r = static_cast<DWORD>(SendMessageA(dlg, DM_GETDEFID, 0, 0));
  return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : IDOK;
}

// A disabled control beeps and blocks the command. A missing one does not: Escape still gives
// IDCANCEL in a dialog without a cancel button, with a null control handle.
void send_command(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

std::string window_text(HWND h) {
  char buf[512] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// Clicks and keys are posted, so they pass through the modal loop like real input; End takes
// effect at once.
void run_step(HWND dlg, const DialogStep& step) {
  switch (step.kind) {
    case DialogStep::Kind::Click: {
      HWND ctl = GetDlgItem(dlg, step.value);
      if (ctl)
        PostMessageA(ctl, BM_CLICK, 0, 0);
      else
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(step.value), BN_CLICKED), 0);
      break;
    }
    case DialogStep::Kind::Key: {
      HWND target = GetFocus();
      if (!is_in_dialog(dlg, target)) target = dlg;
      PostMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(step.value), 1);
      // Repeat count 1 with the two top bits set, as Windows marks a key that was down and is now
      // released.
      PostMessageA(target, WM_KEYUP, static_cast<WPARAM>(step.value), static_cast<LPARAM>(0xC0000001u));
      break;
    }
    case DialogStep::Kind::End: EndDialog(dlg, step.value); break;
  }
}

}  // namespace

std::vector<HWND> child_order(HWND parent) {
  if (state_of(parent)) return dialog_children(parent);
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  std::reverse(out.begin(), out.end());  // the newest child is on top
  return out;
}

HWND create_dialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
  ensure_dialog_classes();

  // Kept hidden until the controls exist and WM_INITDIALOG has run; the end of this function or
  // run_modal shows it.
  DWORD style = t.style & ~WS_VISIBLE;
  // The template gives the client size in pixels. The frame is added around it: if the rectangle
  // grows to -3, -22, 203, 103, the window is 206 by 125.
  RECT r{0, 0, t.cx, t.cy};
  AdjustWindowRectEx(&r, style, FALSE, t.ex_style);
  int w = r.right - r.left, h = r.bottom - r.top;
  int x = t.x, y = t.y;
  if (style & DS_CENTER) {
    x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  } else if (!(style & WS_CHILD) && owner && !(style & DS_ABSALIGN)) {
    POINT p{t.x, t.y};
    // For an owned popup the template position counts from the owner's client corner. Child
    // dialogs and DS_ABSALIGN ones keep their coordinates as given.
    ClientToScreen(owner, &p);
    x = p.x;
    y = p.y;
  }

  // DefDlgProcA makes the state on WM_NCCREATE inside this call. The dialog procedure is stored
  // afterwards, so it does not see the creation messages.
  HWND dlg = CreateWindowExA(t.ex_style, WC_DIALOGA, t.caption, style, x, y, w, h, owner, nullptr, nullptr, nullptr);
  if (!dlg) return nullptr;
  auto st = state_of(dlg);
  if (!st) {
    st = std::make_shared<DlgState>();
    states()[dlg] = st;
  }
  st->template_id = t.id;
  st->modal = modal;
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (t.font_face) {
    // A negative height asks for that character height rather than the cell height, which includes
    // internal leading.
    st->own_font = CreateFontA(-t.font_height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, t.font_face);
    if (st->own_font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(st->own_font), FALSE);
  }

  for (std::size_t i = 0; i < t.item_count; ++i) {
    const DialogItemTemplate& it = t.items[i];
    HWND c = CreateWindowExA(it.ex_style, it.class_name, it.text ? it.text : "", it.style | WS_CHILD, it.x, it.y,
                             it.cx, it.cy, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(it.id)), nullptr,
                             nullptr);
    if (!c) {
      std::fprintf(stderr, "morvel4: dialog %d: control %d of class \"%s\" cannot be made\n", t.id, it.id,
                   it.class_name ? it.class_name : "");
      // Destroying the dialog also takes the controls made so far, and WM_NCDESTROY frees the font
      // and the state.
      DestroyWindow(dlg);
      return nullptr;
    }
    st->items.push_back(c);
    if (st->own_font) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(st->own_font), FALSE);
    // The first default push button wins. The class test is needed because the same low bits mean
    // other things elsewhere: SS_CENTER is 1, just like BS_DEFPUSHBUTTON.
    if (st->def_id == 0 && (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && it.class_name &&
        cp932_iequal(it.class_name, "Button"))
      st->def_id = it.id;
  }

  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  LRESULT init = SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dlg)) return nullptr;
  // A nonzero answer asks for the focus on the first tab stop. Zero means that the procedure chose
  // for itself, so the present focus is remembered if it lies inside the dialog.
  if (init && first && IsWindow(first)) {
    focus_control(dlg, first);
  } else {
    HWND f = GetFocus();
    if (f && IsChild(dlg, f)) st->saved_focus = f;
  }
  // A dialog already ended during WM_INITDIALOG is not shown.
  if (!modal && (t.style & WS_VISIBLE) && !st->ended) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

INT_PTR run_modal(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, const ModalOptions& options) {
  // The top-level window is the one to disable, even when the caller passes a control inside it.
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  if (top && !IsWindow(top)) top = nullptr;
  HWND dlg = create_dialog(t, top, proc, param, true);
  if (!dlg) return -1;
  // This copy keeps `ended` and `result` readable if a handler destroys the window during the
  // loop.
  std::shared_ptr<DlgState> st = state_of(dlg);
  if (!st) return -1;

  const bool unattended = !dialogs_interactive();
  const std::string caption = window_text(dlg);
  std::optional<DialogResponder> responder;
  // Logs and records the failure, then ends the dialog with the configured result, so the caller
  // gets an answer instead of hanging.
  auto fail = [&](const std::string& why) {
    char head[64];
    std::snprintf(head, sizeof head, options.message_box ? "message box" : "dialog %d", t.id);
    std::string message = std::string(head) + " (\"" + caption + "\") " + why;
    std::fprintf(stderr, "morvel4: %s; it ends with %ld\n", message.c_str(), static_cast<long>(options.failure_result));
    record_failure(t.id, caption, message);
    EndDialog(dlg, options.failure_result);
  };

  // A dialog that ended during WM_INITDIALOG does not use up a responder.
  if (unattended && !st->ended) {
    responder = take_responder(options.message_box ? 0 : t.id, caption);
    if (responder) {
      if (responder->on_open) responder->on_open(dlg);
      // on_open may already have ended or destroyed the dialog, so both are tested before its
      // fixed answer is applied.
      if (IsWindow(dlg) && !st->ended && responder->end_with) EndDialog(dlg, *responder->end_with);
    } else if (!scripted_input_pending()) {
      if (options.quiet_answer)
        EndDialog(dlg, *options.quiet_answer);
      else
        fail("opened with no responder and no scripted input");
    }
  }

  bool owner_was_enabled = false;
  if (IsWindow(dlg) && !st->ended) {
    ShowWindow(dlg, SW_SHOW);
    HWND f = GetFocus();
    if (!is_in_dialog(dlg, f)) {
      HWND target = st->saved_focus && IsWindow(st->saved_focus) ? st->saved_focus : GetNextDlgTabItem(dlg, nullptr, FALSE);
      SetFocus(target ? target : dlg);
    }
    // EnableWindow returns nonzero if the window was already disabled. An owner disabled by an
    // outer dialog thus gives false here and stays disabled when this one closes.
    if (top) owner_was_enabled = !EnableWindow(top, FALSE);
  }

  std::size_t next_step = 0;
  // Time of the last sign of progress; the idle limit counts from here.
  std::uint32_t busy_at = clock_now();
  const std::uint32_t idle_limit = clock_is_virtual() ? 60000u : 5000u;
  while (IsWindow(dlg) && !st->ended) {
    MSG m{};
    if (unattended) {
      // The responder acts when the queue is empty, so the messages of one step are handled before
      // the next begins. First comes on_shown, then the steps, the idle hook, and at last the idle
      // limit.
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (responder && responder->on_shown) {
          auto shown = std::move(responder->on_shown);
          // Cleared before the call so that it runs once; a moved-from object need not test as
          // empty.
          responder->on_shown = nullptr;
          shown(dlg);
          busy_at = clock_now();
          continue;
        }
        if (responder && next_step < responder->steps.size()) {
          run_step(dlg, responder->steps[next_step++]);
          busy_at = clock_now();
          continue;
        }
        if (run_idle_hook(dlg)) {
          busy_at = clock_now();
          if (scripted_input_pending()) continue;
        }
        if (!scripted_input_pending() && clock_now() - busy_at > idle_limit) {
          fail("is still open with nothing left to answer it");
          break;
        }
        // Let time pass so that timers come due.
        if (clock_is_virtual())
          clock_advance(5);
        else
          clock_sleep(1);
        continue;
      }
      // Timers and repaints do not count as progress, or a dialog with a repeating timer would not
      // reach the idle limit.
      if (m.message != WM_TIMER && m.message != WM_PAINT) busy_at = clock_now();
    } else {
      BOOL got = GetMessageA(&m, nullptr, 0, 0);
      if (got == -1) break;
      // GetMessageA returns 0 for WM_QUIT, so both ways of reading the queue meet in the branch
      // below.
      if (got == 0) m.message = WM_QUIT;
    }
    if (m.message == WM_QUIT) {
      // The program is ending: the quit request stays for the outer loop.
      PostQuitMessage(static_cast<int>(m.wParam));
      // A result already given by EndDialog is kept; otherwise quitting gives 0.
      if (!st->ended) {
        st->ended = true;
        st->result = 0;
      }
      break;
    }
    // A timer that presents a DirectDraw frame is a game clock at work (the
    // tactical battle's tick), not a dialog waiting for an answer.
    const std::uint64_t frames = ddraw_frames_presented();
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (unattended && ddraw_frames_presented() != frames) busy_at = clock_now();
  }

  // Still not ended means that the window was destroyed or GetMessageA failed; the result is then
  // -1.
  INT_PTR result = st->ended ? st->result : -1;
  // The owner is enabled before the dialog goes, because Windows cannot activate a disabled window
  // and would turn to another one.
  if (top && owner_was_enabled) EnableWindow(top, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return result;
}

}  // namespace platform::dlg

using namespace platform::dlg;

int platform::dialog_template_of(HWND dialog) {
  auto st = state_of(dialog);
  return st && IsWindow(dialog) ? st->template_id : 0;
}

LRESULT CALLBACK DefDlgProcA(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  // A fresh state for every new dialog window, even where a handle value
  // comes round again after the window manager was reset.
  if (msg == WM_NCCREATE) states()[dlg] = std::make_shared<DlgState>();
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dlg, DWLP_DLGPROC));
  if (proc) {
    // Cleared first, so a handler that sets no result yields 0 and not the value left by an
    // earlier message.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
    INT_PTR r = proc(dlg, msg, wparam, lparam);
    if (r) {
      if (returns_directly(msg)) return r;
      // The procedure may have destroyed the dialog, and then there is no result word to read.
      return IsWindow(dlg) ? GetWindowLongPtrA(dlg, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(dlg)) return 0;
  }
  auto st = state_of(dlg);
  switch (msg) {
    // Without a dialog procedure the answer is 1, which makes create_dialog focus the first tab
    // stop.
    case WM_INITDIALOG: return proc ? 0 : 1;
    // Closing becomes a cancel command; the window stays until the program reacts to it.
    case WM_CLOSE: send_command(dlg, IDCANCEL); return 0;
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      // A nonzero low word means wparam is the control's handle; otherwise wparam gives the
      // direction, nonzero for backwards.
      if (LOWORD(static_cast<DWORD_PTR>(lparam)))
        target = reinterpret_cast<HWND>(wparam);
      else
        target = GetNextDlgTabItem(dlg, GetFocus(), wparam != 0);
      if (is_in_dialog(dlg, target) && target != dlg) focus_control(dlg, target);
      return 0;
    }
    case DM_GETDEFID:
      return st && st->def_id ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(st->def_id), DC_HASDEFID)) : 0;
    case DM_SETDEFID:
      if (st) st->def_id = static_cast<int>(wparam);
      return TRUE;
    case WM_SETFOCUS: {
      // The dialog window passes the focus on to the control that last had it, else to the first
      // tab stop.
      HWND target = st && st->saved_focus && IsWindow(st->saved_focus) ? st->saved_focus
                                                                       : GetNextDlgTabItem(dlg, nullptr, FALSE);
      if (target && target != dlg) SetFocus(target);
      return 0;
    }
    case WM_SETFONT:
      if (st) st->font = reinterpret_cast<HFONT>(wparam);
      return 0;
    case WM_GETFONT: return st ? reinterpret_cast<LRESULT>(st->font) : 0;
    case WM_ERASEBKGND: {
      // The dialog's own brush (WM_CTLCOLORDLG) when its procedure gives one.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageA(dlg, WM_CTLCOLORDLG, wparam, reinterpret_cast<LPARAM>(dlg)));
      if (!brush) break;
      // A null brush paints nothing, yet 1 is still returned, so what lies beneath stays visible.
      if (brush != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))) {
        RECT rc;
        GetClientRect(dlg, &rc);
        FillRect(reinterpret_cast<HDC>(wparam), &rc, brush);
      }
      return 1;
    }
    case WM_NCDESTROY: {
      LRESULT r = DefWindowProcA(dlg, msg, wparam, lparam);
      // The font goes after the default handling; `st` keeps the record alive past the erase.
      if (st && st->own_font) DeleteObject(st->own_font);
      states().erase(dlg);
      return r;
    }
    default: break;
  }
  return DefWindowProcA(dlg, msg, wparam, lparam);
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templ, HWND owner, DLGPROC proc, LPARAM param) {
  const platform::DialogTemplate* t = platform::find_dialog_template(templ);
  if (!t) {
    std::fprintf(stderr, "morvel4: no dialog template %lu\n", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(templ)));
    return -1;
  }
  return run_modal(*t, owner, proc, param, ModalOptions{});
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR templ, HWND owner, DLGPROC proc, LPARAM param) {
  const platform::DialogTemplate* t = platform::find_dialog_template(templ);
  if (!t) return nullptr;
  return create_dialog(*t, owner, proc, param, false);
}

// Marks the dialog and returns; run_modal leaves its loop after the current message. A second call
// before that replaces the result.
BOOL EndDialog(HWND dlg, INT_PTR result) {
  auto st = state_of(dlg);
  if (!st) return FALSE;
  st->ended = true;
  st->result = result;
  return TRUE;
}

// TRUE means the message is dealt with, including by dispatch at the end, so the caller must not
// dispatch it again.
BOOL IsDialogMessageA(HWND dlg, MSG* msg) {
  if (!dlg || !msg || !IsWindow(dlg) || !is_in_dialog(dlg, msg->hwnd)) return FALSE;
  auto st = state_of(dlg);
  HWND focus = GetFocus();
  if (st && focus && IsChild(dlg, focus)) st->saved_focus = focus;

  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
    UINT code = dlg_code(msg->hwnd, msg);
    if (!(code & DLGC_WANTALLKEYS)) {
      auto key = static_cast<int>(msg->wParam);
      if (msg->message == WM_KEYDOWN) {
        switch (key) {
          case VK_TAB:
            // The control wants Tab itself, so the key leaves the switch and is dispatched like an
            // ordinary one.
            if (code & DLGC_WANTTAB) break;
            focus_control(dlg, GetNextDlgTabItem(dlg, focus, GetKeyState(VK_SHIFT) < 0));
            return TRUE;
          case VK_RETURN: {
            UINT fc = focus && IsChild(dlg, focus) ? dlg_code(focus, nullptr) : 0;
            // A focused ordinary push button takes Enter for itself. With the focus elsewhere, or
            // on the default button, the default id is used.
            if ((fc & DLGC_UNDEFPUSHBUTTON) && IsWindowEnabled(focus))
              send_command(dlg, GetDlgCtrlID(focus));
            else
              send_command(dlg, default_command(dlg));
            return TRUE;
          }
          case VK_ESCAPE: send_command(dlg, IDCANCEL); return TRUE;
          default: break;
        }
      } else if ((key == '\t' && !(code & DLGC_WANTTAB)) || key == '\r' || key == 0x1B) {
        // The characters of the dialog keys that were taken above.
        if (!(code & DLGC_WANTCHARS) || key != '\t') return TRUE;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

// Searches direct children from the top down; if two share an id, the upper one is found.
HWND GetDlgItem(HWND dlg, int id) {
  if (!dlg) return nullptr;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowLongA(c, GWL_ID) == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return control ? GetWindowLongA(control, GWL_ID) : 0; }

BOOL SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int size) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(c, buffer, size));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed) {
  // Enough for the longest value, -2147483648: 11 characters and the terminating zero.
  char buf[16];
  if (is_signed)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else
    std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dlg, id, buf);
}

// Zero is both a valid value and the failure answer; `translated` tells them apart.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  char buf[64] = {};
  if (!GetDlgItem(dlg, id)) return 0;
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool negative = false;
  if (is_signed && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication and the
    // 64-bit value cannot overflow.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  // The negative range reaches one further: -2147483648 passes, 2147483648 fails.
  if (is_signed && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  auto u = static_cast<UINT>(v);
  // Unsigned subtraction gives the two's complement form: -5 becomes 0xFFFFFFFB.
  return negative ? 0u - u : u;
}

LRESULT SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SendMessageA(c, msg, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessageA(c, BM_SETCHECK, check, 0);
  return TRUE;
}

// Both ends are included and missing ids are skipped. With first 10, last 12 and check 11, 10 and
// 12 are cleared and 11 is set; a `check` outside the range clears the whole group.
BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!dlg || first > last) return FALSE;
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) { return static_cast<UINT>(SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0)); }

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!dlg) return nullptr;
  std::vector<HWND> kids = dialog_children(dlg);
  if (kids.empty()) return ctl;
  // Reversing the list lets one forward search serve both directions.
  if (previous) std::reverse(kids.begin(), kids.end());
  auto n = kids.size();
  std::size_t start = 0;
  auto at = std::find(kids.begin(), kids.end(), ctl);
  if (at != kids.end()) start = static_cast<std::size_t>(at - kids.begin()) + 1;
  // Wraps round and tries `ctl` itself last. With three children and `ctl` at index 1, start is 2
  // and the order is 2, 0, 1. If `ctl` is null or not a direct child, the search starts at 0.
  for (std::size_t k = 0; k < n; ++k) {
    HWND h = kids[(start + k) % n];
    if (is_tab_stop(h)) return h;
  }
  return ctl;
}

// Leaves the rectangle as it is, because create_dialog takes template sizes as pixels without
// conversion.
BOOL MapDialogRect(HWND dlg, LPRECT rect) { return dlg && rect ? TRUE : FALSE; }
